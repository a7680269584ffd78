#include "engine/render/BMFontConfiguration.h"

#include <cstdlib>
#include <optional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

std::map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

// "char id=65 x=0 ..." → tag "char" and its key=value pairs (values may be quoted).
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

Line tokenize(const std::string& text) {
    Line line;
    size_t i = 0, n = text.size();
    auto skipSpaces = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpaces();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
    while (true) {
        skipSpaces();
        if (i >= n) break;
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                ++i;
                while (i < n && text[i] != '"') value += text[i++];
                ++i;
            } else {
                while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
            }
        }
        line.values[key] = value;
    }
    return line;
}

std::optional<long> number(const Line& line, const char* key) {
    auto it = line.values.find(key);
    if (it == line.values.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return value;
}

std::string directoryOf(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    auto it = cache().find(fntFile);
    if (it != cache().end()) return it->second.get();
    std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    auto text = path.empty() ? std::nullopt : FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        log("BMFontConfiguration: font file '%s' not found", fntFile.c_str());
        return nullptr;
    }
    return parse(*text, fntFile);
}

BMFontConfiguration* BMFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    RefPtr<BMFontConfiguration> config(new BMFontConfiguration());
    config->_fileName = fntFile;
    std::istringstream lines(text);
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!config->parseLine(line)) {
            log("BMFontConfiguration: font file '%s' refused: line %zu is malformed", fntFile.c_str(), lineNumber);
            return nullptr;
        }
    }
    if (!config->_hasCommon || config->_lineHeight <= 0 || config->_pages != 1 || config->_atlasName.empty()) {
        log("BMFontConfiguration: font file '%s' refused: it needs a common line with a line height and one page",
            fntFile.c_str());
        return nullptr;
    }
    config->_atlasName = directoryOf(fntFile) + config->_atlasName;
    cache()[fntFile] = config;
    return config.get();
}

bool BMFontConfiguration::parseLine(const std::string& text) {
    Line line = tokenize(text);
    if (line.tag == "common") {
        auto lineHeight = number(line, "lineHeight");
        auto base = number(line, "base");
        auto pages = number(line, "pages");
        if (!lineHeight || !base) return false;
        _lineHeight = float(*lineHeight);
        _base = float(*base);
        _pages = pages ? int(*pages) : 1;
        _hasCommon = true;
    } else if (line.tag == "page") {
        auto id = number(line, "id");
        auto file = line.values.find("file");
        if (!id || file == line.values.end() || file->second.empty()) return false;
        if (*id == 0) _atlasName = file->second;
    } else if (line.tag == "char") {
        auto id = number(line, "id"), x = number(line, "x"), y = number(line, "y");
        auto w = number(line, "width"), h = number(line, "height");
        auto xOffset = number(line, "xoffset"), yOffset = number(line, "yoffset"), xAdvance = number(line, "xadvance");
        auto page = number(line, "page");
        if (!id || !x || !y || !w || !h || !xOffset || !yOffset || !xAdvance || *id < 0 || *w < 0 || *h < 0)
            return false;
        if (page && *page != 0) return false;
        _glyphs[char32_t(*id)] = {Rect(float(*x), float(*y), float(*w), float(*h)), float(*xOffset), float(*yOffset),
                                  float(*xAdvance)};
    } else if (line.tag == "kerning") {
        auto first = number(line, "first"), second = number(line, "second"), amount = number(line, "amount");
        if (!first || !second || !amount) return false;
        _kernings[{char32_t(*first), char32_t(*second)}] = float(*amount);
    }
    return true;
}

void BMFontConfiguration::purgeCachedData() { cache().clear(); }

const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (_kernings.empty()) return 0;
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

bool BMFontConfiguration::takeMissingCharacterReport() {
    if (_missingReported) return false;
    _missingReported = true;
    return true;
}

}  // namespace eng
