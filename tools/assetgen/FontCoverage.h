#pragma once
#include <set>
#include <string>
#include <vector>

#include "MasterData.h"

// Which characters a bitmap font holds:
// - always printable ASCII;
// - FontGame: every string of the Japanese plists (no "_ch" in the name) and texts/FontGame.txt,
//   plus the kana and the Japanese punctuation;
// - FontGameCH: every string of the "_ch" plists and texts/FontGameCH.txt, plus Chinese
//   punctuation;
// - any other font: the lines of texts/<font>.txt;
// - the fonts that draw store prices (FontGame, FontGameCH, FontHost): also every character a
//   store's price can hold (priceCharacters()).
// CJK characters that no Japanese text uses (Japanese plists, FontGame.txt, listed lines with kana)
// are drawn with the Chinese (SC) face, and so is every CJK character of FontGameCH.
class FontCoverage {
public:
    struct Result {
        std::set<char32_t> codepoints;
        std::set<char32_t> chineseForms;  // subset drawn with the SC face
    };
    static Result compute(const MasterData& data, const std::string& font);
    static std::vector<std::string> fontNames();
    static std::string priceCharacters();
};
