// Packed textures (PVR version 2 and 3, bare, gzip or CCZ): any bytes give a picture or none; a
// picture has the size its header states, and the pixels of an uncompressed RGBA 8888 file are
// its bytes, row by row.
#include <SDL2/SDL.h>

#include <cstring>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/PvrImage.h"

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t le32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint32_t be32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// What the file's own header says, read here apart from the decoder.
struct Stated {
    uint32_t width = 0, height = 0;
    // Where the pixels start when they are plain RGBA bytes, top row first; nullopt otherwise.
    std::optional<size_t> plainRgbaAt;
};

// The PVR inside a gzip or CCZ wrapper, or the bytes as they are.
std::optional<Bytes> unwrapped(const Bytes& bytes) {
    if (bytes.size() >= 16 && std::memcmp(bytes.data(), "CCZ!", 4) == 0)
        return eng::EmbeddedImage::inflate({bytes.begin() + 16, bytes.end()}, be32(bytes, 12));
    if (bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b) return eng::EmbeddedImage::inflate(bytes);
    return bytes;
}

std::optional<Stated> stated(const Bytes& pvr) {
    if (pvr.size() < 52) return std::nullopt;
    Stated s;
    if (le32(pvr, 0) == 0x03525650) {
        s.height = le32(pvr, 24), s.width = le32(pvr, 28);
        bool rgba8888 = le32(pvr, 8) == 0x61626772 && le32(pvr, 12) == 0x08080808;
        bool premultiplied = (le32(pvr, 4) & 0x02) != 0;
        if (rgba8888 && !premultiplied) s.plainRgbaAt = 52 + size_t(le32(pvr, 48));
        return s;
    }
    if (std::memcmp(&pvr[44], "PVR!", 4) == 0) {
        s.height = le32(pvr, 4), s.width = le32(pvr, 8);
        uint32_t flags = le32(pvr, 16);
        if ((flags & 0xFF) == 0x12 && (flags & 0x10000) == 0) s.plainRgbaAt = 52;
        return s;
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes bytes(data, data + size);
    if (!eng::PvrImage::isPacked(bytes)) return 0;
    SDL_Surface* surface = eng::PvrImage::decode(bytes, "fuzz.pvr");
    if (!surface) return 0;
    std::optional<Bytes> pvr = unwrapped(bytes);
    std::optional<Stated> header = pvr ? stated(*pvr) : std::nullopt;
    if (!header) fuzz::fail("pvr", "a picture from a file whose header cannot be read");
    if (uint32_t(surface->w) != header->width || uint32_t(surface->h) != header->height)
        fuzz::fail("pvr", "the picture's size is not the header's");
    if (header->plainRgbaAt) {
        size_t rowBytes = size_t(surface->w) * 4;
        if (*header->plainRgbaAt + rowBytes * size_t(surface->h) > pvr->size())
            fuzz::fail("pvr", "a picture of more pixels than its file holds");
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            if (std::memcmp(row, pvr->data() + *header->plainRgbaAt + size_t(y) * rowBytes, rowBytes) != 0)
                fuzz::fail("pvr", "an uncompressed picture's pixels are not its bytes");
        }
    }
    SDL_FreeSurface(surface);
    return 0;
}
