#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// Packed textures as texture packers write them for mobile games: PVR files of version 2 or 3,
// bare (".pvr"), gzip-compressed (".pvr.gz") or in the zlib wrapper headed "CCZ!"
// (".pvr.ccz"). The uncompressed pixel formats are read: RGBA 8888, BGRA 8888, RGBA 4444,
// RGBA 5551, RGB 565, RGB 888, A8 (white with that alpha), I8 (grey) and AI88 (grey with
// alpha). Only the first picture is taken (the largest mipmap level, the first surface, face
// and slice). Premultiplied version-3 pixels are turned back into straight alpha; a version-2
// file flagged as flipped is turned upright.
//
// GPU-compressed formats (PVRTC, ETC, DXT …), twiddled layouts, signed or floating channels,
// encrypted wrappers and damaged files (a header that does not match the data, a compressed
// stream that ends early or inflates beyond its stated size) are refused with a log line that
// names the file and the reason.
class PvrImage {
public:
    // Sides beyond this are refused (more than the largest texture a phone takes).
    static constexpr int kMaxSide = 8192;

    // Whether the bytes start like a packed texture: a CCZ or gzip wrapper, or a PVR header.
    static bool isPacked(const std::vector<unsigned char>& bytes);
    // The picture as an RGBA32 surface the caller owns; nullptr and a log line when refused.
    static SDL_Surface* decode(const std::vector<unsigned char>& bytes, const std::string& name);
};

}  // namespace eng
