// Encoded pictures (PNG, JPEG, TIFF) through the texture cache, as a particle file's embedded
// texture reaches it: any bytes give a texture within the size bounds or none, quickly; a texture
// has the size its header states.
#include <SDL2/SDL.h>

#include <vector>

#include "FuzzSupport.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PvrImage.h"
#include "engine/render/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using eng::PictureDecoder;
    std::vector<unsigned char> bytes(data, data + size);
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    const std::string key = "fuzz#textureImageData";
    eng::Texture2D* texture = cache.addImageData(bytes, key);
    std::string refusal;
    std::optional<PictureDecoder::Header> header =
        PictureDecoder::readHeader(bytes, PictureDecoder::Accepted::PngJpegOrTiff, refusal);
    if (texture) {
        int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
        if (width < 1 || height < 1 || width > PictureDecoder::kMaxSide || height > PictureDecoder::kMaxSide ||
            int64_t(width) * height > PictureDecoder::kMaxPixels)
            fuzz::fail("picture", "a texture beyond the size bounds");
        // Packed textures have their own target (pvr); every other texture is an encoded picture.
        if (!eng::PvrImage::isPacked(bytes)) {
            if (!header) fuzz::fail("picture", "a texture from bytes whose header is refused: " + refusal);
            if (header->width != width || header->height != height)
                fuzz::fail("picture", "a texture of another size than its header states");
        }
    }
    // The next input is decoded afresh, not answered from the cache.
    cache.removeTextureForKey(key);
    return 0;
}
