// The content makes the game completable: every voice can be unlocked, and every lookup the
// screens make finds something in every love band it can be made in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/content/ContentLookup.h"
#include "tests/content/ContentPaths.h"
#include "tests/content/MasterData.h"
#include "tests/content/Utf8.h"

namespace content {
namespace {

// Voice ids run from 0 to kVoiceCount - 1. collect rejects ids outside this range and missingIds
// walks the same range, so both follow this constant; the "0 to 41" in collect's message is
// written out and has to be changed by hand.
constexpr int kVoiceCount = 42;
constexpr int kMaxLove = 120;
constexpr int kSpecialGroup = 500;

// Walks the unlock paths of one language and records the reachable voice ids and every lookup
// that would come back empty or return something unusable.
class VoiceWalk {
public:
    // Keeps a reference to the tables, so they must outlive the walk. One walk covers one language
    // and gathers results across calls: a second walk method adds to the same ids and problems.
    VoiceWalk(const MasterData& data, Lang lang)
        : _data(data), _lookup(data.voice(lang), data.serifu(lang)), _lang(lang) {}

    // Love levels 0 … 120: the affection panel looks the level's voice up in the band of that
    // level; the title screen looks every reached level up again in the band of the current
    // love value, which is that band or a higher one.
    void walkLoveLevels() {
        // Each whole love value is tried, and values without an entry are skipped. An entry above
        // kMaxLove is therefore never looked at here; the range test below catches it.
        for (int love = 0; love <= kMaxLove; ++love) {
            const eng::ValueMap* level = loveLevel(love);
            if (level == nullptr) continue;
            const int typeno = intOf(*level, "typeno");
            for (LoveBand band : kAllBands) {
                // Lower bands are left out because a level cannot be looked up before it is
                // reached. The comparison relies on LoveBand being declared in rising order of
                // love.
                if (band < bandOf(love)) continue;
                const std::string where = "love level " + std::to_string(love) + " (voice type " +
                                          std::to_string(typeno) + ") in the " + bandName(band) + " band";
                collect(_lookup.voiceType1(typeno, band), where);
            }
        }
    }

    // Presents from the encyclopedia: the kind's voice group, its first line, and for special
    // groups (500 and above) the fallback to group 100 × rareLv once the special voice is held.
    void walkPresents() {
        for (const eng::Value& v : _data.namakoInfo()) {
            const eng::ValueMap& info = v.asValueMap();
            const eng::ValueMap* item = namakoItem(intOf(info, "typeno"));
            const std::string kind = "namako " + std::to_string(intOf(info, "id"));
            // The voice group is read from the item, so without one there is nothing to look up.
            // The gap is recorded and the walk goes on, which lets one run report each broken
            // entry.
            if (item == nullptr) {
                _problems.push_back(kind + " has no item");
                continue;
            }
            const int group = intOf(*item, "voicetype");
            for (LoveBand band : kAllBands) {
                walkGroup(group, band, kind);
                // A special present with rareLv 3 is also looked up in group 300. Both groups must
                // find voices in each band, and the voices of both count as reachable.
                if (group >= kSpecialGroup) walkGroup(100 * intOf(info, "rareLv"), band, kind + " (fallback)");
            }
        }
    }

    const std::set<int>& reachable() const { return _reachable; }
    const std::vector<std::string>& problems() const { return _problems; }

private:
    // Makes two lookups with the same group number: voiceType2 gives the voices that can be
    // unlocked, voiceType1 gives the first lines. The first lines are only checked for their text;
    // their ids do not go into the reachable set.
    void walkGroup(int group, LoveBand band, const std::string& kind) {
        const std::string where = kind + ", voice group " + std::to_string(group) + " in the " + bandName(band) + " band";
        collect(_lookup.voiceType2(group, band), where);
        const ContentLookup::Records firstLines = _lookup.voiceType1(group, band);
        if (firstLines.empty()) _problems.push_back(where + ": no first line");
        for (const eng::ValueMap* line : firstLines) {
            // Zero placeholders and two placeholders are both problems: "%s and %s" counts 2 and
            // is reported.
            if (countOccurrences(textOf(*line, "word"), "%s") != 1) {
                _problems.push_back(where + ": first line \"" + textOf(*line, "word") + "\" does not hold one %s");
            }
        }
    }

