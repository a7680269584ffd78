/*
 * Builds PVR pictures byte by byte and checks that the texture cache decodes them, or refuses them
 * with a telling log message. A pixel function is turned into the stored bytes of a format, a
 * version 2 or version 3 header goes in front, and gzip or CCZ may wrap the result. The bytes are
 * written to the fixture's folder, loaded by name and compared with the colour that the format's
 * precision leaves of the original. Stored bytes and expected colours start from the same pixel
 * function and share the same rounding helpers.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

using namespace eng;

namespace {

// An uncompressed pixel format as both header versions name it: channels with bit widths, in
// byte order when each has 8 bits, else packed into a little-endian 16-bit value from the top.
struct Format {
    const char* name;
    // Goes into the flags word of a version 2 header; version 3 describes the format through
    // channels and bits instead.
    uint32_t version2Code;
    std::string channels;
    // Runs parallel to channels: bits[i] is the width of channels[i]. Widths that are not all 8
    // may add up to 16 at most, since pixelBytes packs them into one 16-bit value.
    std::vector<int> bits;
};

// Tests pick entries by position: index 0 must stay RGBA8888 and index 2 RGBA4444.
const Format kFormats[] = {
    {"RGBA8888", 0x12, "rgba", {8, 8, 8, 8}}, {"BGRA8888", 0x1A, "bgra", {8, 8, 8, 8}},
    {"RGBA4444", 0x10, "rgba", {4, 4, 4, 4}}, {"RGBA5551", 0x11, "rgba", {5, 5, 5, 1}},
    {"RGB565", 0x13, "rgb", {5, 6, 5}},       {"RGB888", 0x15, "rgb", {8, 8, 8}},
    {"A8", 0x1B, "a", {8}},                   {"I8", 0x16, "l", {8}},
    {"AI88", 0x17, "la", {8, 8}},
};

// Scales 0..255 to the channel's range, rounding to nearest by adding about half the divisor. With
// 5 bits, 80 gives (80 * 31 + 127) / 255 = 10; with 8 bits the value comes back unchanged.
int quantized(int value, int bits) {
    int max = (1 << bits) - 1;
    return (value * max + 127) / 255;
}

// The way back from quantized, also rounded to nearest. 10 in 5 bits gives (2550 + 15) / 31 = 82,
// so a stored 80 is expected to load as 82. Zero and the channel's maximum give exactly 0 and 255
// at any width.
int widened(int q, int bits) {
    int max = (1 << bits) - 1;
    return (q * 255 + max / 2) / max;
}

int channelOf(Color4B c, char channel) {
    // Luminance is taken from red alone, so a grey format stores the picture's red channel and
    // ignores green and blue.
    switch (channel) {
        case 'r': case 'l': return c.r;
        case 'g': return c.g;
        case 'b': return c.b;
        default: return c.a;
    }
}

// What the engine shows of a pixel stored in a format: each channel at the format's precision;
// no alpha channel is opaque, no colour channel is white, luminance is grey.
Color4B stored(Color4B c, const Format& f) {
    bool colour = f.channels.find_first_of("rgbl") != std::string::npos;
    Color4B out = colour ? Color4B{0, 0, 0, 255} : Color4B{255, 255, 255, 255};
    for (size_t i = 0; i < f.channels.size(); ++i) {
        // The round trip must give the very value the decoder produces, because expectPixels
        // compares without a tolerance.
        auto v = uint8_t(widened(quantized(channelOf(c, f.channels[i]), f.bits[i]), f.bits[i]));
        switch (f.channels[i]) {
            case 'r': out.r = v; break;
            case 'g': out.g = v; break;
            case 'b': out.b = v; break;
            case 'a': out.a = v; break;
            case 'l': out.r = out.g = out.b = v; break;
        }
    }
    return out;
}

void put32(std::vector<unsigned char>& out, uint32_t v) {
    // Low byte first on any machine: 0x03525650 becomes 50 56 52 03, which is "PVR" followed by 3.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

std::vector<unsigned char> pixelBytes(int w, int h, const RenderTest::PixelFunction& pixel, const Format& f,
                                      bool bottomUp = false) {
    std::vector<unsigned char> out;
    bool bytes = std::all_of(f.bits.begin(), f.bits.end(), [](int b) { return b == 8; });
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // With bottomUp the last picture row is written first; the header has to say so, or
            // the picture loads upside down.
            Color4B c = pixel(x, bottomUp ? h - 1 - row : row);
            uint32_t packed = 0;
            int shift = 16;
            for (size_t i = 0; i < f.channels.size(); ++i) {
                int v = channelOf(c, f.channels[i]);
                if (bytes) {
                    out.push_back(uint8_t(v));
                } else {
                    // Lowering the shift before each channel puts the first one in the top bits.
                    // Pixel (0, 0) of sample in RGB565 has red 0, green 10 << 5 and blue 31, so
                    // packed is 0x015F and the bytes are 5F 01.
                    shift -= f.bits[i];
                    packed |= uint32_t(quantized(v, f.bits[i])) << shift;
                }
            }
            if (!bytes) out.insert(out.end(), {uint8_t(packed), uint8_t(packed >> 8)});
        }
    return out;
}

// Version 2: a 52-byte header ending in "PVR!" and a surface count, the format in the flags.
std::vector<unsigned char> version2(int w, int h, const std::vector<unsigned char>& pixels, uint32_t flags,
                                    size_t statedSize) {
    std::vector<unsigned char> out;
    // Eleven words make 44 bytes; the mark and the surface count bring the header to 52. Height
    // comes before width. The stated size is passed separately so that a test can make it disagree
    // with the pixels.
    for (uint32_t v : {52u, uint32_t(h), uint32_t(w), 0u, flags, uint32_t(statedSize), 16u, 0u, 0u, 0u, 0u}) put32(out, v);
    out.insert(out.end(), {'P', 'V', 'R', '!'});
    put32(out, 1);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// Version 3: "PVR\3", flags, the format as channel names and widths, then the sizes and some
// metadata to skip.
std::vector<unsigned char> version3(int w, int h, const std::vector<unsigned char>& pixels, const Format& f,
                                    uint32_t flags = 0, uint32_t channelType = 0) {
    std::vector<unsigned char> out;
    uint32_t names = 0, widths = 0;
    for (size_t i = 0; i < f.channels.size(); ++i) {
        // The first channel takes the lowest byte, so the names read in order in the file and each
        // width sits at the same byte position as its name.
        names |= uint32_t(uint8_t(f.channels[i])) << (8 * i);
        widths |= uint32_t(f.bits[i]) << (8 * i);
    }
    // The last word is the length of the metadata inserted below. The two must change together,
    // since the pixels begin right after that block.
    for (uint32_t v : {0x03525650u, flags, names, widths, 0u, channelType, uint32_t(h), uint32_t(w), 1u, 1u, 1u, 1u, 12u})
        put32(out, v);
    out.insert(out.end(), {'P', 'V', 'R', 3, 3, 0, 0, 0, 0, 0, 0, 0});
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A compressed format is a number in the first format word with zero in the second, where version3
// puts the widths. The eight bytes that follow are the right amount for 4 x 4 pixels at 4 bits
// each.
std::vector<unsigned char> version3Compressed(uint32_t format) {
    std::vector<unsigned char> out;
    for (uint32_t v : {0x03525650u, 0u, format, 0u, 0u, 0u, 4u, 4u, 1u, 1u, 1u, 1u, 0u}) put32(out, v);
    out.resize(out.size() + 8);
    return out;
}

std::vector<unsigned char> zlib(const std::vector<unsigned char>& data) {
    // Starts at the worst-case size; compress then replaces it with the length really written, to
    // which the buffer is trimmed.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<unsigned char> out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

// "CCZ!", zlib (0), version 2, reserved, the inflated length (all big-endian), the zlib stream.
std::vector<unsigned char> ccz(const std::vector<unsigned char>& pvr, uint32_t statedLength) {
    std::vector<unsigned char> out = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(statedLength >> (8 * i)));
    std::vector<unsigned char> stream = zlib(pvr);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// For x 0 to 3 and y 0 to 1 no channel leaves 0..255, so the casts don't wrap. Alpha runs from 255
// down to 65: it falls on both sides of the 1-bit rounding point, and it never reaches 0, where
// premultiplying would lose the colour.
Color4B sample(int x, int y) {
    return {uint8_t(x * 80), uint8_t(40 + y * 150), uint8_t(255 - x * 60), uint8_t(255 - x * 40 - y * 70)};
}

}  // namespace

class PvrImageTest : public RenderTest {
protected:
    void writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
        // Building the string from a range keeps zero bytes, at which a C string would end.
        writeText(name, std::string(bytes.begin(), bytes.end()));
    }

    // Expects the 4 x 2 picture of sample with row 0 at the top. A failed ASSERT leaves only this
    // helper, so the calling test goes on with its next file.
    void expectPixels(const std::string& name, const Format& f) {
        Texture2D* texture = TextureCache::getInstance().addImage(name);
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->getPixelsWide(), 4);
        ASSERT_EQ(texture->getPixelsHigh(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(texture->getPixel(x, y), stored(sample(x, y), f));
            }
    }
};

// Every uncompressed format in both header versions, bare, gzip-compressed and in the CCZ
// wrapper, decodes to the pixels it holds.
TEST_F(PvrImageTest, EveryUncompressedFormatOfBothVersionsInEveryWrapperDecodes) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        std::vector<unsigned char> pixels = pixelBytes(4, 2, sample, f);
        std::vector<unsigned char> v2 = version2(4, 2, pixels, f.version2Code, pixels.size());
        std::vector<unsigned char> v3 = version3(4, 2, pixels, f);
        const std::pair<std::string, std::vector<unsigned char>> files[] = {
            {"v2.pvr", v2},
            {"v3.pvr", v3},
            {"v2.pvr.gz", gzip(v2)},
            {"v3.pvr.ccz", ccz(v3, uint32_t(v3.size()))},
            {"v2.pvr.ccz", ccz(v2, uint32_t(v2.size()))},
        };
        for (const auto& [name, bytes] : files) {
            SCOPED_TRACE(name);
            // The format name in front gives each format and wrapper its own file, so no load can
            // be answered by a texture from an earlier round.
            std::string file = std::string(f.name) + "_" + name;
            writeBytes(file, bytes);
            expectPixels(file, f);
        }
    }
}

TEST_F(PvrImageTest, FlippedAndPremultipliedPixelsComeOutUprightWithStraightAlpha) {
    const Format& rgba = kFormats[0];
    std::vector<unsigned char> bottomUp = pixelBytes(4, 2, sample, rgba, true);
    // The 0x10000 flag declares the reversed rows, and the loader has to turn them back for the
    // comparison with the upright picture to hold.
    writeBytes("flipped.pvr", version2(4, 2, bottomUp, rgba.version2Code | 0x10000, bottomUp.size()));
    expectPixels("flipped.pvr", rgba);

    auto premultiplied = [](int x, int y) {
        Color4B c = sample(x, y);
        // Rounded product with alpha: 240 at alpha 65 is stored as (15600 + 127) / 255 = 61.
        auto times = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
        return Color4B{times(c.r), times(c.g), times(c.b), c.a};
    };
    writeBytes("premultiplied.pvr", version3(4, 2, pixelBytes(4, 2, premultiplied, rgba), rgba, 0x02));
    Texture2D* texture = TextureCache::getInstance().addImage("premultiplied.pvr");
    ASSERT_NE(texture, nullptr);
    // Dividing by alpha magnifies the rounding of the stored value. At alpha 65 an error of half a
    // step grows by 255 / 65 to just under 2, hence the tolerance.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_PRED3(near, texture->getPixel(x, y), sample(x, y), 2);
}

// A sheet of a 4444 .pvr.ccz texture draws its frame as the PNG of the same picture does, to
// within the format's 4 bits a channel.
TEST_F(PvrImageTest, ASheetOnA4444TextureDrawsLikeItsPng) {
    // Changes along both axes, so a frame turned the wrong way would not match. Blue stays at 76
    // or more, which makes each picture pixel count as lit below.
    auto gradient = [](int x, int y) { return Color4B{uint8_t(x * 8), uint8_t(y * 8), uint8_t(200 - x * 4), 255}; };
    const Format& rgba4444 = kFormats[2];
    std::vector<unsigned char> v2 = version2(32, 32, pixelBytes(32, 32, gradient, rgba4444), rgba4444.version2Code, 32 * 32 * 2);
    writeBytes("packed.pvr.ccz", ccz(v2, uint32_t(v2.size())));
    writePng("plain.png", 32, 32, gradient);
    // Both sheets go into the same frame cache, so their frames need different names.
    writeSheet("packed.plist", "packed.pvr.ccz", frame2("tile", "{{4,4},{20,16}}", true));
    writeSheet("plain.plist", "plain.png", frame2("plain_tile", "{{4,4},{20,16}}", true));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("packed.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("plain.plist"));
    auto drawn = [](const char* frame) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
        // At content scale 2 this point is pixel (200, 200), the middle of the 40 x 40 pixels read
        // back.
        sprite->setPosition(100, 100);
        return render(sprite)->readPixels(180, 180, 40, 40);
    };
    std::vector<Color4B> packed = drawn("tile"), plain = drawn("plain_tile");
    size_t differing = 0, lit = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Steps of a 4-bit channel are 17 apart, so rounding is off by 8 at most; 9 leaves one
        // step for drawing.
        differing += !near(packed[i], plain[i], 9);
        // Counts pixels that are not black, because two empty renders would also agree with each
        // other.
        lit += plain[i].r + plain[i].g + plain[i].b > 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(lit, 300u);  // the 20 × 16 frame is there
}

TEST_F(PvrImageTest, DamagedOrUnsupportedFilesAreRefusedWithTheReason) {
    const Format& rgba = kFormats[0];
    std::vector<unsigned char> pixels = pixelBytes(4, 2, sample, rgba);
    // 52 header bytes and 32 pixel bytes make 84, from which the lengths 184 and 83 in the cases
    // below follow.
    std::vector<unsigned char> good = version2(4, 2, pixels, rgba.version2Code, pixels.size());
    std::vector<unsigned char> wrapped = ccz(good, uint32_t(good.size()));
    std::vector<unsigned char> twiddled = version2(4, 2, pixels, rgba.version2Code | 0x200, pixels.size());
    std::vector<unsigned char> huge = version2(100000, 1, pixels, rgba.version2Code, pixels.size());
    std::vector<unsigned char> encrypted = wrapped;
    encrypted[3] = 'p';
    // Each file must be refused with its own name and this reason in the log, so a refusal for
    // some other cause fails the case.
    struct Case {
        const char* file;
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {"truncated.pvr", {good.begin(), good.end() - 5}, "the file holds 27"},
        {"overstated.pvr", version2(4, 2, pixels, rgba.version2Code, 4000), "header gives 4000 bytes"},
        {"understated.pvr", version2(4, 2, pixels, rgba.version2Code, 16), "the picture needs 32"},
        {"cut.pvr.ccz", {wrapped.begin(), wrapped.end() - 10}, "zlib stream is damaged"},
        {"longer.pvr.ccz", ccz(good, uint32_t(good.size() + 100)), "does not give the 184 bytes"},
        {"shorter.pvr.ccz", ccz(good, uint32_t(good.size() - 1)), "does not give the 83 bytes"},
        {"encrypted.pvr.ccz", encrypted, "encrypted"},
        {"garbage.pvr.gz", {0x1f, 0x8b, 8, 0, 1, 2, 3}, "gzip stream is damaged"},
        {"pvrtc.pvr", version2(4, 4, std::vector<unsigned char>(8), 0x19, 8), "PVRTC 4 bits"},
        {"pvrtc3.pvr", version3Compressed(3), "PVRTC 4 bits per pixel (RGBA)"},
        {"etc.pvr", version3Compressed(6), "ETC1"},
        {"twiddled.pvr", twiddled, "twiddled"},
        {"huge.pvr", huge, "100000 x 1"},
        {"signed.pvr", version3(4, 2, pixels, rgba, 0, 1), "channel type 1"},
        {"odd.pvr", version3(4, 2, pixels, Format{"RGB332", 0, "rgb", {3, 3, 2}}), "'rgb' is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(c.file, c.bytes);
        // Made anew for each case, so that a message logged for an earlier file is not taken for
        // this one's.
        LogCapture log;
        EXPECT_EQ(TextureCache::getInstance().addImage(c.file), nullptr);
        EXPECT_TRUE(log.contains(c.file));
        // Shows the first logged line on failure; front() may not be called when nothing was
        // logged.
        EXPECT_TRUE(log.contains(c.reason)) << (log.lines().empty() ? "" : log.lines().front());
    }
}
