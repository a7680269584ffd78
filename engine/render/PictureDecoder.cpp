/*
 * Checks a PNG, JPEG or TIFF picture in memory and decodes it into an SDL surface. The leading
 * bytes choose one of three readers, which walk the file's structure without decoding pixels and
 * return its format and size, or a reason for refusal. That size must pass the side and pixel
 * limits before SDL_image sees the data, so an oversized picture is turned down before its pixels
 * are allocated. Finally the decoded surface must have the size the header gave.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

namespace eng {

namespace {

using Bytes = std::vector<unsigned char>;
using Header = PictureDecoder::Header;
using Format = PictureDecoder::Format;

const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// TIFF tags that size the picture and its loader's buffers.
constexpr uint16_t kTiffWidth = 256;
constexpr uint16_t kTiffHeight = 257;
constexpr uint16_t kTiffBitsPerSample = 258;
constexpr uint16_t kTiffSamplesPerPixel = 277;
constexpr uint16_t kTiffTileWidth = 322;
constexpr uint16_t kTiffTileLength = 323;
// RGBA of 16 bits a channel at most: 8 bytes a pixel.
constexpr uint32_t kTiffMaxSamples = 4;
constexpr uint32_t kTiffMaxBits = 16;

// Does no bounds check: the caller makes sure that four bytes follow the offset.
uint32_t bigEndian32(const Bytes& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint16_t bigEndian16(const Bytes& bytes, size_t at) { return uint16_t(bytes[at] << 8 | bytes[at + 1]); }

bool startsWith(const Bytes& bytes, const unsigned char* prefix, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

// A chunk type as the log shows it: its four letters, anything unprintable as '?'.
std::string chunkName(const unsigned char* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) name += type[i] >= 0x20 && type[i] < 0x7f ? char(type[i]) : '?';
    return name;
}

// Stores the reason and returns an empty header, so that a reader can refuse in one statement.
std::optional<Header> refuse(std::string& refusal, const std::string& reason) {
    refusal = reason;
    return std::nullopt;
}

// Emptiness is tested first, then the sides, then the area.
std::optional<Header> withinBounds(Header header, std::string& refusal) {
    std::string size = std::to_string(header.width) + " × " + std::to_string(header.height);
    if (header.width < 1 || header.height < 1) return refuse(refusal, "its size " + size + " is empty");
    if (header.width > PictureDecoder::kMaxSide || header.height > PictureDecoder::kMaxSide)
        return refuse(refusal, "its size " + size + " exceeds " + std::to_string(PictureDecoder::kMaxSide) +
                                   " pixels a side");
    // The product is taken in 64 bits, since two int sides could overflow an int.
    if (int64_t(header.width) * header.height > PictureDecoder::kMaxPixels)
        return refuse(refusal, "its size " + size + " exceeds " + std::to_string(PictureDecoder::kMaxPixels) +
                                   " pixels");
    return header;
}

// Sides above INT_MAX are only ever refused: they are clamped to a value that fails the bounds.
int side(uint32_t value) { return value > uint32_t(INT_MAX) ? INT_MAX : int(value); }

// Walks the chunks up to the end chunk and checks the checksum of each. The size comes from the
// first chunk, but is returned only once the end chunk is reached, so a truncated file is refused.
// Bytes after the end chunk are not looked at.
std::optional<Header> readPng(const Bytes& bytes, std::string& refusal) {
    std::optional<Header> header;
    for (size_t at = sizeof kPngSignature;;) {
        // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. The offset
        // never passes the end, so the subtraction cannot wrap around.
        if (bytes.size() - at < 12) return refuse(refusal, "PNG cut short before its end chunk");
        uint32_t length = bigEndian32(bytes, at);
        const unsigned char* type = &bytes[at + 4];
        std::string name = chunkName(type);
        // Comparing with what is left, rather than adding length to the offset, keeps a huge
        // length from overflowing. With 30 bytes left, at most 18 can be data.
        if (length > bytes.size() - at - 12) return refuse(refusal, "PNG cut short in its chunk '" + name + "'");
        uint32_t stored = bigEndian32(bytes, at + 8 + length);
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes from the type on.
        if (uint32_t(crc32(0, type, length + 4)) != stored)
            return refuse(refusal, "PNG chunk '" + name + "' is damaged (checksum)");
        if (!header) {
            if (name != "IHDR" || length != 13) return refuse(refusal, "PNG does not start with its header chunk");
            // The data starts 8 bytes into the chunk, with the width first and the height 4 bytes
            // later.
            header = Header{Format::Png, side(bigEndian32(bytes, at + 8)), side(bigEndian32(bytes, at + 12))};
        }
        if (name == "IEND") return header;
        // The header chunk at offset 8 holds 13 bytes of data, so the next one starts at 8 + 12 +
        // 13 = 33.
        at += 12 + size_t(length);
    }
}

// The range C0 to CF holds the frame headers, except for C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic coding conditions).
bool isFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isRestart(unsigned char marker) { return marker >= 0xD0 && marker <= 0xD7; }

// The first byte after a scan's entropy-coded data: a marker other than a restart.
size_t endOfScanData(const Bytes& bytes, size_t at) {
    // Within scan data, FF followed by 00 stands for a plain FF byte, and restart markers belong
    // to the data, so neither ends the scan.
    while (at + 1 < bytes.size() &&
           !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !isRestart(bytes[at + 1])))
        ++at;
    // Without a further marker the result is the end of the file, which also ends the loop in
    // readJpeg.
    return at + 1 < bytes.size() ? at : bytes.size();
}

// A JPEG cut short in its last scan is taken: its loader fills in the rest.
std::optional<Header> readJpeg(const Bytes& bytes, std::string& refusal) {
    std::optional<Header> header;
    int scans = 0;
    // Starts behind the two bytes of the start-of-image marker, which readHeader has already
    // matched.
    size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF) return refuse(refusal, "JPEG is damaged (no marker at byte " + std::to_string(at) + ")");
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at >= bytes.size()) break;
        unsigned char marker = bytes[at++];
        if (marker == 0xD9) break;
        // These markers stand alone. Reading a length after them would take the next marker for
        // one.
        if (isRestart(marker) || marker == 0x01) continue;
        if (bytes.size() - at < 2) return refuse(refusal, "JPEG cut short in a segment");
        uint16_t length = bigEndian16(bytes, at);
        // The length counts its own two bytes but not the marker, so less than 2 is impossible,
        // and at can be moved by it directly.
        if (length < 2 || length > bytes.size() - at) return refuse(refusal, "JPEG cut short in a segment");
        if (isFrameHeader(marker) && !header) {
            // Length, precision, height, width and component count take 2 + 1 + 2 + 2 + 1 = 8
            // bytes.
            if (length < 8) return refuse(refusal, "JPEG frame header is damaged");
            // JPEG stores the height before the width, so the later offset is the width.
            header = Header{Format::Jpeg, bigEndian16(bytes, at + 5), bigEndian16(bytes, at + 3)};
        }
        at += length;
        if (marker == 0xDA) {
            if (!header) return refuse(refusal, "JPEG scan comes before its frame header");
            // A progressive file spreads its picture over several scans and each costs the decoder
            // work, so the size alone does not limit the effort.
            if (++scans > PictureDecoder::kMaxJpegScans)
                return refuse(refusal, "JPEG has more than " + std::to_string(PictureDecoder::kMaxJpegScans) + " scans");
            at = endOfScanData(bytes, at);
        }
    }
    // Both ways out of the loop, the end marker and the end of the data, arrive here.
    if (!header || scans == 0) return refuse(refusal, "JPEG has no frame header or no scan");
    return header;
}

// The width and height of the first directory (the one the loader decodes), and what else sizes
// the loader's buffers: samples per pixel, bits per sample and the tile size, each within what a
// picture file holds. A tag given twice is refused: readers disagree on which one counts.
std::optional<Header> readTiff(const Bytes& bytes, std::string& refusal) {
    // "II" means little-endian and "MM" big-endian. The caller has checked both letters and that
    // at least 8 bytes exist, which covers the reads at offsets 2 and 4.
    bool little = bytes[0] == 'I';
    auto u16 = [&](size_t at) { return little ? uint16_t(bytes[at] | bytes[at + 1] << 8) : bigEndian16(bytes, at); };
    auto u32 = [&](size_t at) {
        return little ? uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16 : bigEndian32(bytes, at);
    };
    if (u16(2) != 42) return refuse(refusal, "TIFF of a kind not taken (only classic TIFF is)");
    uint32_t directory = u32(4);
    // The directory cannot lie inside the 8-byte file header, and two bytes must remain for its
    // entry count.
    if (directory < 8 || directory > bytes.size() - 2) return refuse(refusal, "TIFF cut short before its directory");
    uint16_t entries = u16(directory);
    if (size_t(entries) * 12 > bytes.size() - directory - 2) return refuse(refusal, "TIFF cut short in its directory");
    std::map<uint16_t, uint32_t> values;
    // An entry takes 12 bytes: tag 2, type 2, count 4 and value 4.
    for (size_t entry = directory + 2; entry < directory + 2 + size_t(entries) * 12; entry += 12) {
        uint16_t tag = u16(entry), type = u16(entry + 2);
        uint32_t count = u32(entry + 4);
        if (!values.emplace(tag, 0).second)
            return refuse(refusal, "TIFF directory gives tag " + std::to_string(tag) + " twice");
        // A short or long value of its own; for bits per sample (one per sample) the largest.
        if (tag == kTiffBitsPerSample && type == 3 && count > 2) {
            if (count > 16 || u32(entry + 8) > bytes.size() - 2 * count)
                return refuse(refusal, "TIFF bits per sample run past the end of the file");
            for (uint32_t i = 0; i < count; ++i)
                values[tag] = std::max<uint32_t>(values[tag], u16(u32(entry + 8) + 2 * i));
        } else {
            // Type 3 is a 16-bit value, held in the first two bytes of the value field in either
            // byte order; type 4 is a 32-bit one. Other types are recorded as 0, which for width
            // or height leads to the refusal below.
            values[tag] = type == 3 ? u16(entry + 8) : type == 4 ? u32(entry + 8) : 0;
        }
    }
    auto value = [&](uint16_t tag, uint32_t absent) {
        auto found = values.find(tag);
        return found == values.end() ? absent : found->second;
    };
    uint32_t width = value(kTiffWidth, 0), height = value(kTiffHeight, 0);
    if (width == 0 || height == 0) return refuse(refusal, "TIFF directory gives no width or height");
    // Both tags default to 1 when absent.
    if (value(kTiffSamplesPerPixel, 1) > kTiffMaxSamples || value(kTiffBitsPerSample, 1) > kTiffMaxBits)
        return refuse(refusal, "TIFF pixels of more than " + std::to_string(kTiffMaxSamples) + " samples of " +
                                   std::to_string(kTiffMaxBits) + " bits");
    // An absent tile size counts as 1, so an untiled picture passes. The tile borrows the
    // picture's own limits, because the loader allocates a buffer for a whole tile even when the
    // picture is small.
    Header tile{Format::Tiff, side(value(kTiffTileWidth, 1)), side(value(kTiffTileLength, 1))};
    if (!withinBounds(tile, refusal)) return refuse(refusal, "TIFF tile: " + refusal);
    // The picture's own size is not checked against the limits here; readHeader does that for the
    // three formats alike.
    return Header{Format::Tiff, side(width), side(height)};
}

}  // namespace

// Goes by the content, never by a file name. TIFF is considered only when the caller accepts it.
// When the result is empty, refusal holds the reason.
std::optional<Header> PictureDecoder::readHeader(const Bytes& bytes, Accepted accepted, std::string& refusal) {
    static const unsigned char jpegStart[] = {0xFF, 0xD8, 0xFF};
    static const unsigned char tiffLittle[] = {'I', 'I'};
    static const unsigned char tiffBig[] = {'M', 'M'};
    std::optional<Header> header;
    if (startsWith(bytes, kPngSignature, sizeof kPngSignature))
        header = readPng(bytes, refusal);
    else if (startsWith(bytes, jpegStart, sizeof jpegStart))
        header = readJpeg(bytes, refusal);
    else if (accepted == Accepted::PngJpegOrTiff && bytes.size() >= 8 &&
             (startsWith(bytes, tiffLittle, 2) || startsWith(bytes, tiffBig, 2)))
        header = readTiff(bytes, refusal);
    else
        return refuse(refusal, accepted == Accepted::PngJpegOrTiff ? "not a PNG, JPEG or TIFF picture"
                                                                   : "not a PNG or JPEG picture");
    return header ? withinBounds(*header, refusal) : std::nullopt;
}

// Returns a surface that the caller owns and must free with SDL_FreeSurface, or null with the
// reason in refusal.
SDL_Surface* PictureDecoder::decode(const Bytes& bytes, Accepted accepted, std::string& refusal) {
    std::optional<Header> header = readHeader(bytes, accepted, refusal);
    if (!header) return nullptr;
    // SDL takes the size as an int, so a larger buffer would be cut by the cast below.
    if (bytes.size() > size_t(INT_MAX)) {
        refusal = "larger than a picture can be";
        return nullptr;
    }
    // The stream reads straight from the caller's bytes without copying them, so they must stay
    // unchanged until it is closed.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!stream) {
        refusal = std::string("cannot be read: ") + SDL_GetError();
        return nullptr;
    }
    // The loader follows the format found by readHeader, so SDL_image does not guess the format a
    // second time.
    SDL_Surface* surface = header->format == Format::Png    ? IMG_LoadPNG_RW(stream)
                           : header->format == Format::Jpeg ? IMG_LoadJPG_RW(stream)
                                                            : IMG_LoadTIF_RW(stream);
    // These loaders leave the stream open, so it is closed here, before the result is tested, for
    // success and failure alike.
    SDL_RWclose(stream);
    if (!surface) {
        refusal = std::string("cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    // The limits were checked on the header's size; this comparison makes them hold for the
    // surface handed out as well.
    if (surface->w != header->width || surface->h != header->height) {
        refusal = "decoded to " + std::to_string(surface->w) + " × " + std::to_string(surface->h) +
                  " pixels, not the size its header gives";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace eng