    void collect(const ContentLookup::Records& picks, const std::string& where) {
        if (picks.empty()) _problems.push_back(where + ": no voice");
        for (const eng::ValueMap* voice : picks) {
            const int id = intOf(*voice, "id");
            // hasKey tells a record without an id apart from whatever number intOf gives for it.
            // Rejected records are reported and not inserted, so the reachable set holds only ids
            // that missingIds can look for.
            if (!hasKey(*voice, "id") || id < 0 || id >= kVoiceCount) {
                _problems.push_back(where + ": picks a record without a voice id 0 to 41");
                continue;
            }
            _reachable.insert(id);
        }
    }

    // The first entry with this love value wins and later duplicates stay unseen, which is why the
    // uniqueness test exists. Null means that the value has no entry, and walkLoveLevels treats
    // that as normal.
    const eng::ValueMap* loveLevel(int love) const {
        for (const eng::Value& v : _data.loveInfo()) {
            if (intOf(v.asValueMap(), "love") == love) return &v.asValueMap();
        }
        return nullptr;
    }

    const eng::ValueMap* namakoItem(int typeno) const {
        for (const eng::Value& v : _data.namakoItem(_lang)) {
            if (intOf(v.asValueMap(), "typeno") == typeno) return &v.asValueMap();
        }
        return nullptr;
    }

