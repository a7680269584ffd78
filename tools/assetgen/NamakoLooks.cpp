/*
 * Turns the texts of the master data into drawing parameters. Each kind starts as a plain brown
 * look; then one ordered table of cue words is searched in its Japanese and its Chinese texts, and
 * a hit overwrites one part of the look. The constructor does all of this once, so later lookups
 * only index a finished list of kKinds entries. Kinds absent from the data keep their plain look,
 * and data problems go to stderr without stopping the run.
 */
#include "NamakoLooks.h"

#include <algorithm>
#include <cstdio>

namespace {

using Look = NamakoLook;

// The part of a look that a word sets; per part the first word found in the table wins.
enum class Part { Colour, Finish, Pattern, Accessory, Shape, Size, Face, Feet };

// One row of the word table. A hit in either language is enough to call `apply`, which is a plain
// function pointer, so the lambdas in the table cannot capture anything. `meaning` serves only the
// warning text.
struct Cue {
    Part part;
    const char* meaning;
    std::vector<const char*> japanese, chinese;
    void (*apply)(Look&);
};

void colours(Look& look, unsigned body, unsigned belly, unsigned mark) {
    look.body = body;
    look.belly = belly;
    look.mark = mark;
}

// Longer, more particular words come before the words they hold ("桃红" before "红").
const std::vector<Cue>& cues() {
    // Built on the first call and kept until exit. Order matters only among rows of the same part,
    // since different parts write different fields. One word may serve several parts: "トラ" gives
    // both the orange colours and the stripes. "金色" sets the finish and removes the marks but
    // names no colour, so body and belly stay the brown of plainLook().
    static const std::vector<Cue> table = {
        {Part::Colour, "pink", {"桃色"}, {"桃红"}, [](Look& l) { colours(l, 0xf7a6c2, 0xfde0ea, 0xe2779e); }},
        {Part::Colour, "red", {"赤"}, {"红"}, [](Look& l) { colours(l, 0xd9473b, 0xf5b1a4, 0xa5281f); }},
        {Part::Colour, "blue-green", {"青緑"}, {"青绿"}, [](Look& l) { colours(l, 0x2ea597, 0xbdece4, 0x1b7469); }},
        {Part::Colour, "black", {"黒", "クロ"}, {"黑"}, [](Look& l) { colours(l, 0x2c2b33, 0x5a5968, 0x4b4a58); }},
        {Part::Colour, "purple", {"紫"}, {"紫"}, [](Look& l) { colours(l, 0x8b5cc4, 0xd9c8f0, 0x643c98); }},
        {Part::Colour, "stone grey", {"石に"}, {"石头"}, [](Look& l) { colours(l, 0xa8a39b, 0xd6d2cb, 0x6f6a63); }},
        {Part::Colour, "chestnut brown", {"栗"}, {"栗"}, [](Look& l) { colours(l, 0x7b4a2c, 0xc99a74, 0x55301a); }},
        {Part::Colour, "tiger orange", {"トラ"}, {"虎"}, [](Look& l) { colours(l, 0xeea12e, 0xfde2a8, 0x3a2a1e); }},
        {Part::Colour, "snow white", {"白い", "雪"}, {"白", "雪"}, [](Look& l) { colours(l, 0xf4f6f8, 0xffffff, 0xb9d8ee); }},
        {Part::Colour, "night sky", {"星空"}, {"星空"}, [](Look& l) { colours(l, 0x2d3f7a, 0x5a6fae, 0xffe680); }},
        {Part::Colour, "shining", {"キラキラ"}, {"闪亮"}, [](Look& l) { colours(l, 0xffe9a0, 0xfff8dc, 0xffffff); }},
        {Part::Colour, "clear", {"透"}, {"透明"}, [](Look& l) { colours(l, 0xbfd8ff, 0xeef5ff, 0xffffff); }},

        {Part::Finish, "rainbow", {"ニジ", "色が変わる"}, {"彩虹", "颜色"}, [](Look& l) { l.finish = Look::Finish::Rainbow; }},
        {Part::Finish, "gold", {"金色", "オウゴン"}, {"金光", "黄金"}, [](Look& l) { l.finish = Look::Finish::Gold; }},
        {Part::Finish, "see-through", {"透"}, {"透明"}, [](Look& l) { l.finish = Look::Finish::Clear; }},
        {Part::Finish, "phantom", {"マボロシ"}, {"幻"}, [](Look& l) { l.finish = Look::Finish::Phantom; }},
        {Part::Finish, "sparkles", {"キラキラ"}, {"闪亮"}, [](Look& l) { l.finish = Look::Finish::Sparkle; }},

        {Part::Pattern, "tiger stripes", {"トラ"}, {"虎"}, [](Look& l) { l.pattern = Look::Pattern::Stripes; }},
        {Part::Pattern, "eye spots", {"目玉"}, {"眼睛花纹"}, [](Look& l) { l.pattern = Look::Pattern::Eyespots; }},
        {Part::Pattern, "blossoms", {"梅", "サクラ"}, {"梅花", "樱花"}, [](Look& l) { l.pattern = Look::Pattern::Blossoms; }},
        {Part::Pattern, "stars", {"星空"}, {"星空"}, [](Look& l) { l.pattern = Look::Pattern::Stars; }},
        {Part::Pattern, "stone cracks", {"石に"}, {"石头"}, [](Look& l) { l.pattern = Look::Pattern::Cracks; }},
        {Part::Pattern, "no marks", {"普通", "透", "ニジ", "金色"}, {"普通", "透明", "彩虹", "金光"},
         [](Look& l) { l.pattern = Look::Pattern::Plain; }},

        {Part::Accessory, "a crown", {"王子"}, {"王子"}, [](Look& l) { l.accessory = Look::Accessory::Crown; }},
        {Part::Accessory, "a horn", {"ツノ"}, {"独角"}, [](Look& l) { l.accessory = Look::Accessory::Horn; }},
        {Part::Accessory, "glasses", {"メガネ"}, {"眼镜"}, [](Look& l) { l.accessory = Look::Accessory::Glasses; }},
        {Part::Accessory, "a bow", {"セレブ"}, {"名流"}, [](Look& l) { l.accessory = Look::Accessory::Bow; }},
        {Part::Accessory, "a false moustache", {"ニセ"}, {"伪"}, [](Look& l) { l.accessory = Look::Accessory::Mustache; }},
        {Part::Accessory, "a ninja's headband", {"ニンジャ"}, {"忍者"}, [](Look& l) { l.accessory = Look::Accessory::Headband; }},
        {Part::Accessory, "muscles", {"筋肉"}, {"肌肉"}, [](Look& l) { l.accessory = Look::Accessory::Dumbbell; }},

        {Part::Shape, "a round body", {"丸くて"}, {"圆滚滚"}, [](Look& l) { l.shape = Look::Shape::Round; }},
        {Part::Shape, "a square body", {"四角"}, {"方的"}, [](Look& l) { l.shape = Look::Shape::Square; }},
        {Part::Shape, "a long body", {"とても長い"}, {"非常长"}, [](Look& l) { l.shape = Look::Shape::Long; }},

        {Part::Size, "palm size", {"手のひら"}, {"手掌"}, [](Look& l) { l.size = 0.68; }},
        {Part::Size, "small", {"小さい"}, {"小个子"}, [](Look& l) { l.size = 0.8; }},

        {Part::Face, "sleep", {"寝て"}, {"睡觉"}, [](Look& l) { l.face = Look::Face::Sleepy; }},
        {Part::Face, "hunger", {"ハラペコ"}, {"饿"}, [](Look& l) { l.face = Look::Face::Hungry; }},

        {Part::Feet, "many feet", {"足"}, {"脚"}, [](Look& l) { l.manyFeet = true; }},
    };
    return table;
}

// Plain substring search, so a short word also matches inside a longer one. An empty list matches
// nothing.
bool holdsAny(const std::string& text, const std::vector<const char*>& words) {
    for (const char* word : words)
        if (text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

NamakoLooks::NamakoLooks(const MasterData& data) {
    // Fills every slot first, so that the assignment by id below has an element to write to and
    // kinds missing from the data can still be drawn.
    for (int id = 0; id < kKinds; ++id) looks_.push_back(plainLook(id));
    for (const MasterData::NamakoKind& kind : data.namakoKinds()) {
        if (kind.id < 0 || kind.id >= kKinds) {
            std::fprintf(stderr, "assetgen: namako id %d is outside 0…%d; not drawn\n", kind.id, kKinds - 1);
            continue;
        }
        // If two records share an id, the later one replaces the earlier.
        looks_[kind.id] = lookOf(kind);
    }
}

// In C++ the remainder of a negative number is not positive, hence the second step: -1 gives -1 +
// 32 = 31, and 33 gives 1.
const NamakoLook& NamakoLooks::of(int id) const { return looks_[((id % kKinds) + kKinds) % kKinds]; }

// Three browns of the beach, so that kinds without a colour word still differ a little.
NamakoLook NamakoLooks::plainLook(int id) {
    static const unsigned kBrowns[3][3] = {
        {0xa98a6c, 0xe2cdb4, 0x7a5f48}, {0xb39470, 0xe9d7bd, 0x82664c}, {0x9f8466, 0xdbc9b1, 0x705943}};
    NamakoLook look;
    // Needs an id of 0 or more, which the constructor ensures. Neighbouring ids get different
    // browns: 3, 4 and 5 take rows 0, 1 and 2.
    const unsigned* tone = kBrowns[id % 3];
    colours(look, tone[0], tone[1], tone[2]);
    // The id as seed gives each kind its own seed and the same one in every run.
    look.seed = static_cast<unsigned>(id);
    return look;
}

NamakoLook NamakoLooks::lookOf(const MasterData::NamakoKind& kind) {
    NamakoLook look = plainLook(kind.id);
    // The line break keeps a word from being found across the end of the name and the start of the
    // description.
    const std::string japanese = kind.japaneseName + "\n" + kind.japaneseDescription;
    const std::string chinese = kind.chineseName + "\n" + kind.chineseDescription;
    // Only the names decide whether a kind counts as translated; with one of them empty, the
    // comparison of languages below is skipped.
    const bool bothLanguages = !kind.japaneseName.empty() && !kind.chineseName.empty();
    std::vector<Part> set;
    for (const Cue& cue : cues()) {
        bool inJapanese = holdsAny(japanese, cue.japanese), inChinese = holdsAny(chinese, cue.chinese);
        if (!inJapanese && !inChinese) continue;
        // The part is already taken by an earlier row. With "赤" and "キラキラ" in one text, red takes
        // the colour and the pale "shining" colours are skipped, yet "sparkles" still sets the
        // finish, because that is another part.
        if (std::find(set.begin(), set.end(), cue.part) != set.end()) continue;
        set.push_back(cue.part);
        cue.apply(look);
        // Warns when the translations disagree about a cue that was applied; the look is kept all
        // the same. Cues that lost their part above are not compared.
        if (bothLanguages && inJapanese != inChinese)
            std::fprintf(stderr, "assetgen: namako %d (%s) has %s in its %s texts only\n", kind.id,
                         kind.japaneseName.c_str(), cue.meaning, inJapanese ? "Japanese" : "Chinese");
    }
    return look;
}
