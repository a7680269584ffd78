#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

// One character of a bitmap font, in pixels of its page.
struct BMFontGlyph {
    Rect rect;  // in the page, origin top left
    int page = 0;
    float xOffset = 0;
    float yOffset = 0;  // from the top of the line to the top of the glyph
    float xAdvance = 0;
};

struct BMFontLine;

// A parsed BMFont file (.fnt) in any of its three forms: text, XML or binary (version 3), with
// one or more pages. Configurations are cached by file name.
class BMFontConfiguration : public Object {
public:
    // Pages beyond this are refused: no real font has so many, and each is a picture to load.
    static constexpr int kMaxPages = 256;

    // The cached configuration; nullptr and one log line when the file is missing or malformed.
    static BMFontConfiguration* create(const std::string& fntFile);
    // The form is told by the contents: "BMF" starts the binary form, '<' the XML one.
    static BMFontConfiguration* parse(const std::string& contents, const std::string& fntFile);
    static void purgeCachedData();

    const std::string& getFileName() const { return _fileName; }
    // The page pictures' names, next to the .fnt file, by page id.
    const std::vector<std::string>& getPageNames() const { return _pageNames; }
    // The first page's name.
    const std::string& getAtlasName() const { return _pageNames.front(); }
    float getLineHeight() const { return _lineHeight; }
    float getBase() const { return _base; }
    const BMFontGlyph* getGlyph(char32_t codePoint) const;
    // What stands in for a character the font lacks: its "invalid character" glyph (char id -1)
    // when it has one, else its question mark ('?' or the full-width '？'); nullptr when none.
    const BMFontGlyph* getReplacementGlyph() const;
    float getKerning(char32_t first, char32_t second) const;
    size_t getGlyphCount() const { return _glyphs.size(); }

    // True the first time a character is asked for: a label reports each character the font
    // lacks once per font.
    bool takeMissingCharacterReport(char32_t codePoint);

private:
    BMFontConfiguration() = default;
    // Each reader gives its lines (text lines, XML elements, binary blocks) to takeLine; the
    // problem of the first refused line, or "".
    std::string readText(const std::string& text);
    std::string readXml(const std::string& text);
    std::string readBinary(const std::string& bytes);
    bool takeLine(const BMFontLine& line);
    // The problem with the whole font, or "".
    std::string finish(const std::string& fntFile);

    std::string _fileName;
    std::vector<std::string> _pageNames;
    std::map<long, std::string> _pageFiles;
    float _lineHeight = 0;
    float _base = 0;
    long _pages = 0;
    bool _hasCommon = false;
    std::unordered_map<char32_t, BMFontGlyph> _glyphs;
    std::optional<BMFontGlyph> _invalidCharacterGlyph;
    std::map<std::pair<char32_t, char32_t>, float> _kernings;
    std::set<char32_t> _reportedMissing;
};

}  // namespace eng
