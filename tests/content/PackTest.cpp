// The generated asset pack holds everything the manifest names, in a usable form, and the
// master data the game reads from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/PropertyList.h"
#include "tests/content/BitmapFont.h"
#include "tests/content/ContentPaths.h"
#include "tests/content/MasterData.h"
#include "tests/content/PackFiles.h"
#include "tests/content/Utf8.h"

namespace content {
namespace {

// One line of the manifest; the line number is kept for failure messages.
struct ManifestEntry {
    std::string kind;
    std::string name;
    std::string sheet;  // frames only
    int line = 0;
};

// A frame line has three words, "frame", the sheet and the frame name; other lines have a kind and
// a name. Blank lines are dropped but still counted, so the numbers match the file. A manifest
// that cannot be opened gives an empty list.
std::vector<ManifestEntry> readManifest() {
    std::vector<ManifestEntry> entries;
    std::ifstream in(sourceDir() + "/manifest.txt");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        ManifestEntry entry;
        entry.line = number;
        words >> entry.kind;
        if (entry.kind == "frame") words >> entry.sheet;
        words >> entry.name;
        if (!entry.kind.empty()) entries.push_back(entry);
    }
    return entries;
}

// Checks manifest entries against the pack; sheets are parsed once.
class PackChecker {
public:
    // Returns an empty string when the entry is usable and otherwise a short description of the
    // problem, as do the check functions below.
    std::string check(const ManifestEntry& e) {
        const std::string path = packDir() + "/" + e.name;
        // Frames come before the test for existence because a frame name is a key inside its
        // sheet, not a file of the pack.
        if (e.kind == "frame") return checkFrame(e.sheet, e.name);
        if (!std::filesystem::exists(path)) return "missing";
        if (e.kind == "picture") return hasSignature(path, "\x89PNG") ? "" : "not a PNG";
        if (e.kind == "sound") return hasSignature(path, "OggS") ? "" : "not an Ogg file";
        if (e.kind == "sheet") return checkSheet(e.name);
        if (e.kind == "font") return checkFont(path);
        if (e.kind == "particle") return checkParticle(path);
        if (e.kind == "animation") return checkAnimation(e.name);
        return "unknown kind \"" + e.kind + "\"";
    }

private:
    // Reads a sheet on its first use and keeps it, since many frames can share one. The returned
    // reference stays valid when further sheets are added, because a std::map does not move its
    // elements.
    const eng::ValueMap& sheet(const std::string& name) {
        auto it = _sheets.find(name);
        if (it == _sheets.end()) it = _sheets.emplace(name, eng::PropertyList::readDictionary(packDir() + "/" + name)).first;
        return it->second;
    }

    static const eng::ValueMap& mapAt(const eng::ValueMap& map, const std::string& key) {
        // A shared empty map stands in for an absent key, so nested lookups such as "animations"
        // and then a name need no test in between.
        static const eng::ValueMap empty;
        const auto it = map.find(key);
        return it == map.end() ? empty : it->second.asValueMap();
    }

    std::string checkSheet(const std::string& name) {
        const eng::ValueMap& root = sheet(name);
        if (mapAt(root, "frames").empty()) return "has no frames";
        const std::string& texture = textOf(mapAt(root, "metadata"), "textureFileName");
        if (texture.empty() || !hasSignature(packDir() + "/" + texture, "\x89PNG")) return "texture \"" + texture + "\" missing";
        return "";
    }

    std::string checkFrame(const std::string& sheetName, const std::string& frame) {
        return mapAt(sheet(sheetName), "frames").count(frame) ? "" : "not in " + sheetName;
    }

    static std::string checkFont(const std::string& path) {
        const auto font = BitmapFont::load(path);
        if (!font || font->glyphCount() == 0 || font->pageFiles().empty()) return "has no glyphs or pages";
        for (const std::string& page : font->pageFiles()) {
            if (!hasSignature(packDir() + "/" + page, "\x89PNG")) return "page \"" + page + "\" missing";
        }
        return "";
    }

    static std::string checkParticle(const std::string& path) {
        const eng::ValueMap root = eng::PropertyList::readDictionary(path);
        // An absent count reads as 0 and is reported as well.
        if (intOf(root, "maxParticles") <= 0) return "has no particles";
        const std::string& texture = textOf(root, "textureFileName");
        // The test for an empty name matters: without it the path would be the pack folder itself,
        // which exists, and an effect without a texture would pass.
        const bool textureFile = !texture.empty() && std::filesystem::exists(packDir() + "/" + texture);
        // A texture file or image data embedded in the property list is enough.
        return textureFile || !textOf(root, "textureImageData").empty() ? "" : "has no texture";
    }

