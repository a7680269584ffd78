// Animation property lists (format 1 and 2): any list adds animations or none, and every
// animation added plays to its end on a sprite.
#include "FuzzSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

// Frames the lists can name: the ikemen's sheet of the asset pack, as the game has it loaded.
void addKnownFrames() {
    static const bool loaded = [] {
        eng::FileUtils::getInstance().setResourceRoot(fuzz::resourceFolder());
        return eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Char_CharSheet.plist");
    }();
    (void)loaded;
}

void play(eng::Animation* animation) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create();
    eng::RefPtr<eng::Animate> animate = eng::Animate::create(animation);
    animate->startWithTarget(sprite.get());
    for (int frame = 0; frame < 120 && !animate->isDone(); ++frame) animate->step(1.0f / 60);
    animate->stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    addKnownFrames();
    eng::ValueMap list = eng::PropertyList::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), "fuzz animations");
    eng::AnimationCache& cache = eng::AnimationCache::getInstance();
    if (cache.addAnimationsWithDictionary(list, "fuzz animations")) {
        if (auto it = list.find("animations"); it != list.end() && it->second.isMap()) {
            for (const auto& [name, unused] : it->second.asValueMap())
                if (eng::Animation* animation = cache.getAnimation(name)) play(animation);
        }
    }
    cache.removeAllAnimations();
    return 0;
}
