#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

// One character of a bitmap font, in pixels of the font's page.
struct BMFontGlyph {
    Rect rect;  // in the page, origin top left
    float xOffset = 0;
    float yOffset = 0;  // from the top of the line to the top of the glyph
    float xAdvance = 0;
};

// A parsed BMFont text file (.fnt) with one page. Configurations are cached by file name.
class BMFontConfiguration : public Object {
public:
    // The cached configuration; nullptr and one log line when the file is missing or malformed.
    static BMFontConfiguration* create(const std::string& fntFile);
    static BMFontConfiguration* parse(const std::string& text, const std::string& fntFile);
    static void purgeCachedData();

    const std::string& getFileName() const { return _fileName; }
    // The page picture's name, next to the .fnt file.
    const std::string& getAtlasName() const { return _atlasName; }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    const BMFontGlyph* getGlyph(char32_t codePoint) const;
    float getKerning(char32_t first, char32_t second) const;
    size_t getGlyphCount() const { return _glyphs.size(); }

    // True the first time only: a label reports characters the font lacks once per font.
    bool takeMissingCharacterReport();

private:
    BMFontConfiguration() = default;
    bool parseLine(const std::string& line);

    std::string _fileName;
    std::string _atlasName;
    float _lineHeight = 0;
    float _base = 0;
    int _pages = 0;
    bool _hasCommon = false;
    std::unordered_map<char32_t, BMFontGlyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, float> _kernings;
    bool _missingReported = false;
};

}  // namespace eng
