// Particle property lists, with a texture file beside them or embedded (base64 of gzip'd PNG):
// any list gives a system (empty when unusable) that runs and draws for half a second.
#include "FuzzSupport.h"
#include "engine/base/PropertyList.h"
#include "engine/draw/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::ScratchFolder folder("particle");
    eng::ValueMap list = eng::PropertyList::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), "fuzz particles");
    eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDictionary(list, "fuzz particles", folder.path());
    eng::Renderer renderer;
    for (int frame = 0; frame < 30; ++frame) {
        system->update(1.0f / 60);
        renderer.beginFrame();
        system->visit(renderer, eng::AffineTransform());
    }
    eng::TextureCache::getInstance().removeAllTextures();
    return 0;
}
