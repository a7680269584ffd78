/*
 * Decodes PVR textures on the CPU into 32-bit RGBA surfaces. decode takes off one CCZ or gzip
 * wrapper, chooses a header reader by the magic bytes and gets back a Picture that says where the
 * pixels start and how they are laid out. It then checks the size and byte count before toSurface
 * runs, because the pixel loops have no bounds checks of their own. Helpers report a refusal as an
 * empty optional with a reason string, which decode turns into one log line.
 */
#include "engine/render/PvrImage.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/render/EmbeddedImage.h"

namespace eng {

namespace {

constexpr uint32_t kVersion3 = 0x03525650;         // "PVR\3" read little-endian
constexpr uint32_t kVersion3Swapped = 0x50565203;  // written big-endian
// Shared by both versions: readVersion2 insists on this length, and readVersion3 counts its
// metadata from here.
constexpr size_t kHeaderSize = 52;
constexpr size_t kCczHeaderSize = 16;

// Does no bounds check, so callers make sure that at + 4 bytes exist. Assembling the value byte by
// byte gives the same result on any host byte order or alignment.
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint32_t be32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

// The magic is compared as unsigned char because plain char may be signed: '\x8b' would then be
// negative and never equal the byte 139.
bool startsWith(const std::vector<unsigned char>& b, const char* magic, size_t size) {
    return b.size() >= size && std::equal(magic, magic + size, b.begin(), [](char m, unsigned char c) {
               return static_cast<unsigned char>(m) == c;
           });
}

// The magic of version 2 sits near the end of its header. Asking for the whole header here lets
// readVersion2 read its fields without further checks.
bool isVersion2(const std::vector<unsigned char>& b) {
    return b.size() >= kHeaderSize && b[44] == 'P' && b[45] == 'V' && b[46] == 'R' && b[47] == '!';
}

// How the pixels of an uncompressed format lie in memory: channels ('r', 'g', 'b', 'a', 'l')
// with their bit widths, in byte order when every channel has 8 bits, else packed in one
// little-endian 16-bit value from the most significant bit down.
struct Layout {
    // The two lists run in parallel: bits[i] is the width of channels[i].
    std::string channels;
    std::vector<int> bits;
    size_t bytesPerPixel() const {
        int total = 0;
        for (int b : bits) total += b;
        return size_t(total / 8);
    }
    bool byteAligned() const {
        return std::all_of(bits.begin(), bits.end(), [](int b) { return b == 8; });
    }
};

// Scales with rounding so that the largest value becomes 255: with 5 bits, 31 gives 255 and 16
// gives (4080 + 15) / 31 = 132. bits must be at least 1, or the division is by zero.
uint8_t widen(uint32_t value, int bits) {
    uint32_t max = (1u << bits) - 1;
    return uint8_t((value * 255 + max / 2) / max);
}

// Checks a layout read from a version-3 header: channels r, g, b, a, l (or i) of 1 to 8 bits,
// 8 bits each or 16 bits in all.
std::optional<Layout> checkedLayout(const std::string& channels, const std::vector<int>& bits) {
    // An empty list would pass byteAligned, since all_of is true for no elements, and give a pixel
    // of zero bytes.
    if (channels.empty()) return std::nullopt;
    int total = 0;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (std::string("rgbali").find(channels[i]) == std::string::npos || bits[i] < 1 || bits[i] > 8)
            return std::nullopt;
        total += bits[i];
    }
    Layout layout{channels, bits};
    // Both letters mean grey, so pixelAt needs to know only one of them.
    std::replace(layout.channels.begin(), layout.channels.end(), 'i', 'l');
    // Mixed widths must fill 16 bits because pixelAt reads exactly two bytes for them: 5, 6, 5
    // passes, while 4, 4, 4 makes 12 and is refused.
    if (layout.byteAligned() || total == 16) return layout;
    return std::nullopt;
}

// The pixel format of a version-2 header (its flags' low byte), or the reason it is refused.
std::optional<Layout> version2Layout(uint32_t format, std::string& reason) {
    switch (format) {
        case 0x10: return Layout{"rgba", {4, 4, 4, 4}};
        case 0x11: return Layout{"rgba", {5, 5, 5, 1}};
        case 0x12: return Layout{"rgba", {8, 8, 8, 8}};
        case 0x13: return Layout{"rgb", {5, 6, 5}};
        case 0x15: return Layout{"rgb", {8, 8, 8}};
        case 0x16: return Layout{"l", {8}};
        case 0x17: return Layout{"la", {8, 8}};
        case 0x1A: return Layout{"bgra", {8, 8, 8, 8}};
        case 0x1B: return Layout{"a", {8}};
        case 0x0C: case 0x18: reason = "GPU-compressed PVRTC 2 bits per pixel"; break;
        case 0x0D: case 0x19: reason = "GPU-compressed PVRTC 4 bits per pixel"; break;
        case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: reason = "GPU-compressed DXT"; break;
        case 0x36: reason = "GPU-compressed ETC1"; break;
        default: reason = "pixel format " + std::to_string(format) + " is not supported"; break;
    }
    return std::nullopt;
}

std::string version3CompressedName(uint32_t format) {
    static const char* names[] = {"PVRTC 2 bits per pixel (RGB)", "PVRTC 2 bits per pixel (RGBA)",
                                  "PVRTC 4 bits per pixel (RGB)", "PVRTC 4 bits per pixel (RGBA)",
                                  "PVRTC-II 2 bits per pixel",    "PVRTC-II 4 bits per pixel",
                                  "ETC1",                         "DXT1",
                                  "DXT2",                         "DXT3",
                                  "DXT4",                         "DXT5"};
    // Codes without a name or range below, such as 12, are reported by number.
    if (format < std::size(names)) return std::string("GPU-compressed ") + names[format];
    if (format >= 22 && format <= 26) return "GPU-compressed ETC2/EAC";
    if (format >= 27 && format <= 54) return "GPU-compressed ASTC";
    return "GPU-compressed format " + std::to_string(format);
}

struct Picture {
    uint32_t width = 0, height = 0;
    Layout layout;
    // Counted from the start of the unwrapped bytes. Both readers keep it within the data, so
    // decode can subtract it from the size without wrapping around.
    size_t dataOffset = 0;
    size_t dataSize = 0;  // bytes the header gives for the pixels
    bool flipped = false;
    bool premultiplied = false;
};

std::optional<Picture> readVersion2(const std::vector<unsigned char>& b, std::string& reason) {
    Picture p;
    uint32_t headerLength = le32(b, 0), flags = le32(b, 16);
    p.height = le32(b, 4), p.width = le32(b, 8);
    if (headerLength != kHeaderSize) {
        reason = "its version-2 header is " + std::to_string(headerLength) + " bytes long, not 52";
        return std::nullopt;
    }
    auto layout = version2Layout(flags & 0xFF, reason);
    if (!layout) return std::nullopt;
    // Twiddled pixels are not stored row after row, which is the order toSurface reads them in.
    if (flags & 0x200) {
        reason = "twiddled pixels are not supported";
        return std::nullopt;
    }
    p.layout = *layout;
    p.flipped = (flags & 0x10000) != 0;
    p.dataOffset = kHeaderSize;
    // Taken from the header unchecked; decode compares it with the bytes really present.
    p.dataSize = le32(b, 20);
    return p;
}

std::optional<Picture> readVersion3(const std::vector<unsigned char>& b, std::string& reason) {
    Picture p;
    uint32_t flags = le32(b, 4), formatLow = le32(b, 8), formatHigh = le32(b, 12), channelType = le32(b, 20);
    p.height = le32(b, 24), p.width = le32(b, 28);
    uint32_t metadataSize = le32(b, 48);
    // The format is 64 bits wide. A zero upper half means the lower half is the number of a
    // compressed format; otherwise the halves hold channel letters and their bit widths.
    if (formatHigh == 0) {
        reason = version3CompressedName(formatLow);
        return std::nullopt;
    }
    std::string channels;
    std::vector<int> bits;
    // The first channel is in the lowest byte, and a zero letter ends the list. Letters 'r', 'g',
    // 'b', 0 with widths 5, 6, 5, 0 give "rgb" and {5, 6, 5}.
    for (int i = 0; i < 4 && ((formatLow >> (8 * i)) & 0xFF); ++i) {
        channels += char((formatLow >> (8 * i)) & 0xFF);
        bits.push_back(int((formatHigh >> (8 * i)) & 0xFF));
    }
    auto layout = checkedLayout(channels, bits);
    if (!layout) {
        reason = "pixel format '" + channels + "' is not supported";
        return std::nullopt;
    }
    // Unsigned channels only (normalised or not, byte, short or int); signed and float are not.
    if (channelType > 10 || channelType % 2 == 1) {
        reason = "channel type " + std::to_string(channelType) + " is not supported (unsigned only)";
        return std::nullopt;
    }
    // Comparing with the remainder avoids a sum that could overflow. decode calls this reader only
    // with at least 52 bytes, so the subtraction cannot go below zero.
    if (metadataSize > b.size() - kHeaderSize) {
        reason = "its metadata runs past the end of the file";
        return std::nullopt;
    }
    p.layout = *layout;
    p.premultiplied = (flags & 0x02) != 0;
    p.dataOffset = kHeaderSize + metadataSize;
    // No pixel size is read from this header, so everything after the metadata counts, smaller
    // mipmap levels included. decode only asks that it be enough for the first picture.
    p.dataSize = b.size() - p.dataOffset;
    return p;
}

Color4B pixelAt(const unsigned char* at, const Layout& layout) {
    uint8_t values[4] = {0, 0, 0, 0};
    if (layout.byteAligned()) {
        for (size_t i = 0; i < layout.channels.size(); ++i) values[i] = at[i];
    } else {
        // Channels are taken from the top bit down. For 5, 6, 5 the shifts are 11, 5 and 0, so
        // 0xF800 gives red 31, widened to 255, with green and blue 0.
        uint32_t packed = uint32_t(at[0]) | uint32_t(at[1]) << 8;
        int shift = 16;
        for (size_t i = 0; i < layout.channels.size(); ++i) {
            shift -= layout.bits[i];
            values[i] = widen((packed >> shift) & ((1u << layout.bits[i]) - 1), layout.bits[i]);
        }
    }
    // Channels the format lacks keep these defaults: opaque alpha, and white when there is only
    // alpha.
    Color4B c{0, 0, 0, 255};
    bool hasColour = layout.channels.find_first_of("rgbl") != std::string::npos;
    if (!hasColour) c = {255, 255, 255, 255};
    for (size_t i = 0; i < layout.channels.size(); ++i) {
        switch (layout.channels[i]) {
            case 'r': c.r = values[i]; break;
            case 'g': c.g = values[i]; break;
            case 'b': c.b = values[i]; break;
            case 'a': c.a = values[i]; break;
            case 'l': c.r = c.g = c.b = values[i]; break;
        }
    }
    return c;
}

// Divides colour by alpha with rounding: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0
// is left alone to avoid dividing by zero, and a colour larger than its alpha is capped at 255.
Color4B unpremultiplied(Color4B c) {
    if (c.a == 0 || c.a == 255) return c;
    auto channel = [&](uint8_t v) { return uint8_t(std::min(255, (v * 255 + c.a / 2) / c.a)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

SDL_Surface* toSurface(const std::vector<unsigned char>& b, const Picture& p) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, int(p.width), int(p.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    size_t bpp = p.layout.bytesPerPixel();
    for (uint32_t y = 0; y < p.height; ++y) {
        // Source rows are packed without padding, while the surface may pad its rows, hence the
        // pitch below. When flipped, output row 0 of a picture 4 high reads stored row 3.
        const unsigned char* row = b.data() + p.dataOffset + size_t(p.flipped ? p.height - 1 - y : y) * p.width * bpp;
        auto* out = static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        for (uint32_t x = 0; x < p.width; ++x) {
            Color4B c = pixelAt(row + size_t(x) * bpp, p.layout);
            if (p.premultiplied) c = unpremultiplied(c);
            // RGBA32 names the byte order in memory, so writing single bytes is right on any host.
            out[4 * x] = c.r, out[4 * x + 1] = c.g, out[4 * x + 2] = c.b, out[4 * x + 3] = c.a;
        }
    }
    return surface;
}

// The PVR bytes inside a wrapper, or the bytes themselves.
std::optional<std::vector<unsigned char>> unwrap(const std::vector<unsigned char>& bytes, std::string& reason) {
    if (startsWith(bytes, "CCZp", 4)) {
        reason = "encrypted CCZ files are not supported";
        return std::nullopt;
    }
    if (startsWith(bytes, "CCZ!", 4)) {
        if (bytes.size() < kCczHeaderSize) {
            reason = "its CCZ header is cut short";
            return std::nullopt;
        }
        // CCZ header numbers are big-endian, unlike those of the PVR header inside.
        uint32_t compression = uint32_t(bytes[4]) << 8 | bytes[5], length = be32(bytes, 12);
        if (compression != 0) {
            reason = "CCZ compression " + std::to_string(compression) + " is not supported (zlib)";
            return std::nullopt;
        }
        if (length > EmbeddedImage::kMaxInflatedBytes) {
            reason = "its CCZ header gives " + std::to_string(length) + " bytes, more than a picture can take";
            return std::nullopt;
        }
        // The output must match the stated length exactly; a shorter result counts as damage too.
        auto inflated = EmbeddedImage::inflate({bytes.begin() + kCczHeaderSize, bytes.end()}, length);
        if (!inflated || inflated->size() != length) {
            reason = "its zlib stream is damaged or does not give the " + std::to_string(length) +
                     " bytes its header says";
            return std::nullopt;
        }
        return inflated;
    }
    // Gzip has no stated length checked here. Only one wrapper is removed, so the result must
    // itself start with a PVR header.
    if (startsWith(bytes, "\x1f\x8b", 2)) {
        auto inflated = EmbeddedImage::inflate(bytes);
        if (!inflated) reason = "its gzip stream is damaged or too large";
        return inflated;
    }
    return bytes;
}

}  // namespace

// True does not promise that decode succeeds. Three letters of "CCZ" are enough, so encrypted
// files also reach decode and get their own reason in the log.
bool PvrImage::isPacked(const std::vector<unsigned char>& bytes) {
    return startsWith(bytes, "CCZ", 3) || startsWith(bytes, "\x1f\x8b", 2) || isVersion2(bytes) ||
           (bytes.size() >= 4 && (le32(bytes, 0) == kVersion3 || le32(bytes, 0) == kVersion3Swapped));
}

SDL_Surface* PvrImage::decode(const std::vector<unsigned char>& bytes, const std::string& name) {
    std::string reason;
    auto refuse = [&](const std::string& why) {
        log("PvrImage: packed texture '%s' refused: %s", name.c_str(), why.c_str());
        return nullptr;
    };
    auto pvr = unwrap(bytes, reason);
    if (!pvr) return refuse(reason);
    std::optional<Picture> picture;
    // A version-3 file shorter than its header fails this test and ends at the last branch, so the
    // reader never reads past the end.
    if (pvr->size() >= kHeaderSize && le32(*pvr, 0) == kVersion3) {
        picture = readVersion3(*pvr, reason);
    } else if (pvr->size() >= 4 && le32(*pvr, 0) == kVersion3Swapped) {
        return refuse("big-endian version-3 files are not supported");
    } else if (isVersion2(*pvr)) {
        picture = readVersion2(*pvr, reason);
    } else {
        return refuse("no PVR header of version 2 or 3");
    }
    if (!picture) return refuse(reason);
    if (picture->width < 1 || picture->height < 1 || picture->width > uint32_t(kMaxSide) ||
        picture->height > uint32_t(kMaxSide))
        return refuse("its size " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
                      " is outside 1 … " + std::to_string(kMaxSide));
    // The sides are limited first, so this cannot overflow: at most 8192 x 8192 x 4 = 268435456
    // bytes.
    size_t needed = size_t(picture->width) * picture->height * picture->layout.bytesPerPixel();
    size_t held = pvr->size() - picture->dataOffset;
    // Together the two tests prove that needed fits in held, which toSurface relies on. A 4 x 4
    // picture in RGB 565 needs 32 bytes; more is accepted.
    if (picture->dataSize > held || picture->dataSize < needed)
        return refuse("its header gives " + std::to_string(picture->dataSize) + " bytes of pixels, the picture needs " +
                      std::to_string(needed) + " and the file holds " + std::to_string(held));
    SDL_Surface* surface = toSurface(*pvr, *picture);
    if (!surface) return refuse(SDL_GetError());
    return surface;
}

}  // namespace eng
