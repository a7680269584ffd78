// Sprite-sheet property lists (XML or binary): any list is taken or refused as a whole, and every
// frame taken can be shown by a sprite and drawn. The texture has the size the sheet's metadata
// gives (each side rounded up to a power of two, at most 4096), so that real sheets are taken;
// without one it is 64 × 64.
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "FuzzSupport.h"
#include "engine/base/PropertyList.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

constexpr int kDefaultSide = 64;
constexpr int kLargestSide = 4096;
constexpr size_t kTexturesKept = 6;

int roundedSide(long side) {
    int rounded = 1;
    while (rounded < side && rounded < kLargestSide) rounded *= 2;
    return rounded;
}

// The metadata's "size" as "{width,height}".
std::pair<int, int> sideLengths(const eng::ValueMap& sheet) {
    auto metadata = sheet.find("metadata");
    if (metadata == sheet.end()) return {kDefaultSide, kDefaultSide};
    const eng::ValueMap& fields = metadata->second.asValueMap();
    auto size = fields.find("size");
    long width = 0, height = 0;
    if (size == fields.end() || std::sscanf(size->second.asString().c_str(), "{%ld,%ld}", &width, &height) != 2 ||
        width <= 0 || height <= 0)
        return {kDefaultSide, kDefaultSide};
    return {roundedSide(width), roundedSide(height)};
}

eng::Texture2D* textureFor(const eng::ValueMap& sheet) {
    static std::map<std::pair<int, int>, eng::RefPtr<eng::Texture2D>> textures;
    std::pair<int, int> sides = sideLengths(sheet);
    auto found = textures.find(sides);
    if (found != textures.end()) return found->second.get();
    if (textures.size() >= kTexturesKept) textures.clear();
    eng::RefPtr<eng::Texture2D>& texture = textures[sides];
    texture = eng::Texture2D::createEmpty(sides.first, sides.second, "fuzz-sheet.png");
    return texture.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    eng::ValueMap sheet = eng::PropertyList::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), "fuzz sheet");
    if (cache.addSpriteFramesWithDictionary(sheet, textureFor(sheet), "fuzz sheet")) {
        eng::Renderer renderer;
        renderer.beginFrame();
        const eng::Value* frames = nullptr;
        if (auto it = sheet.find("frames"); it != sheet.end() && it->second.isMap()) frames = &it->second;
        for (const auto& [name, unused] : frames ? frames->asValueMap() : eng::ValueMap()) {
            eng::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            if (!frame) fuzz::fail("sprite_sheet", "frame '" + name + "' of a sheet taken is missing");
            eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrame(frame);
            sprite->visit(renderer, eng::AffineTransform());
        }
    }
    cache.removeAllSpriteFrames();
    return 0;
}
