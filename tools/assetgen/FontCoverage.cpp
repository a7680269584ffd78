#include "FontCoverage.h"

#include "BitmapFont.h"

namespace {

void addAll(std::set<char32_t>& into, const std::string& text) {
    for (char32_t cp : codepointsOf(text)) into.insert(cp);
}

void addRange(std::set<char32_t>& into, char32_t from, char32_t to) {
    for (char32_t cp = from; cp <= to; ++cp) into.insert(cp);
}

bool hasKana(const std::string& text) {
    for (char32_t cp : codepointsOf(text))
        if (cp >= 0x3041 && cp <= 0x30ff) return true;
    return false;
}

// CJK characters that no Japanese text uses: the Japanese plists, FontGame.txt and every listed
// line with kana count as Japanese.
std::set<char32_t> chineseOnly(const MasterData& data) {
    std::set<char32_t> japanese, out;
    for (const std::string& s : data.japaneseStrings()) addAll(japanese, s);
    for (const std::string& s : data.fontTexts("FontGame")) addAll(japanese, s);
    // FontGameCH is left out as a Chinese source. In the other lists a line without kana may be in
    // either language, so it does not count as Japanese.
    for (const std::string& font : FontCoverage::fontNames())
        if (font != "FontGameCH")
            for (const std::string& line : data.fontTexts(font))
                if (hasKana(line)) addAll(japanese, line);
    std::set<char32_t> all;
    for (const std::string& s : data.chineseStrings()) addAll(all, s);
    for (const std::string& font : FontCoverage::fontNames())
        for (const std::string& line : data.fontTexts(font)) addAll(all, line);
    // The limit 0x2e80 keeps Latin letters and general punctuation such as … (0x2026) out of the
    // result.
    for (char32_t cp : all)
        if (cp >= 0x2e80 && !japanese.count(cp)) out.insert(cp);
    return out;
}

// What a store's formatted price can hold in the locales it sells in: currency signs, the
// letters of currency abbreviations beyond ASCII ("zł", "Kč"), and the group and decimal
// separators (ASCII , . ' and space come with ASCII; the right single quote, the no-break space,
// the narrow no-break space and the thin space do not).
constexpr const char* kPriceCharacters =
    "¥￥€£¢₩₹₽₫₱₺₪₴₦₸₡₲₵₭₮"
    "łč"
    "\u2019\u00a0\u202f\u2009";

// The fonts that draw store prices: the game fonts on the shop's buttons, the host's font in its
// purchase prompt.
bool drawsPrices(const std::string& font) {
    return font == "FontGame" || font == "FontGameCH" || font == "FontHost";
}

}  // namespace

std::string FontCoverage::priceCharacters() { return kPriceCharacters; }

std::vector<std::string> FontCoverage::fontNames() {
    return {"FontGame", "FontGameCH", "FontBlue", "FontPink", "FontRed", "FontWhite", "FontWhitePink", "FontTimeBlue",
            "FontTimePink", "FontHost"};
}

FontCoverage::Result FontCoverage::compute(const MasterData& data, const std::string& font) {
    Result r;
    addRange(r.codepoints, 0x20, 0x7e);
    if (font == "FontGame") {
        for (const std::string& s : data.japaneseStrings()) addAll(r.codepoints, s);
        addRange(r.codepoints, 0x3041, 0x3096);  // hiragana
        addRange(r.codepoints, 0x30a1, 0x30fc);  // katakana and the long vowel mark
        addAll(r.codepoints, "、。「」『』（）！？・…―ー～：％　");
    } else if (font == "FontGameCH") {
        for (const std::string& s : data.chineseStrings()) addAll(r.codepoints, s);
        addAll(r.codepoints, "，。、！？：；“”‘’（）《》「」…—～％　");
    }
    for (const std::string& line : data.fontTexts(font)) addAll(r.codepoints, line);
    if (drawsPrices(font)) addAll(r.codepoints, kPriceCharacters);
    std::set<char32_t> chinese = chineseOnly(data);
    for (char32_t cp : r.codepoints)
        if (chinese.count(cp) || (font == "FontGameCH" && cp >= 0x2e80)) r.chineseForms.insert(cp);
    return r;
}
