/*
 * Turns sprite-sheet property lists into named SpriteFrame objects and hands them out by name. A
 * sheet passes through two stages: readSheet parses the list and settles the texture's name, then
 * installSheet gets the texture and lets addFrames check and register the frames. A direct load
 * runs both at once; a background load parks the read sheet in _loadingSheets while its picture
 * loads, and installBackgroundSheets, a direct load of the same sheet or a failed name lookup
 * finishes it. The frame map, the names recorded per sheet and the set of loaded sheets have to
 * change together, which is why frames are registered only after the whole sheet has parsed.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedName.h"
#include "engine/base/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The numbers of a text such as "{{1,2},{3,4}}" or "{5,6}"; nullopt when the count differs, a
// number is not finite or something other than numbers, braces, commas and spaces appears.
std::optional<std::vector<float>> parseNumbers(const std::string& text, size_t expected) {
    // Braces, commas and spaces only separate, so "{{1,2},{3,4}}" yields 1, 2, 3, 4 and the count
    // is the one check on the shape.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // When strtof reads nothing it leaves end at p; without this test the loop would never
        // advance. A number too large for a float comes back infinite and is refused as well.
        if (end == p || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
        p = end;
    }
    if (numbers.size() != expected) return std::nullopt;
    return numbers;
}

std::optional<Rect> parseRect(const Value& v) {
    auto n = parseNumbers(v.asString(), 4);
    // A negative width or height refuses the rectangle; a negative origin passes here and is
    // caught later by fitsTexture.
    if (!n || (*n)[2] < 0 || (*n)[3] < 0) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Vec2> parsePoint(const Value& v) {
    auto n = parseNumbers(v.asString(), 2);
    if (!n) return std::nullopt;
    return Vec2((*n)[0], (*n)[1]);
}

std::optional<Size> parseSize(const Value& v) {
    auto n = parseNumbers(v.asString(), 2);
    if (!n || (*n)[0] < 0 || (*n)[1] < 0) return std::nullopt;
    return Size((*n)[0], (*n)[1]);
}

// A missing key gives one shared empty Value, so lookups can be chained and callers can tell an
// absent key from a malformed one. The reference otherwise points into the map and must not
// outlive it.
const Value& entry(const ValueMap& map, const char* key) {
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// One frame read from the sheet but not yet registered; its measures are in pixels, as SpriteFrame
// stores them.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// A number of a format-0 frame (<real>, <integer> or text); nullopt when missing or not finite.
std::optional<float> parseNumber(const Value& v) {
    const std::string& text = v.asString();
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // An empty text needs its own test, because strtof then stops at the terminator just as it
    // does after a good number. "12px" stops at the p and is refused.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Format 0 keys: "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
// "originalHeight" as numbers, never rotated. Old packers wrote the original size negative.
std::optional<ParsedFrame> parseFrame0(const std::string& name, const ValueMap& d) {
    auto x = parseNumber(entry(d, "x")), y = parseNumber(entry(d, "y"));
    auto w = parseNumber(entry(d, "width")), h = parseNumber(entry(d, "height"));
    if (!x || !y || !w || !h || *w < 0 || *h < 0) return std::nullopt;
    // The fallback stands in for an absent key only; a key that is present but unreadable still
    // refuses the frame.
    auto number = [&d](const char* key, float fallback) -> std::optional<float> {
        const Value& v = entry(d, key);
        return v.isNull() ? std::optional<float>(fallback) : parseNumber(v);
    };
    auto offsetX = number("offsetX", 0), offsetY = number("offsetY", 0);
    auto originalW = number("originalWidth", *w), originalH = number("originalHeight", *h);
    if (!offsetX || !offsetY || !originalW || !originalH) return std::nullopt;
    // An original width of -64 becomes 64; with the key absent, the frame's own width is used and
    // the frame counts as untrimmed.
    return ParsedFrame{name,  Rect(*x, *y, *w, *h), false, Vec2(*offsetX, *offsetY),
                       Size(std::abs(*originalW), std::abs(*originalH)), {}};
}

// A format-3 frame's "spriteSize" is its upright size. Some packers write a rotated frame's
// "textureRect" in the stored (turned) orientation, others upright: a rectangle that is the
// turned "spriteSize" takes the upright size. Any other "spriteSize" leaves the rectangle as it
// is, as sheets were read before the key was.
void takeUprightSpriteSize(Rect& rect, const Value& spriteSizeValue, bool rotated) {
    auto spriteSize = spriteSizeValue.isNull() ? std::nullopt : parseSize(spriteSizeValue);
    // For a rotated frame with a textureRect of 20 × 50 and a spriteSize of {50,20}, the turned
    // rectangle equals the spriteSize, so the rectangle becomes 50 × 20. A rectangle already
    // written as 50 × 20 does not match and stays.
    if (rotated && spriteSize && *spriteSize == Size(rect.size.height, rect.size.width)) rect.size = *spriteSize;
}

// Keys of one frame: format 1 and 2 ("frame", "offset", "sourceSize", and in format 2
// "rotated") or format 3 ("textureRect", "spriteOffset", "textureRotated",
// "spriteSourceSize", "aliases").
std::optional<ParsedFrame> parseFrame(const std::string& name, const ValueMap& d, int format) {
    if (format == 0) return parseFrame0(name, d);
    bool v3 = format == 3;
    auto rect = parseRect(entry(d, v3 ? "textureRect" : "frame"));
    const Value& offsetValue = entry(d, v3 ? "spriteOffset" : "offset");
    auto offset = offsetValue.isNull() ? std::optional<Vec2>(Vec2()) : parsePoint(offsetValue);
    const Value& sizeValue = entry(d, v3 ? "spriteSourceSize" : "sourceSize");
    if (!rect || !offset) return std::nullopt;
    // The rectangle is the fallback for the untrimmed size, so it must have been checked before
    // this line.
    auto size = sizeValue.isNull() ? std::optional<Size>(rect->size) : parseSize(sizeValue);
    if (!size) return std::nullopt;
    // Format 1 knows no rotation, so a "rotated" key in such a sheet is ignored.
    bool rotated = format != 1 && entry(d, v3 ? "textureRotated" : "rotated").asBool();
    // Has to come before the frame is built, which copies the rectangle.
    if (v3) takeUprightSpriteSize(*rect, entry(d, "spriteSize"), rotated);
    ParsedFrame frame{name, *rect, rotated, *offset, *size, {}};
    for (const Value& alias : entry(d, "aliases").asValueVector()) frame.aliases.push_back(alias.asString());
    return frame;
}

// The metadata's format; a sheet without metadata is told by the keys of its first frame
// (format 0 when it has "x").
int formatOf(const ValueMap& sheet) {
    const Value& metadata = entry(sheet, "metadata");
    if (metadata.isMap()) return entry(metadata.asValueMap(), "format").asInt();
    const ValueMap& frames = entry(sheet, "frames").asValueMap();
    // Format 0 is harmless here: an empty sheet has nothing to parse, and a first frame that is
    // not a map makes addFrames refuse the sheet.
    if (frames.empty() || !frames.begin()->second.isMap()) return 0;
    const ValueMap& first = frames.begin()->second.asValueMap();
    if (first.count("textureRect")) return 3;
    return first.count("frame") ? 2 : 0;
}

bool fitsTexture(const ParsedFrame& f, const Texture2D& texture) {
    // A rotated frame lies turned in the texture, so its sides swap: 50 × 20 at x 100, y 0 needs a
    // texture at least 120 wide and 50 high.
    float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    return f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && f.rect.origin.x + w <= texture.getPixelsWide() &&
           f.rect.origin.y + h <= texture.getPixelsHigh();
}

// "ui/menu.plist" becomes "ui/menu.png"; a name without a dot just gets the extension added.
std::string withPngExtension(const std::string& name) {
    size_t dot = name.find_last_of('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, &textureFile);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile) {
    if (isSheetLoaded(plist)) return true;
    auto loading = std::find_if(_loadingSheets.begin(), _loadingSheets.end(),
                                [&](const ReadSheet& read) { return read.plist == plist; });
    if (loading != _loadingSheets.end()) {
        // Moved out and erased before installing, so the list never keeps a sheet that was already
        // tried; after a failure, the next call reads the file afresh.
        ReadSheet read = std::move(*loading);
        _loadingSheets.erase(loading);
        return installSheet(read);
    }
    std::optional<ReadSheet> read = readSheet(plist, textureFile);
    return read && installSheet(*read);
}

// Reads without touching the cache's state. The texture name comes from the caller if given, else
// from the sheet's metadata, else from the sheet's own name with ".png".
std::optional<SpriteFrameCache::ReadSheet> SpriteFrameCache::readSheet(const std::string& plist,
                                                                     const std::string* textureFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        log("SpriteFrameCache: sprite sheet '%s' not found", plist.c_str());
        return std::nullopt;
    }
    PropertyList::ReadStatus status;
    ValueMap sheet = PropertyList::readDictionary(path, status);
    if (status != PropertyList::ReadStatus::Ok) return std::nullopt;
    if (!entry(sheet, "frames").isMap()) {
        log("SpriteFrameCache: sprite sheet '%s' refused: no frames", plist.c_str());
        return std::nullopt;
    }

    std::string textureName;
    if (textureFile) {
        textureName = *textureFile;
    } else if (const std::string& named = entry(entry(sheet, "metadata").asValueMap(), "textureFileName").asString();
               named.empty()) {
        textureName = withPngExtension(plist);
    } else {
        // A name written in the sheet is relative to the sheet's folder, not to the root of the
        // pack.
        auto inside = PackagedName::inside(PackagedName::folderOf(plist), named);
        if (!inside) {
            log("SpriteFrameCache: sprite sheet '%s' refused: its texture '%s' lies outside the pack", plist.c_str(),
                named.c_str());
            return std::nullopt;
        }
        textureName = *inside;
    }
    return ReadSheet{plist, std::move(sheet), std::move(textureName)};
}

bool SpriteFrameCache::installSheet(const ReadSheet& read) {
    Texture2D* texture = TextureCache::getInstance().addImage(read.textureName);
    if (!texture) {
        log("SpriteFrameCache: sprite sheet '%s' refused: its texture '%s' is missing", read.plist.c_str(),
            read.textureName.c_str());
        return false;
    }
    // Nothing is recorded unless every frame was accepted. The names kept here, aliases included,
    // are what removeSpriteFramesFromFile later erases.
    auto names = addFrames(read.sheet, texture, read.plist);
    if (!names) return false;
    _framesOfSheet[read.plist].insert(names->begin(), names->end());
    _loadedSheets.insert(read.plist);
    return true;
}

// The property list is read at once, and only the picture is left to the background. True means
// loaded or queued: a missing picture shows up only when the sheet is installed.
bool SpriteFrameCache::addSpriteFramesInBackground(const std::string& plist) {
    if (isSheetLoaded(plist)) return true;
    for (const ReadSheet& loading : _loadingSheets)
        if (loading.plist == plist) return true;
    std::optional<ReadSheet> read = readSheet(plist, nullptr);
    if (!read) return false;
    TextureCache::getInstance().addImageInBackground(read->textureName);
    _loadingSheets.push_back(std::move(*read));
    return true;
}

bool SpriteFrameCache::installBackgroundSheets(bool wait) {
    // Ready sheets leave the list before any is installed, so one that fails is dropped rather
    // than retried. The result therefore says that nothing is pending, not that every sheet
    // succeeded.
    std::vector<ReadSheet> ready;
    for (auto it = _loadingSheets.begin(); it != _loadingSheets.end();) {
        if (wait || TextureCache::getInstance().isImageReady(it->textureName)) {
            ready.push_back(std::move(*it));
            it = _loadingSheets.erase(it);
        } else {
            ++it;
        }
    }
    for (const ReadSheet& read : ready) installSheet(read);
    return _loadingSheets.empty();
}

// The names are not recorded under a sheet, so these frames go away by name or with
// removeAllSpriteFrames, not through removeSpriteFramesFromFile.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                                     const std::string& nameForLog) {
    return addFrames(sheet, texture, nameForLog).has_value();
}

std::optional<std::vector<std::string>> SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture,
                                                                    const std::string& nameForLog) {
    const Value& framesValue = entry(sheet, "frames");
    if (!framesValue.isMap() || !texture) {
        log("SpriteFrameCache: sprite sheet '%s' refused: no frames", nameForLog.c_str());
        return std::nullopt;
    }
    int format = formatOf(sheet);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sprite sheet '%s' refused: format %d is not supported (0 to 3)",
            nameForLog.c_str(), format);
        return std::nullopt;
    }
    // All frames are parsed and checked before the first is registered, so a malformed one refuses
    // the sheet and leaves the cache as it was.
    std::vector<ParsedFrame> parsed;
    for (const auto& [name, value] : framesValue.asValueMap()) {
        auto frame = value.isMap() ? parseFrame(name, value.asValueMap(), format) : std::nullopt;
        if (!frame || !fitsTexture(*frame, *texture)) {
            log("SpriteFrameCache: sprite sheet '%s' refused: frame '%s' is malformed", nameForLog.c_str(),
                name.c_str());
            return std::nullopt;
        }
        parsed.push_back(*frame);
    }
    std::vector<std::string> names;
    for (const ParsedFrame& f : parsed) {
        RefPtr<SpriteFrame> frame =
            SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.originalSize);
        addSpriteFrame(frame, f.name);
        names.push_back(f.name);
        for (const std::string& alias : f.aliases) {
            // Stored directly rather than through addSpriteFrame, which would rename the shared
            // frame: getName still gives the main name when it is found by an alias.
            _frames[alias] = frame;
            names.push_back(alias);
        }
    }
    return names;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The name is written into the frame itself, so adding one frame under a second name changes
    // what getName answers. A frame already stored under the name is replaced.
    frame->setName(name);
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second.get();
    if (_loadingSheets.empty()) return nullptr;
    // Asked for before a sheet loading in the background is in: the lookup waits for it (the
    // cache is one per process; finishing its loads is what any caller would need).
    const_cast<SpriteFrameCache*>(this)->installBackgroundSheets(true);
    // Searched again because the installs may have added the name and can invalidate the earlier
    // iterator. The pointer is borrowed: a caller that must outlast a removal keeps its own
    // RefPtr.
    it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Drops this one name; aliases of the frame and the records of its sheet stay.
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    // A sheet still waiting for its picture has no recorded names, so it is cancelled before the
    // early return below.
    std::erase_if(_loadingSheets, [&](const ReadSheet& read) { return read.plist == plist; });
    auto it = _framesOfSheet.find(plist);
    if (it == _framesOfSheet.end()) return;
    // Only the cache's references go; a sprite that shows one of these frames holds its own and
    // keeps it alive.
    for (const std::string& name : it->second) _frames.erase(name);
    _framesOfSheet.erase(it);
    _loadedSheets.erase(plist);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    // Pending sheets go too, or a later installBackgroundSheets would bring their frames back.
    _loadingSheets.clear();
    _frames.clear();
    _framesOfSheet.clear();
    _loadedSheets.clear();
}

}  // namespace eng
