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

private:
    std::map<char32_t, int> _advance;
    std::vector<std::string> _pages;
};

}  // namespace content