    const MasterData& _data;
    ContentLookup _lookup;
    Lang _lang;
    std::set<int> _reachable;
    std::vector<std::string> _problems;
};

// Starts each entry with a line break so that the list stands indented below the test's own
// message. An empty list gives an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

std::vector<int> missingIds(const std::set<int>& reachable) {
    std::vector<int> missing;
    for (int id = 0; id < kVoiceCount; ++id) {
        if (reachable.count(id) == 0) missing.push_back(id);
    }
    return missing;
}

// The kinds whose present can draw a line of each voice group: the kind's own group, and for
// special groups (500 and above) the fallback group 100 × rareLv.
std::map<int, std::set<std::string>> drawersOfGroups(const MasterData& data, Lang lang) {
    std::map<int, std::set<std::string>> drawers;
    for (const eng::Value& v : data.namakoInfo()) {
        const eng::ValueMap& info = v.asValueMap();
        for (const eng::Value& item : data.namakoItem(lang)) {
            if (intOf(item.asValueMap(), "typeno") != intOf(info, "typeno")) continue;
            const int group = intOf(item.asValueMap(), "voicetype");
            const std::string& name = textOf(item.asValueMap(), "name");
            drawers[group].insert(name);
            if (group >= kSpecialGroup) drawers[100 * intOf(info, "rareLv")].insert(name);
            break;
        }
    }
    return drawers;
}

// The kind names a text mentions; a name inside a longer name ("クロナマコ" in "ニセクロナマコ")
// counts as the longer one only.
std::set<std::string> namesIn(const std::string& text, const std::set<std::string>& names) {
    std::set<std::string> found;
    for (const std::string& name : names) {
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            bool insideLonger = false;
            for (const std::string& longer : names) {
                if (longer.size() <= name.size()) continue;
                for (size_t offset = longer.find(name); offset != std::string::npos; offset = longer.find(name, offset + 1))
                    if (at >= offset && text.compare(at - offset, longer.size(), longer) == 0) insideLonger = true;
            }
            if (!insideLonger) found.insert(name);
        }
    }
    return found;
}

class ReachabilityTest : public ::testing::TestWithParam<Lang> {
protected:
    // The tables are loaded once per suite and shared by its tests, which only read them.
    static void SetUpTestSuite() { data = new MasterData(MasterData::load(sourceDir())); }
    static void TearDownTestSuite() {
        delete data;
        data = nullptr;
    }
    static MasterData* data;
};

MasterData* ReachabilityTest::data = nullptr;

TEST_P(ReachabilityTest, LoveLevelsAreWithinTheLoveRangeAndUnique) {
    std::set<int> levels;
    // Both faults would go unnoticed in VoiceWalk: it asks only for 0 to kMaxLove, and loveLevel
    // stops at the first match.
    for (const eng::Value& v : data->loveInfo()) {
        const int love = intOf(v.asValueMap(), "love");
        EXPECT_TRUE(love >= 0 && love <= kMaxLove) << "love level " << love << " can never be reached";
        EXPECT_TRUE(levels.insert(love).second) << "love level " << love << " appears twice; only the first counts";
    }
}

TEST_P(ReachabilityTest, EveryLoveLevelFindsAVoiceInEveryBandItIsCheckedIn) {
    VoiceWalk walk(*data, GetParam());
    walk.walkLoveLevels();
    EXPECT_TRUE(walk.problems().empty()) << joined(walk.problems());
}

TEST_P(ReachabilityTest, EveryPresentFindsAVoiceAndAFirstLineInEveryBand) {
    VoiceWalk walk(*data, GetParam());
    walk.walkPresents();
    EXPECT_TRUE(walk.problems().empty()) << joined(walk.problems());
}

// A present of キンコ must not make him speak of マナマコ: a line of a group that several kinds
// draw names none of them, and a kind's own group names no other kind.
TEST_P(ReachabilityTest, PresentLinesSpeakOnlyOfTheKindsThatCanDrawThem) {
    const ContentLookup lookup(data->voice(GetParam()), data->serifu(GetParam()));
    std::set<std::string> names;
    for (const eng::Value& item : data->namakoItem(GetParam())) names.insert(textOf(item.asValueMap(), "name"));
    ASSERT_EQ(names.size(), 32u);
    std::vector<std::string> problems;
    for (const auto& [group, drawers] : drawersOfGroups(*data, GetParam())) {
        std::set<const eng::ValueMap*> lines;
        for (LoveBand band : kAllBands) {
            for (const eng::ValueMap* line : lookup.voiceType2(group, band)) lines.insert(line);
            for (const eng::ValueMap* line : lookup.voiceType1(group, band)) lines.insert(line);
        }
        for (const eng::ValueMap* line : lines) {
            for (const std::string& named : namesIn(textOf(*line, "word"), names)) {
                if (drawers == std::set<std::string>{named}) continue;
                problems.push_back("group " + std::to_string(group) + " (drawn by " + std::to_string(drawers.size()) +
                                   " kinds): \"" + textOf(*line, "word") + "\" names " + named);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_P(ReachabilityTest, EveryVoiceCanBeUnlocked) {
    VoiceWalk walk(*data, GetParam());
    // Both walks feed one set, because a voice may be unlocked by either way. Comparing the
    // missing ids with an empty vector makes a failure print the ids themselves.
    walk.walkLoveLevels();
    walk.walkPresents();
    EXPECT_EQ(missingIds(walk.reachable()), std::vector<int>{}) << "voice ids no love level and no present unlocks";
}

TEST_P(ReachabilityTest, EveryBandHasEverydayAndSecondSetLines) {
    const ContentLookup lookup(data->voice(GetParam()), data->serifu(GetParam()));
    for (LoveBand band : kAllBands) {
        EXPECT_FALSE(lookup.everydayLines(band).empty()) << "no everyday line (id <= 699) for the " << bandName(band) << " band";
        EXPECT_FALSE(lookup.secondSetLines(band).empty()) << "no second-set line (id >= 100000) for the " << bandName(band) << " band";
    }
}

TEST_P(ReachabilityTest, EveryFixedLineTheScreensAskForExists) {
    const ContentLookup lookup(data->voice(GetParam()), data->serifu(GetParam()));
    std::vector<int> ids = {800, 801, 802, 1000, 1001, 1002, 1003, 1010, 1011, 1012, 1013, 1014};
    // Adds three runs of five ids: 2000 to 2004, 2010 to 2014 and 2020 to 2024.
    for (int base : {2000, 2010, 2020}) {
        for (int i = 0; i <= 4; ++i) ids.push_back(base + i);
    }
    for (int id : ids) {
        const eng::ValueMap* line = lookup.serifu(id);
        // Has to be an ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(line, nullptr) << "line " << id << " is missing";
        EXPECT_FALSE(textOf(*line, "word").empty()) << "line " << id << " is empty";
    }
}

TEST_P(ReachabilityTest, ShareTextsExist) {
    EXPECT_FALSE(data->tweet(GetParam()).empty()) << "the share lookup would come back empty";
}

INSTANTIATE_TEST_SUITE_P(Languages, ReachabilityTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Lang>& info) { return std::string(langName(info.param)); });

}  // namespace
}  // namespace content
