// Every bitmap font of the pack draws every character of every text the game draws with it:
// the master data of its language and the literal texts listed in Resources/texts/.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "tests/content/BitmapFont.h"
#include "tests/content/ContentPaths.h"
#include "tests/content/MasterData.h"
#include "tests/content/Utf8.h"

namespace content {
namespace {

const char* const kFonts[] = {"FontGame",  "FontGameCH",    "FontBlue",     "FontPink",    "FontRed",
                              "FontWhite", "FontWhitePink", "FontTimeBlue", "FontTimePink"};

std::vector<std::string> textListOf(const std::string& font) {
    std::vector<std::string> lines;
    std::ifstream in(sourceDir() + "/texts/" + font + ".txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// The texts drawn with a font: its list, plus the master data of its language for the two
// game fonts.
std::vector<std::string> textsDrawnWith(const std::string& font, const MasterData& data) {
    std::vector<std::string> texts = textListOf(font);
    if (font == "FontGame" || font == "FontGameCH") {
        const Lang lang = font == "FontGame" ? Lang::Japanese : Lang::Chinese;
        for (const MasterData::Table& table : data.tablesOf(lang)) {
            for (const eng::Value& record : *table.records) collectStrings(record, texts);
        }
    }
    return texts;
}

TEST(TextListTest, EveryFontHasAListOfCheckableTexts) {
    for (const char* font : kFonts) {
        const std::vector<std::string> lines = textListOf(font);
        EXPECT_FALSE(lines.empty()) << "Resources/texts/" << font << ".txt is missing or empty";
        for (const std::string& line : lines) {
            std::vector<char32_t> codePoints;
            size_t bad = 0;
            EXPECT_TRUE(decodeOneAndThreeByte(line, codePoints, bad)) << font << ": \"" << line << "\"";
        }
    }
}

TEST(FontCoverageTest, EveryFontCoversEveryCharacterDrawnWithIt) {
    if (!packExists()) {
        if (packIsBuilt()) FAIL() << "the asset pack is missing: " << packDir();
        GTEST_SKIP() << "no generated asset pack in \"" << packDir() << "\" (no assets target in this build)";
    }
    const MasterData data = MasterData::load(sourceDir());
    for (const char* font : kFonts) {
        const auto bitmapFont = BitmapFont::load(packDir() + "/" + font + ".fnt");
        ASSERT_TRUE(bitmapFont.has_value()) << font << ".fnt is missing";
        std::map<char32_t, std::string> missing;  // character -> a text that uses it
        for (const std::string& text : textsDrawnWith(font, data)) {
            for (char32_t c : codePointsOf(text)) {
                if (c != U'\n' && !bitmapFont->covers(c)) missing.emplace(c, text);
            }
        }
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            if (!bitmapFont->covers(digit)) missing.emplace(digit, "digits");
        }
        for (const auto& [c, text] : missing) {
            ADD_FAILURE() << font << ".fnt lacks U+" << std::hex << static_cast<unsigned>(c) << std::dec
                          << ", used in \"" << text << "\"";
        }
    }
}

}  // namespace
}  // namespace content
