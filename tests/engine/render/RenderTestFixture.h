/*
 * Gives render tests a known starting state and the tools to make input files and inspect results.
 * SetUp resets the director and the shared caches and creates a temporary folder; a test then
 * writes pictures, sheets or other files there, loads them by name through the engine, and can
 * draw nodes into an off-screen target to read its pixels. Sheets are put together from text:
 * frame2 entries go into writeSheet, which wraps them with plist. Free helpers compare colours
 * within a tolerance, since drawn pixels may differ slightly from the ideal ones.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ParticleDefinitionCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// A fresh director at content scale 2, empty caches and a temporary folder that is both the
// resource root and the writable directory. Fixture files are written into it by the tests.
class RenderTest : public testing::Test {
protected:
    // Seconds per simulated frame. The step is fixed, so a test's animation time doesn't depend on
    // the speed of the machine.
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        // The reset comes before getInstance, so the settings below are applied to the director
        // the test will use.
        eng::Director::reset();
        eng::Director& director = eng::Director::getInstance();
        director.setMainThread();
        director.setContentScaleFactor(2);
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/render_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
        eng::FileUtils::getInstance().setResourceRoot(_dir);
        eng::FileUtils::getInstance().setWritablePath(_dir + "/writable");
        clearCaches();
        // A fixed seed makes particle runs repeatable from one test run to the next.
        eng::ParticleSystem::setRandomSeed(7);
    }

    void TearDown() override {
        eng::Director::reset();
        clearCaches();
        std::filesystem::remove_all(_dir);
    }

    // The caches are shared by the whole process. Entries left behind could answer for a file of
    // the same name in the next test, so both SetUp and TearDown call this.
    static void clearCaches() {
        eng::TextureCache::getInstance().removeAllTextures();
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::AnimationCache::getInstance().removeAllAnimations();
        eng::BMFontConfiguration::purgeCachedData();
        eng::ParticleDefinitionCache::getInstance().removeAllDefinitions();
    }

    // Runs the main loop directly, without waiting: step(90) advances the engine by 1.5 seconds.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance().mainLoop(kFrame);
    }

    std::string path(const std::string& name) const { return _dir + "/" + name; }

    void writeText(const std::string& name, const std::string& text) const {
        // Binary mode and the string's own length let any bytes through unchanged, so this also
        // serves for compressed files.
        std::ofstream out(path(name), std::ios::binary);
        out << text;
    }

public:
    using PixelFunction = std::function<eng::Color4B(int x, int y)>;

    // An RGBA picture; pixel (0, 0) is the top-left one.
    static SDL_Surface* makeSurface(int w, int h, const PixelFunction& pixel) {
        // RGBA32 names the byte order in memory, so p[0] below is red on either endianness. The
        // caller owns the returned surface.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                eng::Color4B c = pixel(x, y);
                // Rows are pitch bytes apart, which may be more than w * 4.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        return s;
    }

protected:
    void writePng(const std::string& name, int w, int h, const PixelFunction& pixel) const {
        SDL_Surface* s = makeSurface(w, h, pixel);
        ASSERT_EQ(IMG_SavePNG(s, path(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    void writeSolidPng(const std::string& name, int w, int h, eng::Color4B color) const {
        writePng(name, w, h, [color](int, int) { return color; });
    }

    // The body is inserted as it stands, so it must already be well-formed key and value elements
    // with special characters escaped.
    static std::string plist(const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>" +
               body + "</dict></plist>\n";
    }

    // One format-2 frame entry.
    static std::string frame2(const std::string& name, const std::string& rect, bool rotated = false,
                              const std::string& offset = "{0,0}", const std::string& sourceSize = "") {
        // An empty sourceSize leaves the key out altogether instead of writing an empty value.
        std::string size =
            sourceSize.empty() ? "" : "<key>sourceSize</key><string>" + sourceSize + "</string>";
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + size + "</dict>";
    }

    // Takes the frames as one string of joined frame2 entries; the texture name is recorded in the
    // metadata for the loader to find.
    void writeSheet(const std::string& name, const std::string& texture, const std::string& frames,
                    int format = 2) const {
        writeText(name, plist("<key>frames</key><dict>" + frames +
                              "</dict><key>metadata</key><dict><key>format</key><integer>" +
                              std::to_string(format) + "</integer><key>textureFileName</key><string>" +
                              texture + "</string></dict>"));
    }

    static std::vector<unsigned char> gzip(const std::vector<unsigned char>& data) {
        z_stream z{};
        // 15 selects the largest window, and adding 16 asks zlib for a gzip header and trailer
        // instead of its own.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::vector<unsigned char> out(deflateBound(&z, uLong(data.size())) + 32);
        z.next_in = const_cast<Bytef*>(data.data());
        z.avail_in = uInt(data.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        // One call finishes the stream because the buffer was sized with deflateBound; total_out
        // is then the real length.
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

    static std::string base64(const std::vector<unsigned char>& data) {
        static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (size_t i = 0; i < data.size(); i += 3) {
            // Three bytes form a 24-bit number that is cut into four 6-bit digits. Missing bytes
            // count as zero and their digits become '=': the single byte 0x4D gives "TQ==".
            unsigned n = unsigned(data[i]) << 16;
            if (i + 1 < data.size()) n |= unsigned(data[i + 1]) << 8;
            if (i + 2 < data.size()) n |= unsigned(data[i + 2]);
            out += table[(n >> 18) & 63];
            out += table[(n >> 12) & 63];
            out += i + 1 < data.size() ? table[(n >> 6) & 63] : '=';
            out += i + 2 < data.size() ? table[n & 63] : '=';
        }
        return out;
    }

    std::vector<unsigned char> readFile(const std::string& name) const {
        // A file that can't be opened yields an empty vector, not an error.
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Draws a node (as if its parent were the window) into a window-sized target cleared to
    // opaque black.
    static eng::RefPtr<eng::RenderTexture> render(eng::Node* node) {
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        // Drawing has to happen between beginWithClear and end; the target is ready to be read
        // once it is returned.
        target->beginWithClear({0, 0, 0, 255});
        target->visit(node);
        target->end();
        return target;
    }

    // The pixel at a window point (points, origin bottom left).
    static eng::Color4B at(const eng::RenderTexture* target, float x, float y) {
        // Converts points to pixels: at scale 2, point (100, 50) reads pixel (200, 100). Fractions
        // of a pixel are cut off.
        float s = eng::Director::getInstance().getContentScaleFactor();
        return target->getPixel(int(x * s), int(y * s));
    }

    // Has no trailing slash; path() adds the separator.
    std::string _dir;
};

// A picture of width × height pixels in four coloured quarters (the bottom-right one
// translucent), held as a frame stored turned a quarter clockwise, as sheets store rotated frames.
struct QuarteredFrame {
    static constexpr eng::Color4B kTopLeft{255, 0, 0, 255}, kTopRight{0, 255, 0, 255},
        kBottomLeft{0, 0, 255, 255}, kBottomRight{255, 255, 255, 128};
    int width, height;

    // The colour at upright pixel (u, v), origin top left.
    eng::Color4B upright(int u, int v) const {
        // With an odd size the middle column or row belongs to the right or bottom half.
        bool left = u < width / 2, top = v < height / 2;
        return top ? (left ? kTopLeft : kTopRight) : (left ? kBottomLeft : kBottomRight);
    }

    // Stored pixel (x, y) holds the upright pixel (y, height − 1 − x).
    eng::RefPtr<eng::SpriteFrame> frame() const {
        // The surface is height pixels wide and width pixels tall. For a 4 x 2 picture, stored (0,
        // 0) holds upright (0, 1) and stored (1, 0) holds upright (0, 0).
        eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createWithSurface(
            RenderTest::makeSurface(height, width, [this](int x, int y) { return upright(y, height - 1 - x); }),
            "quartered");
        // The frame is given its upright size although the texture holds it turned; the true
        // argument marks the rotation.
        eng::Size size{float(width), float(height)};
        return eng::SpriteFrame::createWithTexture(texture, eng::Rect(eng::Vec2(), size), true, eng::Vec2(), size);
    }
};

// The limit is inclusive and applies to each channel by itself, alpha too. The differences are
// computed as int, so they can be negative without wrapping.
inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

namespace eng {
// Lives in the colour's namespace so that GoogleTest finds it when printing a failure. The casts
// print numbers where uint8_t would print characters.
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

// Fixes the tolerance at 3: a default argument is lost when a function is passed to EXPECT_PRED2,
// which needs exactly two parameters.
inline bool sameColor(eng::Color4B a, eng::Color4B b) {
    return near(a, b);
}

#define EXPECT_COLOR(actual, expected) EXPECT_PRED2(sameColor, actual, expected)
