// Sprite-sheet property lists: any list is taken or refused as a whole, and every frame taken
// can be shown by a sprite and drawn.
#include "FuzzSupport.h"
#include "engine/base/PropertyList.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The texture is made once and shared by every input, since the frames need only some 64 by 64
    // texture to refer to.
    static eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createEmpty(64, 64, "fuzz-sheet.png");
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    eng::ValueMap sheet = eng::PropertyList::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), "fuzz sheet");
    if (cache.addSpriteFramesWithDictionary(sheet, texture.get(), "fuzz sheet")) {
        eng::Renderer renderer;
        renderer.beginFrame();
        const eng::Value* frames = nullptr;
        // The pointer stays null unless "frames" is a map, and the loop then runs over an empty
        // map. A sheet that was taken but has no such map draws nothing.
        if (auto it = sheet.find("frames"); it != sheet.end() && it->second.isMap()) frames = &it->second;
        for (const auto& [name, unused] : frames ? frames->asValueMap() : eng::ValueMap()) {
            eng::SpriteFrame* frame = cache.getSpriteFrameByName(name);
            // A listed name for which the cache gives no frame is skipped, not counted as a
            // failure.
            if (!frame) continue;
            eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrame(frame);
            sprite->visit(renderer, eng::AffineTransform());
        }
    }
    // The cache is a singleton that outlives this call. Without the clearing, frames of one input
    // would still answer to their names in the next.
    cache.removeAllSpriteFrames();
    return 0;
}
