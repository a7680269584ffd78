#pragma once
#include <set>
#include <string>

#include "Canvas.h"

// One BMFont (text .fnt plus one PNG page): glyphs rasterised with FreeType from a Noto CJK
// collection (and a Latin face for what it lacks), filled with a colour and, when asked, ringed by a soft outline.
class BitmapFont {
public:
    struct Style {
        std::string name;         // "FontGame": writes FontGame.fnt and FontGame.png
        std::string fontFile;     // a .ttc
        int faceIndex = 0;        // primary face (JP 0, SC 2 in the Noto collections)
        int fallbackIndex = 2;    // face for code points that `useFallback` names
        // A Latin face for code points that neither CJK face holds (currency signs and letters of
        // store prices); none when empty or when the file cannot be opened (logged).
        std::string symbolFontFile;
        int pixelSize = 36;
        Rgb fill = hex(0xffffff);
        Rgb outline = hex(0x000000, 0);
        int outlinePx = 0;
    };

    // Writes the font covering `codepoints`; code points in `fallbackCodepoints` are drawn with the
    // fallback face (Chinese glyph forms). Returns false when a file cannot be written.
    static bool write(const std::string& dir, const Style& style, const std::set<char32_t>& codepoints,
                      const std::set<char32_t>& fallbackCodepoints);
};

// Code points of a UTF-8 text (invalid bytes skipped).
std::set<char32_t> codepointsOf(const std::string& utf8);
