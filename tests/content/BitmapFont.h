#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The parts of a BMFont text file that the checks need: the glyphs (code point → advance in
// pixels) and the page picture files.
class BitmapFont {
public:
    static std::optional<BitmapFont> load(const std::string& path);

    bool covers(char32_t codePoint) const { return _advance.count(codePoint) != 0; }
    // Advance in pixels; 0 for a missing glyph.
    int advance(char32_t codePoint) const;
    const std::vector<std::string>& pageFiles() const { return _pages; }
    size_t glyphCount() const { return _advance.size(); }
    // Line height in pixels ("common lineHeight").
    int lineHeight() const { return _lineHeight; }
    // Rows the text takes in a label that wraps between any two characters at `widthPixels`
    // and at every newline.
    int rowsWithin(const std::u32string& text, int widthPixels) const;

private:
    std::map<char32_t, int> _advance;
    std::vector<std::string> _pages;
    int _lineHeight = 0;
};

}  // namespace content
