// Particle property lists (XML or binary), with a texture file in the asset pack or embedded
// (base64 of gzip'd PNG): any list gives a system (empty when unusable) that runs and draws for
// half a second. Texture names are taken from the pack, where the pack's particle pictures lie.
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/PackagedName.h"
#include "engine/base/PropertyList.h"
#include "engine/draw/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

namespace {

std::string packFolder() {
    std::string folder = fuzz::resourceFolder();
    return folder.back() == '/' ? folder : folder + "/";
}

// The pictures the pack's particle files name, decoded once and kept across inputs.
void keepPackPictures() {
    static const std::vector<eng::RefPtr<eng::Texture2D>> kept = [] {
        std::vector<eng::RefPtr<eng::Texture2D>> pictures;
        for (const char* name : {"particle_explosion.png", "particle_broken.png", "particle_light.png"})
            pictures.emplace_back(eng::TextureCache::getInstance().addImage(*eng::PackagedName::inside(packFolder(), name)));
        return pictures;
    }();
    (void)kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    keepPackPictures();
    eng::ValueMap list = eng::PropertyList::parseDictionary(std::string(reinterpret_cast<const char*>(data), size), "fuzz particles");
    {
        eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::createWithDictionary(list, "fuzz particles", packFolder());
        eng::Renderer renderer;
        for (int frame = 0; frame < 30; ++frame) {
            system->update(1.0f / 60);
            renderer.beginFrame();
            system->visit(renderer, eng::AffineTransform());
        }
    }
    // Embedded pictures are kept under names the input chose: dropped with the system.
    eng::TextureCache::getInstance().removeUnusedTextures();
    return 0;
}
