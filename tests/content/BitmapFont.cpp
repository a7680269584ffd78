/*
 * Reads a BMFont text description and measures text with it. load() goes through the file once,
 * taking glyph advances, line height and page files from their line types and ignoring other
 * lines. The measuring methods then work only on those stored values, so the file is not needed
 * again.
 */
#include "tests/content/BitmapFont.h"

#include <fstream>

namespace content {

namespace {

// Value of `key=` in a BMFont line ("" when absent), quotes removed.
std::string field(const std::string& line, const std::string& key) {
    // The leading space makes the whole key match, so asking for "id" cannot hit the end of a
    // longer key.
    const std::string marker = " " + key + "=";
    const size_t at = line.find(marker);
    if (at == std::string::npos) return "";
    size_t start = at + marker.size();
    if (start < line.size() && line[start] == '"') {
        const size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
    }
    const size_t end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool startsWith(const std::string& line, const std::string& word) {
    // Including the space keeps "char" from matching the "chars count=…" line.
    return line.compare(0, word.size() + 1, word + " ") == 0;
}

}  // namespace

std::optional<BitmapFont> BitmapFont::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    BitmapFont font;
    std::string line;
    while (std::getline(in, line)) {
        if (startsWith(line, "char")) {
            const std::string id = field(line, "id");
            if (id.empty()) continue;
            const std::string advance = field(line, "xadvance");
            // A repeated id overwrites the earlier advance. A non-numeric id makes std::stoul
            // throw.
            font._advance[static_cast<char32_t>(std::stoul(id))] = advance.empty() ? 0 : std::stoi(advance);
        } else if (startsWith(line, "common")) {
            const std::string height = field(line, "lineHeight");
            font._lineHeight = height.empty() ? 0 : std::stoi(height);
        } else if (startsWith(line, "page")) {
            font._pages.push_back(field(line, "file"));
        }
    }
    return font;
}

int BitmapFont::advance(char32_t codePoint) const {
    const auto it = _advance.find(codePoint);
    return it == _advance.end() ? 0 : it->second;
}

int BitmapFont::rowsWithin(const std::u32string& text, int widthPixels) const {
    int rows = 1;
    int width = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            ++rows;
            width = 0;
            continue;
        }
        // The width > 0 test lets a glyph wider than the limit stay on its own row instead of
        // leaving an empty one before it. With advances of 10 and a limit of 25, five characters
        // take three rows. Empty text counts as one row.
        if (width > 0 && width + advance(c) > widthPixels) {
            ++rows;
            width = 0;
        }
        width += advance(c);
    }
    return rows;
}

}  // namespace content
