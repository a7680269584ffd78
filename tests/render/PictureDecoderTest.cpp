/*
 * Builds small pictures byte by byte, or encodes them with SDL_image, and checks what
 * PictureDecoder makes of them: the right pixels, or no surface and a stated reason. The helpers
 * in the unnamed namespace build on each other, from big-endian numbers to chunks to whole PNGs,
 * with little-endian ones for the TIFF. One test decodes well-formed pictures and one runs a table
 * of bad ones against the expected reasons. The last goes through TextureCache and ParticleSystem
 * instead and watches the log.
 */
#include <chrono>

#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/EmbeddedImage.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Layer.h"

using namespace eng;

namespace {

using Bytes = std::vector<unsigned char>;

// Most significant byte first, as PNG stores its numbers: 0x01020304 is appended as 1, 2, 3, 4.
// The TIFF builder needs append32le instead.
void append32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts only the data, while the CRC covers type and data together, hence the joined
// copy in `typed`. With `damaged` set only the stored CRC is wrong; length, type and data stay as
// given, so a reader can still find where the chunk ends.
void appendChunk(Bytes& out, const std::string& type, const Bytes& data, bool damaged = false) {
    append32(out, static_cast<uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    uint32_t crc = static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size())));
    // XOR with a constant other than zero changes the CRC whatever its value, so a damaged chunk
    // cannot match by chance.
    append32(out, damaged ? crc ^ 0xdeadbeef : crc);
}

// A PNG header chunk; colour type 0 is grey, 6 RGBA.
Bytes pngStart(uint32_t width, uint32_t height, unsigned char colourType = 6) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    append32(header, width);
    append32(header, height);
    // Bit depth 8, the colour type, then default compression and filtering without interlacing;
    // with the two sizes this makes the 13 bytes an IHDR must have.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    return out;
}

// Takes over the surface and frees it whether or not the encoding worked, so a caller must not use
// it afterwards. An encoder error gives empty bytes, which the tests assert against before
// decoding. The memory stream cannot grow, so the encoded picture has to fit in 1 << 20 = 1048576
// bytes.
Bytes fromSurface(SDL_Surface* surface, bool jpeg) {
    std::vector<char> buffer(1 << 20);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 after `stream` keeps SDL_image from closing it: its position is still needed below to
    // tell how many bytes were written.
    int result = jpeg ? IMG_SaveJPG_RW(surface, stream, 0, 90) : IMG_SavePNG_RW(surface, stream, 0);
    Bytes out(buffer.begin(), buffer.begin() + SDL_RWtell(stream));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return result == 0 ? out : Bytes();
}

Bytes solidPicture(int width, int height, Color4B colour, bool jpeg) {
    return fromSurface(RenderTest::makeSurface(width, height, [colour](int, int) { return colour; }), jpeg);
}

// Low byte first, matching the "II" mark at the start of the TIFF: 0x0102 is appended as 2, 1.
void append16le(Bytes& out, uint16_t value) { out.insert(out.end(), {uint8_t(value), uint8_t(value >> 8)}); }
void append32le(Bytes& out, uint32_t value) {
    append16le(out, uint16_t(value));
    append16le(out, uint16_t(value >> 16));
}

// An uncompressed 8-bit grey TIFF of one strip, every pixel `grey`; its header may claim
// another size than its strip holds.
Bytes greyTiff(uint32_t width, uint32_t height, unsigned char grey, uint32_t pixelsHeld) {
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    // The strip comes right after the header, entry count, eight 12-byte entries and
    // next-directory offset: 8 + 2 + 96 + 4 = 110. Adding an entry below means changing the count
    // here too, or the offset points into the directory.
    const uint32_t stripOffset = 8 + 2 + 8 * 12 + 4;
    // TIFF wants the tags in ascending order. Tag 279 gives the bytes really held, so a strip too
    // short for width × height is still described truthfully.
    const std::vector<Entry> entries = {{256, 4, width},       {257, 4, height},    {258, 3, 8},
                                        {259, 3, 1},           {262, 3, 1},         {273, 4, stripOffset},
                                        {278, 4, height},      {279, 4, pixelsHeld}};
    Bytes out = {'I', 'I', 42, 0};
    append32le(out, 8);
    append16le(out, static_cast<uint16_t>(entries.size()));
    for (const Entry& entry : entries) {
        append16le(out, entry.tag);
        append16le(out, entry.type);
        // One value per entry, so it fits in the entry's own last four bytes. A 16-bit value (type
        // 3) belongs in the first two of them, which is where little-endian order puts it.
        append32le(out, 1);
        append32le(out, entry.value);
    }
    // Offset 0 ends the chain of directories; the pixels follow at once.
    append32le(out, 0);
    out.insert(out.end(), pixelsHeld, grey);
    return out;
}