    // The animation named after its file, each of its frames in one of the sheets it names
    // (the character sheet when it names none).
    std::string checkAnimation(const std::string& file) {
        const eng::ValueMap root = eng::PropertyList::readDictionary(packDir() + "/" + file);
        // Cuts the extension off, so "Walk.plist" must hold an animation called "Walk". The name
        // has to end in ".plist" for this to work.
        const std::string name = file.substr(0, file.size() - std::string(".plist").size());
        const eng::ValueMap& animation = mapAt(mapAt(root, "animations"), name);
        const auto frames = animation.find("frames");
        if (frames == animation.end() || frames->second.asValueVector().empty()) return "has no animation " + name;
        std::vector<std::string> sheets;
        const auto listed = mapAt(root, "properties").find("spritesheets");
        // Both lookups return a reference to the same map, even when "properties" is absent and
        // the shared empty one is used, so the two iterators can be compared.
        if (listed != mapAt(root, "properties").end()) {
            for (const eng::Value& s : listed->second.asValueVector()) sheets.push_back(s.asString());
        }
        if (sheets.empty()) sheets.push_back("Char_CharSheet.plist");
        for (const eng::Value& f : frames->second.asValueVector()) {
            // A frame is either a dictionary with the name under "spriteframe" or the plain name.
            const std::string frame = f.isMap() ? textOf(f.asValueMap(), "spriteframe") : f.asString();
            bool found = false;
            // Once the frame is found, the short-circuit skips the lookup in the remaining sheets.
            for (const std::string& s : sheets) found = found || checkFrame(s, frame).empty();
            if (!found) return "frame " + frame + " is in none of its sheets";
        }
        return "";
    }

