// Which characters each bitmap font holds, and which face draws them.
#include <gtest/gtest.h>

#include "tests/tools/assetgen/Fixture.h"
#include "tools/assetgen/BitmapFont.h"
#include "tools/assetgen/FontCoverage.h"
#include "tools/assetgen/MasterData.h"

namespace {

// Writes a tiny source folder for each test, with one item name per language and three character
// lists. The two names differ in 鼠 and 参 and the two game lists in 処 and 处, so a character that
// strays into the wrong language's font is noticed.
class FontCoverageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("NamakoItem.plist", plistOf("status", "<dict><key>name</key><string>金色海鼠</string></dict>"));
        dir.write("NamakoItem_ch.plist", plistOf("status", "<dict><key>name</key><string>金色海参</string></dict>"));
        dir.write("texts/FontGame.txt", "処理中…\n");
        dir.write("texts/FontGameCH.txt", "处理中…\n");
        // This list mixes both languages on purpose, so that one font needs two faces.
        dir.write("texts/FontBlue.txt", "ボイスコンプリート率 %d%%\n语音收集率 %d%%\n");
    }
    TempDir dir;
};

// Tells whether every character of the text is in the set; an empty text passes.
bool has(const std::set<char32_t>& set, const std::string& utf8) {
    for (char32_t cp : codepointsOf(utf8))
        if (!set.count(cp)) return false;
    return true;
}

TEST_F(FontCoverageTest, GameFontsTakeTheStringsOfTheirLanguage) {
    MasterData data(dir.path());
    FontCoverage::Result ja = FontCoverage::compute(data, "FontGame");
    FontCoverage::Result zh = FontCoverage::compute(data, "FontGameCH");
    EXPECT_TRUE(has(ja.codepoints, "金色海鼠処理中…"));
    // Neither the item names nor the list hold these characters, so they must come from the ASCII
    // range every font gets; space and tilde are its two ends.
    EXPECT_TRUE(has(ja.codepoints, "Ver.0123456789 ~"));
    EXPECT_FALSE(has(ja.codepoints, "参")) << "a Chinese-only character in the Japanese font";
    EXPECT_FALSE(has(ja.codepoints, "处"));
    EXPECT_TRUE(has(zh.codepoints, "金色海参处理中…"));
    // 鼠 stands only in the Japanese item name.
    EXPECT_FALSE(has(zh.codepoints, "鼠"));
    // Every CJK character of the Chinese font takes the Chinese glyph forms; ASCII does not.
    EXPECT_TRUE(has(zh.chineseForms, "金色海参处理中"));
    EXPECT_FALSE(zh.chineseForms.count(U'A'));
    EXPECT_TRUE(ja.chineseForms.empty());
}

TEST_F(FontCoverageTest, OtherFontsTakeTheirListAndAscii) {
    MasterData data(dir.path());
    FontCoverage::Result blue = FontCoverage::compute(data, "FontBlue");
    EXPECT_TRUE(has(blue.codepoints, "ボイスコンプリート率 语音收集率 0123456789%"));
    EXPECT_FALSE(has(blue.codepoints, "金")) << "master data strings belong to the game fonts only";
    // Characters that only Chinese sources use are drawn with the Chinese face.
    EXPECT_TRUE(has(blue.chineseForms, "语音收集"));
    // ボ comes from the same list as the Chinese words, so the choice of face has to be made per
    // character, not per font.
    EXPECT_FALSE(has(blue.chineseForms, "ボ"));
    FontCoverage::Result pink = FontCoverage::compute(data, "FontPink");
    EXPECT_TRUE(has(pink.codepoints, "0123456789"));
    // Printable ASCII runs from 32 to 126, which makes 95 characters; the fixture writes no list
    // for FontPink.
    EXPECT_EQ(pink.codepoints.size(), 95u) << "a font without a list holds printable ASCII only";
}

TEST_F(FontCoverageTest, WrittenFontListsEveryCoveredGlyphInsideItsPage) {
    BitmapFont::Style style;
    style.name = "FontTest";
    style.fontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    style.pixelSize = 40;
    style.outlinePx = 3;
    // Seven characters, the space included, so the font must announce "chars count=7"; only 参 is
    // asked for in its Chinese form.
    std::set<char32_t> chars = codepointsOf("A9%あ海参 ");
    ASSERT_TRUE(BitmapFont::write(dir.path(), style, chars, codepointsOf("参")));
    std::string fnt = readAll(dir.file("FontTest.fnt"));
    int pageW = 0, pageH = 0;
    // sscanf returns the number of values it filled, so 2 means that both page sizes were read.
    ASSERT_EQ(std::sscanf(fnt.c_str() + fnt.find("scaleW="), "scaleW=%d scaleH=%d", &pageW, &pageH), 2);
    EXPECT_NE(fnt.find("page id=0 file=\"FontTest.png\""), std::string::npos);
    EXPECT_NE(fnt.find("chars count=" + std::to_string(chars.size())), std::string::npos);
    for (char32_t cp : chars) {
        // The space after the number keeps a short id from matching the start of a longer one: 65
        // for "A" must not find 650.
        size_t at = fnt.find("char id=" + std::to_string(static_cast<unsigned>(cp)) + " ");
        ASSERT_NE(at, std::string::npos) << "missing U+" << std::hex << static_cast<unsigned>(cp);
        int x, y, w, h;
        // The id is read but not stored because of the asterisk, so four values count, not five.
        ASSERT_EQ(std::sscanf(fnt.c_str() + at, "char id=%*u x=%d y=%d width=%d height=%d", &x, &y, &w, &h), 4);
        EXPECT_LE(x + w, pageW);
        EXPECT_LE(y + h, pageH);
        // A space has nothing to draw and may have zero width, but it still needs its entry.
        if (cp != U' ') {
            EXPECT_GT(w, 0);
        }
    }
}

}  // namespace