// A baseline JPEG's frame header made to claim another size (height at byte 5, width at 7 of
// the segment).
Bytes withJpegSize(Bytes jpeg, uint16_t width, uint16_t height) {
    // Starts behind the two-byte start marker; the bound keeps at + 8, the last byte written,
    // inside the data. A side of 40000 (0x9C40) is stored as 0x9C, 0x40. Without a baseline frame
    // header the result is empty, which the test loop reports.
    for (size_t at = 2; at + 9 < jpeg.size(); ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = uint8_t(height >> 8), jpeg[at + 6] = uint8_t(height);
            jpeg[at + 7] = uint8_t(width >> 8), jpeg[at + 8] = uint8_t(width);
            return jpeg;
        }
    return {};
}

// A JPEG whose first scan is followed by many more (their data empty).
Bytes withExtraScans(Bytes jpeg, int scans) {
    size_t sos = 0;
    for (size_t at = 2; at + 1 < jpeg.size() && !sos; ++at)
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xDA) sos = at;
    uint16_t length = uint16_t(jpeg[sos + 2] << 8 | jpeg[sos + 3]);
    // The stored length counts its own two bytes but not the two of the marker, hence the added 2.
    Bytes header(jpeg.begin() + long(sos), jpeg.begin() + long(sos + 2 + length));
    // The closing end marker is taken off and put back behind the copies, so the added scans lie
    // inside the picture. 100 copies and the first scan make 101.
    Bytes out(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < scans; ++i) out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes zlibbed(const Bytes& data) {
    // `size` goes in as the room available, the worst case for this input, and comes out as the
    // length used, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// A whole 8-bit grey PNG with an extra chunk before its pixels.
Bytes greyPng(uint32_t width, uint32_t height, const Bytes& extraChunk) {
    Bytes out = pngStart(width, height, 0);
    out.insert(out.end(), extraChunk.begin(), extraChunk.end());
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Each PNG row begins with a filter byte, 0 for none. A 4 × 4 picture is thus 4 × 5 = 20
        // bytes before compression.
        rows.push_back(0);
        rows.insert(rows.end(), width, 0x80);
    }
    appendChunk(out, "IDAT", zlibbed(rows));
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace

class PictureDecoderTest : public RenderTest {};

TEST_F(PictureDecoderTest, PngJpegAndEmbeddedTiffDecodeToTheirPixels) {
    const Color4B teal{0, 128, 128, 255};
    struct Case {
        std::string name;
        Bytes bytes;
        PictureDecoder::Accepted accepted;
        int width, height;
        Color4B colour;
    };
    const std::vector<Case> cases = {
        {"png", solidPicture(6, 3, {10, 200, 30, 128}, false), PictureDecoder::Accepted::PngOrJpeg, 6, 3, {10, 200, 30, 128}},
        {"jpeg", solidPicture(16, 8, teal, true), PictureDecoder::Accepted::PngOrJpeg, 16, 8, teal},
        {"tiff", greyTiff(5, 2, 77, 10), PictureDecoder::Accepted::PngJpegOrTiff, 5, 2, {77, 77, 77, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        std::string refusal;
        SDL_Surface* surface = PictureDecoder::decode(c.bytes, c.accepted, refusal);
        ASSERT_NE(surface, nullptr) << refusal;
        RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface, c.name);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        // (1, 1) is inside each case, even the TIFF that is only 2 pixels high.
        Color4B pixel = texture->getPixel(1, 1);
        // The margin of 3 allows for JPEG loss; alpha must be exact. The half-transparent PNG also
        // shows that colours are not multiplied by alpha: its green must stay near 200, not drop
        // to about 100.
        EXPECT_NEAR(pixel.r, c.colour.r, 3);
        EXPECT_NEAR(pixel.g, c.colour.g, 3);
        EXPECT_NEAR(pixel.b, c.colour.b, 3);
        EXPECT_EQ(pixel.a, c.colour.a);
    }
}

// Each of these once hung the game, took gigabytes or went to a loader of another format.
TEST_F(PictureDecoderTest, HostileDamagedAndOversizedPicturesAreRefusedAtOnceWithTheReason) {
    // These three hold no pixel data, so the size in the header is what must get them refused.
    // 8193 is one over the side limit; 4097 × 4096 = 16781312 is over the budget of 16777216
    // although both sides are within 8192.
    Bytes hugePng = pngStart(40000, 40000);
    appendChunk(hugePng, "IEND", {});
    Bytes tallPng = pngStart(8193, 1);
    appendChunk(tallPng, "IEND", {});
    Bytes overBudgetPng = pngStart(4097, 4096);
    appendChunk(overBudgetPng, "IEND", {});
    // A grey picture whose background chunk is damaged and where the data then ends: its loader
    // read the same damaged chunk again and again for ever.
    Bytes damagedChunk;
    appendChunk(damagedChunk, "bKGD", {0, 1}, true);
    Bytes cutAfterDamagedBackground = pngStart(4, 4, 0);
    cutAfterDamagedBackground.insert(cutAfterDamagedBackground.end(), damagedChunk.begin(), damagedChunk.end());
    Bytes damagedBackground = greyPng(4, 4, damagedChunk);
    Bytes cutPng = greyPng(4, 4, {});
    // An IEND chunk is 12 bytes: length, type and CRC of 4 each, and no data. The pixels stay
    // whole and only the end is missing.
    cutPng.resize(cutPng.size() - 12);
    Bytes jpeg = solidPicture(16, 8, {0, 0, 0, 255}, true);

    struct Case {
        std::string name;
        Bytes bytes;
        PictureDecoder::Accepted accepted;
        std::string reason;
    };
    const auto pngOrJpeg = PictureDecoder::Accepted::PngOrJpeg;
    const auto any = PictureDecoder::Accepted::PngJpegOrTiff;
    // The 5 × 2 TIFF is the one that decodes in the test above; here only the narrower accepted
    // set refuses it. The 64 × 64 TIFF needs 4096 bytes of pixels and holds 16. The XCF text is
    // given a length because its zero bytes would otherwise end it early.
    const std::vector<Case> cases = {
        {"40000 × 40000 PNG header", hugePng, any, "exceeds 8192 pixels a side"},
        {"8193 pixels high", tallPng, any, "exceeds 8192 pixels a side"},
        {"over the pixel budget", overBudgetPng, any, "exceeds 16777216 pixels"},
        {"cut after a damaged background chunk", cutAfterDamagedBackground, any, "'bKGD' is damaged"},
        {"damaged background chunk", damagedBackground, any, "'bKGD' is damaged"},
        {"PNG cut before its end", cutPng, any, "PNG cut short"},
        {"JPEG claiming 40000 × 40000", withJpegSize(jpeg, 40000, 40000), any, "exceeds 8192 pixels a side"},
        {"JPEG of 101 scans", withExtraScans(jpeg, 100), any, "more than 100 scans"},
        {"TIFF claiming 40000 × 40000", greyTiff(40000, 40000, 1, 16), any, "exceeds 8192 pixels a side"},
        {"TIFF from a file", greyTiff(5, 2, 77, 10), pngOrJpeg, "not a PNG or JPEG picture"},
        {"TIFF whose strip is shorter than its size", greyTiff(64, 64, 1, 16), any, "cannot be decoded"},
        {"XCF", text(std::string("gimp xcf v011\0\0\x9c\x40\0\0\x9c\x40", 22)), any, "not a PNG, JPEG or TIFF"},
        {"SVG", text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"40000\"/>"), any,
         "not a PNG, JPEG or TIFF"},
        {"empty", {}, any, "not a PNG, JPEG or TIFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A builder that failed returns empty bytes; this reports that instead of testing the
        // refusal of nothing.
        ASSERT_FALSE(c.bytes.empty() && c.name != "empty");
        std::string refusal;
        auto started = std::chrono::steady_clock::now();
        SDL_Surface* surface = PictureDecoder::decode(c.bytes, c.accepted, refusal);
        EXPECT_EQ(surface, nullptr);
        if (surface) SDL_FreeSurface(surface);
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
}

TEST_F(PictureDecoderTest, ARefusedPictureIsLoggedOnceAndDrawnAsNothing) {
    Bytes huge = pngStart(40000, 40000);
    appendChunk(huge, "IEND", {});
    // Built from iterators, so the zero bytes in the PNG do not end the string.
    writeText("huge.png", std::string(huge.begin(), huge.end()));
    TextureCache& cache = TextureCache::getInstance();
    LogCapture log;
    EXPECT_EQ(cache.addImage("huge.png"), nullptr);
    cache.addImageInBackground("huge.png");
    EXPECT_EQ(cache.addImage("huge.png"), nullptr);
    // One line for three requests, the background one included: the later requests must not report
    // the refusal again.
    EXPECT_EQ(log.count("huge.png"), 1u);
    EXPECT_TRUE(log.contains("exceeds 8192 pixels a side"));

    // Embedded in a particle file: every system made from it draws nothing, one line in all.
    log.clear();
    std::string particles = plist("<key>maxParticles</key><string>10</string><key>particleLifespan</key><string>1</string>"
                                  "<key>duration</key><string>-1</string><key>startParticleSize</key><string>10</string>"
                                  "<key>startColorAlpha</key><string>1</string><key>textureImageData</key><string>" +
                                  base64(gzip(huge)) + "</string>");
    writeText("hostile.plist", particles);
    for (int i = 0; i < 3; ++i) {
        RefPtr<ParticleSystem> system = ParticleSystem::create("hostile.plist");
        // A refused picture must not fail the whole system: it is still created, only without a
        // texture.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture(), nullptr);
    }
    EXPECT_EQ(log.count("refused"), 1u);

    // Put right, the picture is read again once its name is dropped.
    writeSolidPng("huge.png", 4, 4, {255, 0, 0, 255});
    // The good file is already in place when the name is dropped, so the next addImage finds the 4
    // × 4 picture.
    cache.removeTextureForKey("huge.png");
    EXPECT_NE(cache.addImage("huge.png"), nullptr);
}
