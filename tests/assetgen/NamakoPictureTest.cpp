// Each namako of the generated sheet looks as its encyclopedia texts say: the colour its name or
// description names (in Japanese and in Chinese alike) is the picture's dominant colour, and a
// kind that names no colour keeps the sea-cucumber brown.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/assetgen/Colouring.h"
#include "tests/assetgen/Fixture.h"
#include "tools/assetgen/MasterData.h"
#include "tools/assetgen/NamakoArt.h"
#include "tools/assetgen/NamakoLooks.h"

namespace {

// Ties a colour's words in both languages to a check on the measured picture. The meaning serves
// as its identity: the tests compare it across languages and look entries up by it.
struct ColourWord {
    const char* meaning;
    std::vector<const char*> japanese, chinese;
    std::function<bool(const Colouring&)> shows;
};

// The colour words of the encyclopedia texts, the more particular first ("桃红" before "红").
const std::vector<ColourWord>& colourWords() {
    // The list is static, so references into it stay valid after the call. Some hue ranges overlap
    // and are told apart by saturation or value: hue 350 is pink at saturation 0.4 and value 0.9,
    // but red at saturation 0.6. Rainbow ignores the dominant colour and wants at least five of
    // the twelve hue sectors with 4% or more of the colourful pixels.
    static const std::vector<ColourWord> words = {
        {"pink", {"桃色"}, {"桃红"}, [](const Colouring& c) { return c.hueIn(320, 10) && c.mean.s < 0.5 && c.mean.v >= 0.85; }},
        {"red", {"赤"}, {"红"}, [](const Colouring& c) { return c.hueIn(345, 15) && c.mean.s >= 0.5; }},
        {"blue-green", {"青緑"}, {"青绿"}, [](const Colouring& c) { return c.hueIn(150, 200); }},
        {"black", {"黒", "クロ"}, {"黑"}, [](const Colouring& c) { return c.dominant == Colouring::Dark; }},
        {"purple", {"紫"}, {"紫"}, [](const Colouring& c) { return c.hueIn(255, 300); }},
        {"stone grey", {"石に"}, {"石头"}, [](const Colouring& c) { return c.dominant == Colouring::Grey; }},
        {"chestnut brown", {"栗"}, {"栗"}, [](const Colouring& c) { return c.hueIn(10, 40) && c.mean.v <= 0.6; }},
        {"tiger orange", {"トラ"}, {"虎"}, [](const Colouring& c) { return c.hueIn(25, 45) && c.mean.s >= 0.55 && c.mean.v >= 0.7; }},
        {"snow white", {"白い"}, {"白"}, [](const Colouring& c) { return c.dominant == Colouring::Light; }},
        {"night sky", {"星空"}, {"星空"}, [](const Colouring& c) { return c.hueIn(210, 250) && c.mean.v <= 0.6; }},
        {"rainbow", {"ニジ", "色が変わる"}, {"彩虹"},
         [](const Colouring& c) { return std::count_if(c.hueShare.begin(), c.hueShare.end(), [](double s) { return s >= 0.04; }) >= 5; }},
        {"gold", {"金色"}, {"金"}, [](const Colouring& c) { return c.hueIn(38, 55) && c.mean.s >= 0.45 && c.mean.v >= 0.8; }},
        {"shining", {"キラキラ", "光って"}, {"闪亮"}, [](const Colouring& c) { return c.mean.v >= 0.9; }},
        {"see-through", {"透"}, {"透明"}, [](const Colouring& c) { return c.seeThrough >= 0.4; }},
    };
    return words;
}

// It has no words, so a text search can't find it; it is only the fallback. The limits on both
// sides of saturation and value keep out greyish, vivid, dark and pale browns.
const ColourWord kBeachBrown = {"no colour: the beach's brown", {}, {}, [](const Colouring& c) {
                                    return c.hueIn(15, 45) && c.mean.s >= 0.2 && c.mean.s <= 0.6 && c.mean.v >= 0.45 && c.mean.v <= 0.8;
                                }};

// The order of the list decides, not the position in the text: "桃红" also contains "红" but gives
// pink because that entry is tried first. A text with none of the words gives the beach brown.
const ColourWord& colourWordOf(const std::string& text, bool chinese) {
    for (const ColourWord& word : colourWords())
        for (const char* w : chinese ? word.chinese : word.japanese)
            if (text.find(w) != std::string::npos) return word;
    return kBeachBrown;
}

// Position and size within the sheet; the zeros remain if a frame's text can't be parsed.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Frame rectangles of a format-2 sheet plist in pixels.
std::map<std::string, Rect> framesOf(const std::string& plist) {
    std::map<std::string, Rect> frames;
    pugi::xml_document doc;
    // An unreadable plist gives an empty map, which the test reports as a missing frame at the
    // first kind.
    if (!doc.load_file(plist.c_str())) return frames;
    // In a plist dict the keys and their values are siblings that take turns, so the loops step
    // from key to key and fetch the value as the sibling that follows.
    for (pugi::xml_node k = doc.child("plist").child("dict").child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) != "frames") continue;
        pugi::xml_node dict = k.next_sibling("dict");
        for (pugi::xml_node name = dict.child("key"); name; name = name.next_sibling("key"))
            for (pugi::xml_node fk = name.next_sibling("dict").child("key"); fk; fk = fk.next_sibling("key"))
                if (std::string(fk.text().get()) == "frame") {
                    Rect r;
                    // For example, "{{2,4},{60,40}}" gives x 2, y 4, w 60 and h 40.
                    std::sscanf(fk.next_sibling("string").text().get(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
                    frames[name.text().get()] = r;
                }
    }
    return frames;
}

TEST(NamakoPictureTest, EveryKindShowsTheColourItsTextsNameInBothLanguages) {
    const char* pack = std::getenv("NAMAKO_RESOURCES");
    // This has to come before the paths are built, since a std::string can't be made from a null
    // pointer.
    ASSERT_NE(pack, nullptr);
    const std::map<std::string, Rect> frames = framesOf(std::string(pack) + "/Namako_NamakoSheet.plist");
    cairo_surface_t* sheet = cairo_image_surface_create_from_png((std::string(pack) + "/Namako_NamakoSheet.png").c_str());
    // Cairo returns a surface object even when loading fails, so the status is checked rather than
    // the pointer.
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    const MasterData data(NAMAKO_SOURCE_RESOURCES);
    // Guards the loop below: with an empty or shortened list it would pass without having looked
    // at every kind.
    ASSERT_EQ(data.namakoKinds().size(), 32u);
    for (const MasterData::NamakoKind& kind : data.namakoKinds()) {
        // Name and description are searched as one text, so the colour word may stand in either.
        const ColourWord& japanese = colourWordOf(kind.japaneseName + kind.japaneseDescription, false);
        const ColourWord& chinese = colourWordOf(kind.chineseName + kind.chineseDescription, true);
        // A mismatch is reported without ending the loop, so one run lists all kinds whose two
        // texts disagree.
        EXPECT_STREQ(japanese.meaning, chinese.meaning) << kind.japaneseName << " / " << kind.chineseName;
        char frame[16];
        // The id is padded to two digits: kind 7 looks for frame "Nk107" and kind 12 for "Nk112".
        std::snprintf(frame, sizeof frame, "Nk1%02d", kind.id);
        auto it = frames.find(frame);
        ASSERT_NE(it, frames.end()) << frame;
        const Colouring colouring = Colouring::of(sheet, it->second.x, it->second.y, it->second.w, it->second.h);
        // Checking the Japanese word is enough, because the expectation above already requires the
        // Chinese one to mean the same.
        EXPECT_TRUE(japanese.shows(colouring))
            << frame << " " << kind.japaneseName << " should be " << japanese.meaning << ": " << colouring.describe();
    }
    cairo_surface_destroy(sheet);
}


// The look comes from what the texts say, not from the kind's number: a fixture that swaps the
// colours of namako 0 and 1 swaps their pictures, and a kind without texts stays beach brown.
TEST(NamakoPictureTest, ALooksFollowsItsKindsTextsWhateverItsNumber) {
    TempDir sources;
    // The typeno links a kind to its texts. Ids 0 and 1 point to 201 and 202, which get texts in
    // the two files below; id 2 points to 299, which gets none.
    sources.write("NamakoInfo.plist",
                  plistOf("status",
                          "<dict><key>id</key><integer>0</integer><key>typeno</key><integer>201</integer>"
                          "<key>rareLv</key><integer>1</integer></dict>"
                          "<dict><key>id</key><integer>1</integer><key>typeno</key><integer>202</integer>"
                          "<key>rareLv</key><integer>1</integer></dict>"
                          "<dict><key>id</key><integer>2</integer><key>typeno</key><integer>299</integer>"
                          "<key>rareLv</key><integer>1</integer></dict>"));
    sources.write("NamakoItem.plist",
                  plistOf("status",
                          "<dict><key>typeno</key><integer>201</integer><key>name</key><string>ムラサキ</string>"
                          "<key>description</key><string>紫の体。</string></dict>"
                          "<dict><key>typeno</key><integer>202</integer><key>name</key><string>アカ</string>"
                          "<key>description</key><string>赤い体。</string></dict>"));
    // These name the same colours as the Japanese texts, purple for 201 and red for 202, so the
    // two languages do not contradict each other.
    sources.write("NamakoItem_ch.plist",
                  plistOf("status",
                          "<dict><key>typeno</key><integer>201</integer><key>name</key><string>紫参</string>"
                          "<key>description</key><string>紫色的身体。</string></dict>"
                          "<dict><key>typeno</key><integer>202</integer><key>name</key><string>红参</string>"
                          "<key>description</key><string>红色的身体。</string></dict>"));
    const NamakoLooks looks{MasterData(sources.path())};
    struct Case {
        int id;
        const char* meaning;
    };
    for (const Case& c : {Case{0, "purple"}, Case{1, "red"}, Case{2, kBeachBrown.meaning}}) {
        // The beach brown is not in colourWords(), so it is the starting value and stays in place
        // when the search by meaning finds nothing, as for id 2.
        const ColourWord* word = &kBeachBrown;
        for (const ColourWord& w : colourWords())
            if (std::string(w.meaning) == c.meaning) word = &w;
        std::unique_ptr<Canvas> picture = NamakoArt::picture(looks.of(c.id));
        // Colouring::of reads the pixel memory directly, and cairo requires a flush before that so
        // that pending drawing has reached it.
        cairo_surface_flush(picture->surface());
        const Colouring colouring =
            Colouring::of(picture->surface(), 0, 0, picture->pixelWidth(), picture->pixelHeight());
        EXPECT_TRUE(word->shows(colouring)) << "namako " << c.id << " should be " << c.meaning << ": " << colouring.describe();
    }
}

}  // namespace
