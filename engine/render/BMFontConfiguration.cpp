/*
 * Reads bitmap font descriptions in text, XML or binary form and caches them by file name. Each
 * reader turns its input into tags with key=value pairs and hands them to takeLine(), so one set
 * of checks serves all three forms. finish() then checks what can only be judged once everything
 * is read, such as whether each glyph's page exists. The readers and finish() return a problem as
 * text, with an empty string for success, and only a font without a problem enters the cache.
 */
#include "engine/render/BMFontConfiguration.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedName.h"

namespace eng {

// One line of the text form ("char id=65 x=0 ..."), one element of the XML form or one record
// of the binary form: a tag and its key=value pairs.
struct BMFontLine {
    std::string tag;
    // Numbers stay strings, even those from the binary form, so that number() is the one place
    // that converts them.
    std::map<std::string, std::string> values;
};

namespace {

// The id font generators give the glyph drawn for characters the font lacks (0xFFFFFFFF in the
// binary form).
constexpr long kInvalidCharacterId = -1;
// The binary form stores ids unsigned. readBinary() turns this one into -1, so takeLine() knows a
// single marker.
constexpr uint32_t kBinaryInvalidCharacterId = 0xFFFFFFFF;

// A static inside a function is built on first use, so the cache works whatever the order in which
// other static objects are set up.
std::map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::map<std::string, RefPtr<BMFontConfiguration>> configurations;
    return configurations;
}

// Values may be quoted.
BMFontLine tokenize(const std::string& text) {
    // One index walks the line: char id=65 file="a b.png" gives the tag "char" and the values 65
    // and a b.png. A blank line gives an empty tag, which takeLine() accepts. A key given twice
    // keeps its last value.
    BMFontLine line;
    size_t i = 0, n = text.size();
    auto skipSpaces = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpaces();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag += text[i++];
    while (true) {
        skipSpaces();
        if (i >= n) break;
        // Each round consumes at least one character, of the key or the equals sign, so the loop
        // ends. A key without an equals sign gets an empty value, which number() treats as
        // missing.
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                // Spaces inside quotes belong to the value, and there are no escapes. An unclosed
                // quote runs to the end of the line; the step past the quote then puts i beyond n,
                // which the i >= n test above allows for.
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

// The whole value must be a decimal number: "-3" gives -3, "12px" gives nothing. Empty text is
// refused first, because strtol would read it as 0 and leave end at the terminator.
std::optional<long> number(const BMFontLine& line, const char* key) {
    auto it = line.values.find(key);
    if (it == line.values.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return value;
}

// Little-endian fields of the binary form. A read past the end gives nothing, marks the reader
// as overrun and leaves it at the end, so that the loops over a block's records stop there.
class ByteReader {
public:
    // Reads from begin up to, not including, end. The bytes are held by reference, so the string
    // must outlive the reader.
    ByteReader(const std::string& bytes, size_t begin, size_t end) : _bytes(bytes), _at(begin), _end(end) {}
    uint32_t unsignedField(size_t size) {
        uint32_t value = 0;
        // _at never passes _end, so the subtraction cannot wrap, and a huge size is caught without
        // adding it to _at.
        if (size > _end - _at) {
            overrunToEnd();
            return 0;
        }
        // The lowest byte comes first: 0x2C 0x01 gives 44 + 1 × 256 = 300.
        for (size_t i = 0; i < size; ++i) value |= uint32_t(uint8_t(_bytes[_at + i])) << (8 * i);
        _at += size;
        return value;
    }
    // The 16 bits are read again as signed, so 65534 becomes -2. Offsets and kerning amounts need
    // this.
    long signed16() { return long(int16_t(uint16_t(unsignedField(2)))); }
    std::string text() {
        size_t nul = _bytes.find('\0', _at);
        // The search runs over the whole string, so a terminator behind the block's end must count
        // as none. Otherwise a name could run into the next block.
        if (nul == std::string::npos || nul >= _end) {
            overrunToEnd();
            return "";
        }
        std::string value = _bytes.substr(_at, nul - _at);
        _at = nul + 1;
        return value;
    }
    void skip(size_t size) {
        if (size > _end - _at)
            overrunToEnd();
        else
            _at += size;
    }
    bool atEnd() const { return _at >= _end; }
    bool overrun() const { return _overrun; }

private:
    void overrunToEnd() {
        _overrun = true;
        _at = _end;
    }

    const std::string& _bytes;
    size_t _at, _end;
    bool _overrun = false;
};

}  // namespace

// The key is the name as given, not the resolved path. Failures are not cached, so a later call
// tries again. The cache owns the result: a caller that keeps it across purgeCachedData() needs
// its own RefPtr.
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

BMFontConfiguration* BMFontConfiguration::parse(const std::string& contents, const std::string& fntFile) {
    RefPtr<BMFontConfiguration> config(new BMFontConfiguration());
    config->_fileName = fntFile;
    // The three-byte UTF-8 mark is stepped over, as are leading blanks, so that the first real
    // character tells XML from text. "BMF" at the very start is tested before either.
    size_t first = contents.find_first_not_of(" \t\r\n", contents.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    bool xml = first != std::string::npos && contents[first] == '<';
    std::string problem = contents.compare(0, 3, "BMF") == 0 ? config->readBinary(contents)
                          : xml                             ? config->readXml(contents)
                                                            : config->readText(contents);
    // finish() runs only after a clean read, so the first problem found is the one logged.
    if (problem.empty()) problem = config->finish(fntFile);
    if (!problem.empty()) {
        log("BMFontConfiguration: font file '%s' refused: %s", fntFile.c_str(), problem.c_str());
        return nullptr;
    }
    // A direct call of parse() replaces an entry of the same name; a refused font leaves the old
    // one in place.
    cache()[fntFile] = config;
    return config.get();
}

std::string BMFontConfiguration::readText(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    size_t lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Lines are counted from 1, blank ones included, so the number matches a text editor's.
        if (!takeLine(tokenize(line))) return "line " + std::to_string(lineNumber) + " is malformed";
    }
    return "";
}

// <font><common …/><pages><page …/></pages><chars><char …/></chars><kernings><kerning …/></kernings></font>
std::string BMFontConfiguration::readXml(const std::string& text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return std::string("not well-formed XML (") + parsed.description() + ")";
    pugi::xml_node font = document.child("font");
    if (!font) return "the XML has no <font> element";
    // Attributes become the same string pairs that tokenize() makes, so the checks in takeLine()
    // hold for XML too.
    auto take = [this](const pugi::xml_node& element) {
        BMFontLine line{element.name(), {}};
        for (const pugi::xml_attribute& a : element.attributes()) line.values[a.name()] = a.value();
        return takeLine(line);
    };
    // A missing <common> is no error here: finish() refuses the font for it.
    if (pugi::xml_node common = font.child("common"); common && !take(common)) return "<common> is malformed";
    // takeLine() goes by the element's name, not by its group. Comments and stray text between
    // elements are passed over.
    for (const char* group : {"pages", "chars", "kernings"})
        for (const pugi::xml_node& element : font.child(group).children())
            if (element.type() == pugi::node_element && !take(element))
                return "<" + std::string(element.name()) + "> at offset " + std::to_string(element.offset_debug()) +
                       " is malformed";
    return "";
}

// "BMF", version 3, then blocks of a type byte, a 32-bit size and that many bytes: 1 info
// (skipped), 2 common, 3 page names, 4 characters (20 bytes each), 5 kerning pairs (10 each).
std::string BMFontConfiguration::readBinary(const std::string& bytes) {
    // The fourth byte is the version. A file too short to have one is reported as version 0.
    if (bytes.size() < 4 || uint8_t(bytes[3]) != 3)
        return "binary version " + std::to_string(bytes.size() < 4 ? 0 : int(uint8_t(bytes[3]))) +
               " is not supported (3)";
    size_t at = 4;
    while (at < bytes.size()) {
        ByteReader header(bytes, at, bytes.size());
        uint32_t type = header.unsignedField(1), size = header.unsignedField(4);
        // The overrun test must come first: it proves that the 5 header bytes are there, without
        // which the subtraction could wrap.
        if (header.overrun() || size > bytes.size() - at - 5)
            return "block " + std::to_string(type) + " at byte " + std::to_string(at) + " is cut short";
        ByteReader r(bytes, at + 5, at + 5 + size);
        // The next block is found from the stated size alone, whatever the reader below uses of
        // this one. Blocks of other types are thereby skipped.
        at += 5 + size;
        auto field = [](uint32_t value) { return std::to_string(value); };
        std::vector<BMFontLine> lines;
        if (type == 2) {
            // The fields must be read in the order of the file, hence the separate reads before
            // the line is put together.
            uint32_t lineHeight = r.unsignedField(2), base = r.unsignedField(2);
            r.skip(4);  // scaleW, scaleH
            lines.push_back({"common", {{"lineHeight", field(lineHeight)}, {"base", field(base)},
                                        {"pages", field(r.unsignedField(2))}}});
        }
        // The binary form gives page names without ids, so they are numbered from 0 in the order
        // they come.
        for (uint32_t id = 0; type == 3 && !r.atEnd(); ++id) lines.push_back({"page", {{"id", field(id)}, {"file", r.text()}}});
        // Each round takes 4 + 4 × 2 + 3 × 2 + 1 + 1 = 20 bytes. A block whose size is no multiple
        // of 20 overruns in its last round.
        while (type == 4 && !r.atEnd()) {
            BMFontLine line{"char", {}};
            uint32_t id = r.unsignedField(4);
            line.values["id"] = id == kBinaryInvalidCharacterId ? std::to_string(kInvalidCharacterId) : field(id);
            for (const char* key : {"x", "y", "width", "height"}) line.values[key] = field(r.unsignedField(2));
            for (const char* key : {"xoffset", "yoffset", "xadvance"}) line.values[key] = std::to_string(r.signed16());
            line.values["page"] = field(r.unsignedField(1));
            r.skip(1);  // channel
            lines.push_back(line);
        }
        while (type == 5 && !r.atEnd()) {
            uint32_t first = r.unsignedField(4), second = r.unsignedField(4);
            lines.push_back({"kerning", {{"first", field(first)}, {"second", field(second)},
                                         {"amount", std::to_string(r.signed16())}}});
        }
        // Tested before any line is taken, so a record filled with zeros by an overrun does not
        // reach the glyphs or kernings.
        if (r.overrun()) return "block " + std::to_string(type) + " is cut short";
        for (const BMFontLine& line : lines)
            if (!takeLine(line)) return "block " + std::to_string(type) + " is malformed";
    }
    return "";
}

// Stores one line, or returns false when a needed value is missing or out of range. Unknown tags
// such as "info" are accepted and ignored, so extra lines do not refuse a font.
bool BMFontConfiguration::takeLine(const BMFontLine& line) {
    if (line.tag == "common") {
        auto lineHeight = number(line, "lineHeight");
        auto base = number(line, "base");
        auto pages = number(line, "pages");
        if (!lineHeight || !base) return false;
        _lineHeight = float(*lineHeight);
        _base = float(*base);
        // A font that does not state its page count has one page.
        _pages = pages ? *pages : 1;
        _hasCommon = true;
    } else if (line.tag == "page") {
        auto id = number(line, "id");
        auto file = line.values.find("file");
        // Only the fixed limit is tested here, as the font's own page count may not be read yet.
        // finish() compares against that.
        if (!id || *id < 0 || *id >= kMaxPages || file == line.values.end() || file->second.empty()) return false;
        _pageFiles[*id] = file->second;
    } else if (line.tag == "char") {
        auto id = number(line, "id"), x = number(line, "x"), y = number(line, "y");
        auto w = number(line, "width"), h = number(line, "height");
        auto xOffset = number(line, "xoffset"), yOffset = number(line, "yoffset"),
             xAdvance = number(line, "xadvance");
        auto page = number(line, "page");
        if (!id || !x || !y || !w || !h || !xOffset || !yOffset || !xAdvance || *id < kInvalidCharacterId ||
            *w < 0 || *h < 0)
            return false;
        if (page && (*page < 0 || *page >= kMaxPages)) return false;
        // A character without a page is on page 0.
        BMFontGlyph glyph{Rect(float(*x), float(*y), float(*w), float(*h)), page ? int(*page) : 0, float(*xOffset),
                          float(*yOffset), float(*xAdvance)};
        if (*id == kInvalidCharacterId)
            _invalidCharacterGlyph = glyph;
        else
            _glyphs[char32_t(*id)] = glyph;
    } else if (line.tag == "kerning") {
        auto first = number(line, "first"), second = number(line, "second"), amount = number(line, "amount");
        if (!first || !second || !amount) return false;
        // The key is the ordered pair, and a pair listed again takes the later amount.
        _kernings[{char32_t(*first), char32_t(*second)}] = float(*amount);
    }
    return true;
}

std::string BMFontConfiguration::finish(const std::string& fntFile) {
    if (!_hasCommon || _lineHeight <= 0) return "it needs a common line with a line height";
    // Checked before the loop, so the loop's length is bounded by kMaxPages.
    if (_pages < 1 || _pages > kMaxPages)
        return "it has " + std::to_string(_pages) + " pages (1 to " + std::to_string(kMaxPages) + ")";
    for (long id = 0; id < _pages; ++id) {
        // Each page from 0 up needs a file, so a page's index in _pageNames equals its id. Files
        // for ids beyond the count are ignored.
        auto file = _pageFiles.find(id);
        if (file == _pageFiles.end()) return "page " + std::to_string(id) + " has no file";
        // Page files are named relative to the font file's folder and must stay inside the pack.
        auto page = PackagedName::inside(PackagedName::folderOf(fntFile), file->second);
        if (!page) return "page " + std::to_string(id) + " names '" + file->second + "', outside the pack";
        _pageNames.push_back(*page);
    }
    // Pages count from 0: in a font of 2 pages, a glyph on page 2 is refused. This keeps each
    // glyph's page a valid index into _pageNames.
    for (const auto& [codePoint, glyph] : _glyphs)
        if (glyph.page >= _pages)
            return "character " + std::to_string(unsigned(codePoint)) + " is on page " + std::to_string(glyph.page) +
                   " of " + std::to_string(_pages);
    if (_invalidCharacterGlyph && _invalidCharacterGlyph->page >= _pages)
        return "character -1 is on page " + std::to_string(_invalidCharacterGlyph->page) + " of " +
               std::to_string(_pages);
    return "";
}

// Configurations still held through a RefPtr elsewhere live on; the next create() reads the file
// again.
void BMFontConfiguration::purgeCachedData() {
    cache().clear();
}

const BMFontGlyph* BMFontConfiguration::getGlyph(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

// The order of the pair counts, and an unlisted pair has no kerning. The early return saves a
// lookup in fonts without any pairs.
float BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    if (_kernings.empty()) return 0;
    auto it = _kernings.find({first, second});
    return it == _kernings.end() ? 0 : it->second;
}

const BMFontGlyph* BMFontConfiguration::getReplacementGlyph() const {
    if (_invalidCharacterGlyph) return &*_invalidCharacterGlyph;
    if (const BMFontGlyph* question = getGlyph(U'?')) return question;
    return getGlyph(U'？');
}

// True only the first time a code point is passed to this configuration, so a caller can report
// each missing character once.
bool BMFontConfiguration::takeMissingCharacterReport(char32_t codePoint) {
    return _reportedMissing.insert(codePoint).second;
}

}  // namespace eng
