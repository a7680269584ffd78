// Particle property lists (XML or binary), with a texture file in the asset pack or embedded
// (base64 of gzip'd PNG): any list gives a system (empty when unusable) that runs for half a
// second and draws. Texture names are taken from the pack, where the pack's particle pictures lie.
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/PackagedName.h"
#include "engine/base/PropertyList.h"
#include "engine/draw/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr size_t kLargeSystem = 5000;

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
        // Half a second in ten steps, drawn after the first and the last. A system of more than a
        // few thousand particles (up to 100 000, each step moving and re-emitting all of them)
        // runs two steps, so that the fuzzer spends its time on the many other shapes of file.
        const int steps = system->getTotalParticles() > kLargeSystem ? 2 : 10;
        eng::Renderer renderer;
        for (int step = 0; step < steps; ++step) {
            system->update(0.5f / float(steps));
            if (step != 0 && step != steps - 1) continue;
            renderer.beginFrame();
            system->visit(renderer, eng::AffineTransform());
        }
    }
    // Embedded pictures are kept under names the input chose: dropped with the system.
    eng::TextureCache::getInstance().removeUnusedTextures();
    return 0;
}
