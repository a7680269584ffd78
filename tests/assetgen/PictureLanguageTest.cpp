// Each language's pictures carry that language's texts only: no kana or Japanese character forms
// in the Chinese ones, no simplified forms in the Japanese ones, and every text with CJK
// characters drawn in the language's own font family.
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

// Every picture of the pack's variant in one language, with the texts drawn on it.
std::vector<Picture> picturesOf(bool zh) {
    const NamakoLooks looks{MasterData(NAMAKO_SOURCE_RESOURCES)};
    const std::string ch = zh ? "_ch" : "";
    std::vector<Picture> pictures;
    addCanvas(pictures, "Title_4" + ch + ".png", Backgrounds::title(zh, looks));
    addCanvas(pictures, "page_staff_setting" + ch + ".png", PageArt::staff(zh));
    addCanvas(pictures, "prof_bg_iPhone4" + ch + ".png", PageArt::profile(zh, looks));
    for (int page = 1; page <= 4; ++page)
        addCanvas(pictures, "page" + std::to_string(page) + "_howto" + ch + ".png", PageArt::help(page, zh, looks));
    for (int number = 1; number <= PageArt::kTutorials; ++number)
        addCanvas(pictures, "tutorial" + std::to_string(number) + "_bg" + ch + ".png", PageArt::tutorial(number, zh, looks));
    SpriteSheet sheet;
    UiArt::addFrames(sheet, zh, looks);
    for (const SpriteSheet::Frame& frame : sheet.frames())
        addCanvas(pictures, "UI" + ch + "_UISheet " + frame.name, frame.picture);
    return pictures;
}

bool isKana(char32_t c) { return c >= 0x3040 && c <= 0x30ff; }
bool isCjk(char32_t c) { return c >= 0x2e80; }

// Japanese forms of characters that simplified Chinese writes otherwise (遊 游, 図 图, 処 处 …),
// and simplified forms that Japanese writes otherwise (图 図, 鉴 鑑, 点 點 …), among those the
// pictures draw.
const std::u32string kJapaneseForms = U"遊図鑑処浜戻楽読録様広気続転説設動間時見開閉親変現漁場買売購漢済価貨残円";
const std::u32string kSimplifiedForms = U"图鉴处滨乐读录样广气续转说设动间时见开关闭亲变现渔场买卖购价员语帅";

// A picture's texts that do not belong to its language: characters of the other language, or a
// text with CJK characters drawn in the other language's font. Counts the CJK texts seen.
std::vector<std::string> foreignTexts(bool zh, size_t& cjkTexts) {
    std::vector<std::string> problems;
    for (const Picture& picture : picturesOf(zh)) {
        for (const Canvas::DrawnText& drawn : picture.texts) {
            bool cjk = false;
            std::string wrong;
            for (char32_t c : codepointsOf(drawn.text)) {
                cjk = cjk || isCjk(c);
                const bool foreign = zh ? isKana(c) || kJapaneseForms.find(c) != std::u32string::npos
                                        : kSimplifiedForms.find(c) != std::u32string::npos;
                if (foreign) wrong = zh ? "Japanese characters" : "Chinese characters";
            }
            if (cjk && drawn.family != familyFor(zh)) wrong += wrong.empty() ? "the font " + drawn.family : " in " + drawn.family;
            if (cjk) ++cjkTexts;
            if (!wrong.empty()) problems.push_back(picture.name + ": \"" + drawn.text + "\" has " + wrong);
        }
    }
    return problems;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string report;
    for (const std::string& line : lines) report += "\n  " + line;
    return report;
}

TEST(PictureLanguageTest, EachLanguagesPicturesDrawOnlyItsOwnTextsInItsOwnFont) {
    for (bool zh : {false, true}) {
        size_t cjkTexts = 0;
        const std::vector<std::string> problems = foreignTexts(zh, cjkTexts);
        EXPECT_GT(cjkTexts, 100u) << "the pictures' texts were not seen";
        EXPECT_TRUE(problems.empty()) << (zh ? "Chinese" : "Japanese") << " pictures:" << joined(problems);
    }
}

}  // namespace