    std::map<std::string, eng::ValueMap> _sheets;
};

class PackTest : public ::testing::Test {
protected:
    // With a pack the test runs. Without one it fails if this build should have made the pack, and
    // is skipped if the build has no such target.
    void SetUp() override {
        if (packExists()) return;
        if (packIsBuilt()) FAIL() << "the asset pack is missing: " << packDir();
        GTEST_SKIP() << "no generated asset pack in \"" << packDir() << "\" (no assets target in this build)";
    }
};

TEST(ManifestTest, EveryLineNamesAKnownKindOfResource) {
    const std::vector<ManifestEntry> entries = readManifest();
    ASSERT_FALSE(entries.empty()) << "Resources/manifest.txt is missing or empty";
    const std::set<std::string> kinds = {"picture", "sheet", "frame", "font", "particle", "animation", "sound"};
    std::set<std::string> seen;
    for (const ManifestEntry& e : entries) {
        EXPECT_TRUE(kinds.count(e.kind)) << "line " << e.line << ": unknown kind " << e.kind;
        EXPECT_FALSE(e.name.empty()) << "line " << e.line;
        // The sheet is part of the key, so two sheets may each have a frame of the same name.
        EXPECT_TRUE(seen.insert(e.kind + " " + e.sheet + " " + e.name).second) << "line " << e.line << " repeats an entry";
    }
}

TEST_F(PackTest, EveryManifestEntryIsInThePack) {
    // One checker serves the whole loop, so its sheets stay cached from entry to entry.
    PackChecker checker;
    for (const ManifestEntry& e : readManifest()) {
        // Problems are collected with an expectation, so one run lists every faulty entry instead
        // of stopping at the first.
        const std::string problem = checker.check(e);
        EXPECT_TRUE(problem.empty()) << "manifest line " << e.line << ": " << e.kind << " " << e.sheet
                                     << (e.sheet.empty() ? "" : " ") << e.name << ": " << problem;
    }
}

TEST_F(PackTest, MasterDataIsInThePackUnchanged) {
    for (const std::string& file : MasterData::fileNames()) {
        const auto authored = readBytes(sourceDir() + "/" + file);
        const auto packed = readBytes(packDir() + "/" + file);
        ASSERT_TRUE(authored.has_value()) << file;
        ASSERT_TRUE(packed.has_value()) << file << " is not in the pack";
        // Compares byte for byte, so a mere change of formatting also counts as a difference.
        EXPECT_TRUE(*authored == *packed) << file << " in the pack differs from Resources/";
    }
}

TEST_F(PackTest, VoiceSoundsLastAsLongAsTheirRecords) {
    const MasterData data = MasterData::load(sourceDir());
    for (const eng::Value& v : data.voice(Lang::Japanese)) {
        const eng::ValueMap& voice = v.asValueMap();
        if (!hasKey(voice, "id")) continue;
        char name[32];
        // File numbers start at 1 while ids start at 0: id 0 is "Vo_01.ogg" and id 41 is
        // "Vo_42.ogg".
        std::snprintf(name, sizeof name, "Vo_%02d.ogg", intOf(voice, "id") + 1);
        const auto duration = oggDuration(packDir() + "/" + name);
        ASSERT_TRUE(duration.has_value()) << name << " is missing or not Ogg Vorbis";
        // The voice event stops the mouth after "time"; the sound should end then too.
        EXPECT_NEAR(*duration, floatOf(voice, "time"), 0.25) << name;
    }
}

// The ending writes each of its lines into one label of the three-line box, which wraps at
// 90 % of the box width: a wrapped line would run into the next label.
TEST_F(PackTest, EndingLinesFitOneLineOfTheThreeLineBox) {
    const auto box = pngSize(packDir() + "/HmSerifuBox100.png");
    ASSERT_TRUE(box.has_value()) << "HmSerifuBox100.png";
    // The fraction is cut off, so a box 505 pixels wide gives 454.
    const int widthPixels = static_cast<int>(box->first * 0.9);
    const MasterData data = MasterData::load(sourceDir());
    for (Lang lang : kLanguages) {
        const auto font = BitmapFont::load(packDir() + (lang == Lang::Japanese ? "/FontGame.fnt" : "/FontGameCH.fnt"));
        ASSERT_TRUE(font.has_value());
        for (const eng::Value& v : data.serifu(lang)) {
            const int id = intOf(v.asValueMap(), "id");
            if (id < 1010 || id > 1014) continue;
            const std::string& word = textOf(v.asValueMap(), "word");
            EXPECT_EQ(font->rowsWithin(codePointsOf(word), widthPixels), 1)
                << langName(lang) << " line " << id << " \"" << word << "\" wraps";
        }
    }
}

// Lines of the typewriter box start at its top and wrap at 90 % of its width; every line the
// ikemen says must end inside the box (first lines with the longest namako name put in).
TEST_F(PackTest, SpokenLinesFitTheSpeechBox) {
    const auto box = pngSize(packDir() + "/HmSerifuBox100.png");
    ASSERT_TRUE(box.has_value()) << "HmSerifuBox100.png";
    const MasterData data = MasterData::load(sourceDir());
    for (Lang lang : kLanguages) {
        const auto font = BitmapFont::load(packDir() + (lang == Lang::Japanese ? "/FontGame.fnt" : "/FontGameCH.fnt"));
        // A line height of 0 would make every computed text height 0, and each line would seem to
        // fit.
        ASSERT_TRUE(font.has_value() && font->lineHeight() > 0);
        std::string longestName;
        for (const eng::Value& v : data.namakoItem(lang)) {
            const std::string& name = textOf(v.asValueMap(), "name");
            // Length is counted in UTF-8 bytes, and the first name wins a tie.
            if (name.size() > longestName.size()) longestName = name;
        }
        std::vector<std::string> lines;
        for (const eng::Value& v : data.serifu(lang)) lines.push_back(textOf(v.asValueMap(), "word"));
        for (const eng::Value& v : data.voice(lang)) {
            std::string word = textOf(v.asValueMap(), "word");
            const size_t placeholder = word.find("%s");
            // Puts the name in place of the two characters "%s", so the measured text is the one
            // with the name filled in.
            if (placeholder != std::string::npos) word.replace(placeholder, 2, longestName);
            lines.push_back(word);
        }
        const int widthPixels = static_cast<int>(box->first * 0.9);
        for (const std::string& line : lines) {
            const int rows = font->rowsWithin(codePointsOf(line), widthPixels);
            // The height is the number of rows times the line height: at 40 pixels per row, a box
            // of 130 holds three rows (120) but not four (160).
            EXPECT_LE(rows * font->lineHeight(), box->second) << langName(lang) << ": \"" << line << "\" takes " << rows << " rows";
        }
    }
}

}  // namespace
}  // namespace content
