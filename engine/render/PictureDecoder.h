#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

// Encoded pictures (PNG, JPEG, TIFF) turned into pixels within fixed bounds. The header is read
// and the file's structure walked before anything is decoded, so that a picture too large for
// the bounds, of another format or damaged is refused without decoding a pixel:
//  - PNG: every chunk whole and its checksum right, up to IEND (a cut or damaged file would make
//    the loader read past the end of the data for ever);
//  - JPEG: every segment whole, a frame header before the first scan, at most kMaxJpegScans scans;
//  - TIFF: the first directory's width and height.
// Each format then goes to its own loader; no other format is ever tried.
class PictureDecoder {
public:
    enum class Format { Png, Jpeg, Tiff };
    // The formats a caller takes: the pack's picture files are PNG or JPEG; textures embedded in
    // particle files may also be TIFF.
    enum class Accepted { PngOrJpeg, PngJpegOrTiff };

    // More per side than any texture a phone takes.
    static constexpr int kMaxSide = 8192;
    // 64 MB of RGBA pixels: four times the largest sheet of the pack.
    static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;
    // A progressive JPEG has about ten; each scan passes over the whole picture again.
    static constexpr int kMaxJpegScans = 100;

    struct Header {
        Format format;
        int width;
        int height;
    };

    // The header of a picture within the bounds; nullopt and the reason in `refusal` otherwise.
    static std::optional<Header> readHeader(const std::vector<unsigned char>& bytes, Accepted accepted,
                                            std::string& refusal);
    // The decoded picture (any pixel format) the caller owns; nullptr and the reason in
    // `refusal` when refused or not decodable.
    static SDL_Surface* decode(const std::vector<unsigned char>& bytes, Accepted accepted, std::string& refusal);
};

}  // namespace eng
