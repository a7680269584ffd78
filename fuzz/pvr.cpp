// Packed textures (PVR version 2 and 3, bare, gzip or CCZ): any bytes give a picture of the size
// the header states or none.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/PvrImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    if (!eng::PvrImage::isPacked(bytes)) return 0;
    SDL_Surface* surface = eng::PvrImage::decode(bytes, "fuzz.pvr");
    if (surface) {
        if (surface->w < 1 || surface->h < 1 || surface->w > eng::PvrImage::kMaxSide ||
            surface->h > eng::PvrImage::kMaxSide)
            std::abort();
        SDL_FreeSurface(surface);
    }
    return 0;
}
