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

// Store prices are outside text: the fonts that draw them hold every character of a price as the
// stores of the game's markets format it, with each locale's separators (no-break space U+00A0,
// narrow no-break space U+202F, thin space U+2009, right single quote U+2019).
TEST(FontCoverageTest, ThePriceFontsDrawEveryCharacterOfAStorePrice) {
    if (!packExists()) {
        if (packIsBuilt()) FAIL() << "the asset pack is missing: " << packDir();
        GTEST_SKIP() << "no generated asset pack in \"" << packDir() << "\" (no assets target in this build)";
    }
    const std::u32string prices[] = {
        U"¥120",         U"￥120",          U"JP¥3,600",      U"$0.99",          U"US$1.99",
        U"R$\u00a05,99", U"€1,09",          U"1,09\u00a0€",   U"1\u202f200,00\u00a0€", U"£0.99",
        U"₩1,200",       U"₹99.00",         U"99,00\u00a0₽",  U"CHF\u00a01\u2019000.00", U"1\u2009000 kr",
        U"12,99\u00a0zł", U"25,00\u00a0Kč",  U"₫22.000",       U"₱49.00",         U"₺29,99",
        U"₪3.90",        U"₴29,00",         U"₦450",          U"₸450",           U"¢99",
        U"HK$8.00",      U"NT$30",          U"Rp 15.000",     U"RM4.90",         U"S/ 3.90",
    };
    for (const char* font : {"FontGame", "FontGameCH", "FontHost"}) {
        const auto bitmapFont = BitmapFont::load(packDir() + "/" + font + ".fnt");
        ASSERT_TRUE(bitmapFont.has_value()) << font << ".fnt is missing";
        std::set<char32_t> missing;
        for (const std::u32string& price : prices) {
            for (char32_t c : price)
                if (bitmapFont->advance(c) <= 0) missing.insert(c);
        }
        for (char32_t c : missing) ADD_FAILURE() << font << ".fnt cannot draw U+" << std::hex << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace content
