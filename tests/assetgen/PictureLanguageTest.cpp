// The Chinese pictures carry Chinese texts only: no kana, no Japanese character forms, and every
// text with CJK characters drawn in the Chinese font family.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/Backgrounds.h"
#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/MasterData.h"
#include "tools/assetgen/NamakoLooks.h"
#include "tools/assetgen/PageArt.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/SpriteSheet.h"
#include "tools/assetgen/UiArt.h"

namespace {

struct Picture {
    std::string name;
    std::vector<Canvas::DrawnText> texts;
};

void addCanvas(std::vector<Picture>& out, const std::string& name, const std::unique_ptr<Canvas>& canvas) {
    out.push_back({name, canvas->texts()});
}

// Every picture of the pack's Chinese variant, with the texts drawn on it.
std::vector<Picture> chinesePictures() {
    const NamakoLooks looks{MasterData(NAMAKO_SOURCE_RESOURCES)};
    std::vector<Picture> pictures;
    addCanvas(pictures, "Title_4_ch.png", Backgrounds::title(true, looks));
    addCanvas(pictures, "page_staff_setting_ch.png", PageArt::staff(true));
    addCanvas(pictures, "prof_bg_iPhone4_ch.png", PageArt::profile(true, looks));
    for (int page = 1; page <= 4; ++page)
        addCanvas(pictures, "page" + std::to_string(page) + "_howto_ch.png", PageArt::help(page, true, looks));
    for (int number = 1; number <= PageArt::kTutorials; ++number)
        addCanvas(pictures, "tutorial" + std::to_string(number) + "_bg_ch.png", PageArt::tutorial(number, true, looks));
    SpriteSheet sheet;
    UiArt::addFrames(sheet, true, looks);
    for (const SpriteSheet::Frame& frame : sheet.frames()) addCanvas(pictures, "UI_ch_UISheet " + frame.name, frame.picture);
    return pictures;
}

bool isKana(char32_t c) { return c >= 0x3040 && c <= 0x30ff; }
bool isCjk(char32_t c) { return c >= 0x2e80; }

// Japanese forms of characters that simplified Chinese writes otherwise (遊 游, 図 图, 処 处 …),
// among those the Japanese pictures draw.
const std::u32string kJapaneseForms = U"遊図鑑処浜戻楽読録様広気続転説設動間時見開閉親変現漁場買売購漢済価貨残円";

TEST(PictureLanguageTest, ChinesePicturesDrawOnlyChineseTextsInTheChineseFont) {
    std::vector<std::string> problems;
    size_t chineseTexts = 0;
    for (const Picture& picture : chinesePictures()) {
        for (const Canvas::DrawnText& drawn : picture.texts) {
            bool cjk = false;
            std::string wrong;
            for (char32_t c : codepointsOf(drawn.text)) {
                cjk = cjk || isCjk(c);
                if (isKana(c) || kJapaneseForms.find(c) != std::u32string::npos) wrong = "Japanese characters";
            }
            if (cjk && drawn.family != familyFor(true)) wrong += wrong.empty() ? "the font " + drawn.family : " in " + drawn.family;
            if (cjk) ++chineseTexts;
            if (!wrong.empty()) problems.push_back(picture.name + ": \"" + drawn.text + "\" has " + wrong);
        }
    }
    EXPECT_GT(chineseTexts, 100u) << "the pictures' texts were not seen";
    std::string report;
    for (const std::string& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
