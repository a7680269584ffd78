/*
 * Draws scenes and hand-recorded commands with the GLES backend into an offscreen framebuffer and
 * reads the pixels back. A test builds nodes or records into a Renderer; draw or submit clears the
 * output, draws and returns the pixels, which are then compared with the software backend's
 * picture or with colours worked out by hand. Counters for draw calls and uploads show what pixels
 * cannot: batching, splitting and the release of textures. Positions are measured from the bottom
 * left. Where no suitable context can be opened, the tests are skipped.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tests/engine/render/RenderTestFixture.h"
#include "HeadlessGlesContext.h"
#include "engine/platform/gles/GlesRenderBackend.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

using namespace eng;

namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
const Size kDesign(320, 480);

// Compares red, green and blue with a tolerance of 2; alpha is made equal first. The parameters
// are copies, so the callers' colours stay as they are.
bool sameRgb(Color4B a, Color4B b) {
    a.a = b.a = 255;
    return near(a, b, 2);
}

// Whether each colour channel lies within the range of the reference pixels in the 5 × 5 square
// around (x, y) of a 640 × 960 picture, give or take a little.
bool withinNeighbourhood(Color4B colour, const std::vector<Color4B>& reference, int x, int y) {
    // A reference range of 100 to 120 accepts 76 to 144. At the picture's border the square is cut
    // to the pixels that exist: x = 0 looks at columns 0 to 2.
    constexpr int kRadius = 2, kSlack = 24;
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int ny = std::max(0, y - kRadius); ny <= std::min(959, y + kRadius); ++ny)
        for (int nx = std::max(0, x - kRadius); nx <= std::min(639, x + kRadius); ++nx) {
            Color4B c = reference[size_t(ny) * 640 + size_t(nx)];
            const int channels[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], channels[i]);
                high[i] = std::max(high[i], channels[i]);
            }
        }
    const int channels[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
        if (channels[i] < low[i] - kSlack || channels[i] > high[i] + kSlack) return false;
    return true;
}

int rgbDifference(Color4B a, Color4B b) {
    // The largest of the three channel differences: (10, 0, 5) against (0, 0, 0) gives 10.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A macro splits its arguments at commas, so a braced colour has to stand in parentheses when it
// is passed here.
#define EXPECT_RGB(actual, expected) EXPECT_PRED2(sameRgb, actual, expected)

}  // namespace

// A real GLES 2 context (Mesa, surfaceless EGL) drawing into a 640 × 960 framebuffer: the
// window at content scale 2, so one point is two pixels.
class GlesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here.
        if (HasFatalFailure()) return;
        if (!_gl.open(640, 960))
            GTEST_SKIP() << "No OpenGL ES 2 context through EGL (Mesa's surfaceless platform): "
                         << _gl.error();
        _backend = std::make_unique<GlesRenderBackend>();
        _backend->setOutputSize(640, 960);
    }

    void TearDown() override {
        // The backend goes first, while the context its GL objects belong to still exists. After a
        // skipped SetUp it is null, and reset does nothing.
        _backend.reset();
        _gl.close();
        RenderTest::TearDown();
    }

    void resizeOutput(int width, int height) {
        // The framebuffer and the backend must agree on the size, since the backend places the
        // picture by the size it is told.
        ASSERT_TRUE(_gl.resize(width, height)) << _gl.error();
        _backend->setOutputSize(width, height);
    }

    // Clears, draws one frame and reads it back. The renderer is taken as const, so a test can
    // submit the same commands again at another output size.
    std::vector<Color4B> submit(const Renderer& renderer) {
        _backend->clear(kBlack);
        _backend->submit(renderer, kDesign);
        return _gl.readPixels();
    }

    std::vector<Color4B> draw(Node* node) {
        // A new renderer for each call keeps the commands of an earlier scene out of this one.
        Renderer renderer;
        renderer.beginFrame();
        node->visit(renderer, AffineTransform::identity());
        return submit(renderer);
    }

    // The output pixel at an output pixel position (origin bottom left).
    Color4B pixel(const std::vector<Color4B>& pixels, int x, int y) const {
        // Rows follow one another from the bottom, and the width is the current one, so this also
        // works after resizeOutput.
        return pixels[size_t(y) * size_t(_gl.width()) + size_t(x)];
    }

    // The pixel at a window point on the unletterboxed 640 × 960 output.
    Color4B at(const std::vector<Color4B>& pixels, float x, float y) const {
        // 45.5 points becomes pixel 91; a fraction of a pixel is cut off.
        return pixel(pixels, int(x * 2), int(y * 2));
    }

    HeadlessGlesContext _gl;
    std::unique_ptr<GlesRenderBackend> _backend;
};

// --- the same scenes as the software backend --------------------------------------------------

// Gradient pictures, a sheet and a bitmap font: enough structure that a flipped, shifted or
// wrongly tinted picture shows up in the comparison.
class GlesMatchesSoftwareTest : public GlesTest {
protected:
    void SetUp() override {
        GlesTest::SetUp();
        // A skip in the base SetUp returns only from there, so without this check the pictures
        // would still be prepared for a test that will not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The factors keep each channel within a byte: red ends at 63 * 4 = 252, green at 47 * 5 =
        // 235, and blue falls to 255 - 126 = 129.
        writePng("gradient.png", 64, 48, [](int x, int y) {
            return Color4B{uint8_t(x * 4), uint8_t(y * 5), uint8_t(255 - x * 2), 255};
        });
        writePng("disc.png", 40, 40, [](int x, int y) {
            int dx = x - 20, dy = y - 20;
            // Opaque within radius 18 (18² = 324), half transparent up to radius 20 (20² = 400)
            // and clear outside, so the blending of partly transparent pixels is compared too.
            uint8_t alpha = dx * dx + dy * dy < 324 ? 255 : dx * dx + dy * dy < 400 ? 128 : 0;
            return Color4B{240, 200, 40, alpha};
        });
        // Frames 8 pixels apart, as packed sheets keep them.
        writePng("sheet.png", 72, 32, [](int x, int y) {
            if (x < 32) return Color4B{200, uint8_t(y * 6), 40, 255};
            if (x < 40) return Color4B{0, 0, 0, 0};
            return Color4B{30, 160, uint8_t(x * 3), 200};
        });
        writeSheet("sheet.plist", "sheet.png",
                   frame2("warm", "{{0,0},{32,32}}") + frame2("cool", "{{40,0},{32,32}}"));
        writePng("font.png", 64, 16, [](int x, int y) {
            // Solid blocks 6 pixels wide and 12 high serve as the glyphs A, B and C, one in each
            // 8-pixel cell.
            bool glyph = y < 12 && x < 24 && (x % 8 < 6);
            return glyph ? Color4B{255, 255, 255, 255} : Color4B{0, 0, 0, 0};
        });
        writeText("font.fnt",
                  "info face=\"Fixture\" size=12 bold=0 italic=0 charset=\"\" unicode=1\n"
                  "common lineHeight=16 base=12 scaleW=64 scaleH=16 pages=1 packed=0\n"
                  "page id=0 file=\"font.png\"\n"
                  "chars count=3\n"
                  "char id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=66 x=8 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "char id=67 x=16 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n"
                  "kernings count=0\n");
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    }

    // One plain picture, one turned, scaled and mirrored at once, and two overlapping discs, of
    // which the lower is tinted and faded: a wrong drawing order would change the overlap.
    static RefPtr<Node> sprites() {
        RefPtr<Node> root = Node::create();
        RefPtr<Sprite> plain = Sprite::create("gradient.png");
        plain->setPosition(60, 400);
        root->addChild(plain);
        RefPtr<Sprite> turned = Sprite::create("gradient.png");
        turned->setPosition(200, 380);
        turned->setRotation(30);
        turned->setScale(1.5f);
        turned->setFlipX(true);
        root->addChild(turned);
        RefPtr<Sprite> faded = Sprite::create("disc.png");
        faded->setPosition(120, 200);
        faded->setColor({255, 128, 255});
        faded->setOpacity(160);
        root->addChild(faded);
        RefPtr<Sprite> over = Sprite::create("disc.png");
        over->setPosition(130, 210);
        root->addChild(over);
        return root;
    }

    static RefPtr<Node> colourLayers() {
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({20, 40, 90, 255}));
        RefPtr<LayerColor> band = LayerColor::create({250, 60, 30, 128}, 200, 100);
        band->setPosition(40, 150);
        root->addChild(band);
        RefPtr<LayerColor> veil = LayerColor::create({255, 255, 255, 60}, 100, 300);
        veil->setPosition(180, 100);
        root->addChild(veil);
        return root;
    }

    static RefPtr<Node> labels() {
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({60, 60, 60, 255}));
        RefPtr<LabelBMFont> big = LabelBMFont::create("ABCABC", "font.fnt");
        big->setPosition(160, 300);
        big->setScale(3);
        big->setColor({255, 200, 0});
        root->addChild(big);
        RefPtr<LabelBMFont> small = LabelBMFont::create("CBA", "font.fnt");
        small->setPosition(100, 100);
        small->setOpacity(150);
        root->addChild(small);
        return root;
    }

    // Forty sprites in 8 columns and 5 rows, every third one cool. Sprite 9 lands in column 1, row
    // 1, at (66, 120), turned by 99 % 50 - 25 = 24 degrees.
    static RefPtr<Node> sheetBatch() {
        RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("sheet.png", 40);
        for (int i = 0; i < 40; ++i) {
            RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(i % 3 ? "warm" : "cool");
            s->setPosition(float(30 + (i % 8) * 36), float(40 + (i / 8) * 80));
            s->setRotation(float(i * 11 % 50) - 25);
            batch->addChild(s);
        }
        return batch;
    }
};

TEST_F(GlesMatchesSoftwareTest, ScenesMatchTheSoftwareBackend) {
    struct Case {
        const char* name;
        RefPtr<Node> (*scene)();
    };
    const Case cases[] = {
        {"sprites", &sprites},
        {"colour layers", &colourLayers},
        {"labels", &labels},
        {"sheet batch", &sheetBatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same nodes are drawn by both backends, so a difference cannot come from the way the
        // scene was built.
        RefPtr<Node> scene = c.scene();
        std::vector<Color4B> gl = draw(scene);
        RefPtr<RenderTexture> software = render(scene);
        std::vector<Color4B> reference = software->readPixels(0, 0, 640, 960);
        // The loops below index both pictures with the same formula, so equal sizes are required
        // first.
        ASSERT_EQ(gl.size(), reference.size());
        // Linear filtering (GL) and the software renderer's sampling differ at the edges of
        // scaled and turned pictures: a pixel passes when each channel lies within the range of
        // the reference pixels around it. Alpha is not compared: GL blends it with the colour's
        // factors, SDL composes it.
        size_t lit = 0, differing = 0;
        long long totalDifference = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 640; ++x) {
                Color4B mine = gl[size_t(y) * 640 + size_t(x)];
                Color4B theirs = reference[size_t(y) * 640 + size_t(x)];
                // Summed for each pixel, even where the neighbourhood test passes, so that a
                // slight change of colour over the whole picture is noticed.
                totalDifference += rgbDifference(mine, theirs);
                if (theirs.r + theirs.g + theirs.b > 0) ++lit;
                if (!withinNeighbourhood(mine, reference, x, y)) ++differing;
            }
        // More than 12288 of the 614400 pixels have to be lit, because two nearly black pictures
        // would match without proving much.
        EXPECT_GT(lit, gl.size() / 50) << "the scene draws almost nothing";
        // About one lit pixel in a thousand may fall outside: with 50000 lit ones the bound is 51,
        // so 50 may differ. The added 1 keeps the bound above zero for small counts.
        EXPECT_LT(differing, lit / 1000 + 1) << differing << " of " << lit << " lit pixels differ";
        EXPECT_LT(double(totalDifference) / double(gl.size()), 1.0) << "mean colour difference per pixel";
    }
}

// --- exact pixels -------------------------------------------------------------------------------

TEST_F(GlesTest, TintedFadedSpriteLandsOnItsPixels) {
    // At two pixels per point the picture covers 10 × 10 points, so centred on (50, 60) it spans
    // 45 to 55 across and 55 to 65 upwards. The probes sit half a point inside and outside these
    // edges.
    writeSolidPng("solid.png", 20, 20, {200, 100, 50, 255});
    RefPtr<Sprite> sprite = Sprite::create("solid.png");
    sprite->setPosition(50, 60);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    std::vector<Color4B> pixels = draw(sprite);
    // colour × texel = (200, 50, 0) at alpha 128/255, over black.
    EXPECT_RGB(at(pixels, 50, 60), (Color4B{100, 25, 0, 255}));
    EXPECT_RGB(at(pixels, 45.5f, 55.5f), (Color4B{100, 25, 0, 255}));
    EXPECT_RGB(at(pixels, 54.5f, 64.5f), (Color4B{100, 25, 0, 255}));
    EXPECT_RGB(at(pixels, 44.5f, 60), kBlack);
    EXPECT_RGB(at(pixels, 55.5f, 60), kBlack);
    EXPECT_RGB(at(pixels, 50, 65.5f), kBlack);
    EXPECT_RGB(at(pixels, 50, 54.5f), kBlack);
}

// Each blend function as GL computes it: src × srcFactor + dst × dstFactor, with the picture
// drawn over a grey layer. Most of these have no exact SDL blend mode.
TEST_F(GlesTest, BlendFunctionsAreExact) {
    using F = BlendFactor;
    // Worked for red: normal blending gives 100 × 0.502 + 80 × 0.498 ≈ 90, additive 100 × 0.502 +
    // 80 ≈ 130. A sum above 255 is clamped, as for green with One and One: 200 + 120 gives 255.
    const Color4B texel{100, 200, 40, 128};
    const Color4B backdrop{80, 120, 160, 255};
    struct Case {
        BlendFunc blend;
        Color4B expected;
    };
    // a = 128/255 ≈ 0.502
    const Case cases[] = {
        {BlendFunc::alphaNonPremultiplied(), {90, 160, 100, 255}},  // src·a + dst·(1-a)
        {BlendFunc::additive(), {130, 220, 180, 255}},              // src·a + dst
        {BlendFunc::alphaPremultiplied(), {140, 255, 120, 255}},    // src + dst·(1-a)
        {{F::One, F::One}, {180, 255, 200, 255}},
        {{F::One, F::Zero}, {100, 200, 40, 255}},
        {{F::DstColor, F::Zero}, {31, 94, 25, 255}},            // src·dst
        {{F::OneMinusDstColor, F::One}, {149, 226, 175, 255}},  // screen
        {{F::Zero, F::OneMinusSrcColor}, {49, 26, 135, 255}},   // dst·(1-src)
    };
    writeSolidPng("texel.png", 20, 20, texel);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.blend.src) << "/" << int(c.blend.dst));
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create(backdrop));
        RefPtr<Sprite> sprite = Sprite::create("texel.png");
        sprite->setPosition(100, 100);
        sprite->setBlendFunc(c.blend);
        root->addChild(sprite);
        std::vector<Color4B> pixels = draw(root);
        EXPECT_RGB(at(pixels, 100, 100), c.expected);
        // The sprite covers 95 to 105, so this point shows the untouched layer.
        EXPECT_RGB(at(pixels, 150, 150), backdrop);
    }
}

TEST_F(GlesTest, OverlappingAdditiveSpritesAddUp) {
    writeSolidPng("dim.png", 20, 20, {100, 50, 0, 255});
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> s = Sprite::create("dim.png");
        s->setBlendFunc(BlendFunc::additive());
        // The sprites span 45 to 55 and 50 to 60. The probes at 46 and 58 meet one of them, the
        // probe at 52 both.
        s->setPosition(50 + float(i) * 5, 50);
        root->addChild(s);
    }
    std::vector<Color4B> pixels = draw(root);
    EXPECT_RGB(at(pixels, 46, 50), (Color4B{100, 50, 0, 255}));
    EXPECT_RGB(at(pixels, 52, 50), (Color4B{200, 100, 0, 255}));
    EXPECT_RGB(at(pixels, 58, 50), (Color4B{100, 50, 0, 255}));
}

// --- letterbox and clipping ---------------------------------------------------------------------

// An 800 × 600 surface: scale 1.25, the design area 400 pixels wide from x = 200; a 1080 × 2160
// one: scale 3.375, the area 1620 pixels high from y = 270.
TEST_F(GlesTest, LetterboxBordersStayBlackOnOtherAspectRatios) {
    // The commands are recorded once in design points and submitted at both output sizes, so the
    // scaling is left to the backend.
    Renderer renderer;
    renderer.beginFrame();
    renderer.drawSolidRect(Rect(-100, -100, 520, 680), kWhite);  // beyond the design area
    renderer.pushClipRect(Rect(10, 20, 30, 40));
    renderer.drawSolidRect(Rect(0, 0, 320, 480), {255, 0, 0, 255});
    renderer.popClipRect();

    // The smaller ratio decides: 800 / 320 = 2.5 and 600 / 480 = 1.25. An area 400 pixels wide
    // leaves 200 on each side, so columns 199 and 600 are the nearest black ones.
    resizeOutput(800, 600);
    std::vector<Color4B> wide = submit(renderer);
    EXPECT_FLOAT_EQ(_backend->getViewport().scale, 1.25f);
    EXPECT_RGB(pixel(wide, 199, 300), kBlack);
    EXPECT_RGB(pixel(wide, 200, 300), kWhite);
    EXPECT_RGB(pixel(wide, 599, 300), kWhite);
    EXPECT_RGB(pixel(wide, 600, 300), kBlack);
    EXPECT_RGB(pixel(wide, 400, 0), kWhite);
    EXPECT_RGB(pixel(wide, 400, 599), kWhite);
    // The clip (10, 20)–(40, 60) points is (212.5, 25)–(250, 75) pixels from the bottom left.
    EXPECT_RGB(pixel(wide, 214, 27), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(pixel(wide, 248, 73), (Color4B{255, 0, 0, 255}));
    // The left clip edge, 212.5, falls within a pixel, so the probes keep a little away from it:
    // 214 is inside, 211 outside.
    EXPECT_RGB(pixel(wide, 211, 50), kWhite);
    EXPECT_RGB(pixel(wide, 251, 50), kWhite);
    EXPECT_RGB(pixel(wide, 230, 24), kWhite);
    EXPECT_RGB(pixel(wide, 230, 76), kWhite);

    // Now the width decides: 1080 / 320 = 3.375 against 2160 / 480 = 4.5. The area ends at 270 +
    // 1620 = 1890, the first black row above it.
    resizeOutput(1080, 2160);
    std::vector<Color4B> tall = submit(renderer);
    EXPECT_RGB(pixel(tall, 540, 269), kBlack);
    EXPECT_RGB(pixel(tall, 540, 270), kWhite);
    EXPECT_RGB(pixel(tall, 540, 1889), kWhite);
    EXPECT_RGB(pixel(tall, 540, 1890), kBlack);
    EXPECT_RGB(pixel(tall, 0, 1000), kWhite);
    EXPECT_RGB(pixel(tall, 1079, 1000), kWhite);
    // (10, 20)–(40, 60) points: x 33.75 … 135, y 270 + 67.5 … 270 + 202.5.
    EXPECT_RGB(pixel(tall, 36, 340), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(pixel(tall, 133, 470), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(pixel(tall, 31, 400), kWhite);
    EXPECT_RGB(pixel(tall, 137, 400), kWhite);
    EXPECT_RGB(pixel(tall, 80, 335), kWhite);
    EXPECT_RGB(pixel(tall, 80, 475), kWhite);
}

TEST_F(GlesTest, NestedAndEmptyClipsLimitDrawing) {
    Renderer renderer;
    renderer.beginFrame();
    renderer.pushClipRect(Rect(10, 10, 100, 100));
    renderer.pushClipRect(Rect(50, 50, 100, 100));  // intersected: (50, 50)–(110, 110)
    renderer.drawSolidRect(Rect(0, 0, 320, 480), kWhite);
    renderer.popClipRect();
    renderer.pushClipRect(Rect(200, 200, 0, 10));  // empty: nothing
    renderer.drawSolidRect(Rect(0, 0, 320, 480), {255, 0, 0, 255});
    renderer.popClipRect();
    renderer.popClipRect();
    std::vector<Color4B> pixels = submit(renderer);
    // The rectangle under the empty clip must cost no draw call, and not merely stay invisible.
    EXPECT_EQ(_backend->getLastDrawCallCount(), 1u);
    EXPECT_RGB(at(pixels, 51, 51), kWhite);
    EXPECT_RGB(at(pixels, 109, 109), kWhite);
    EXPECT_RGB(at(pixels, 49, 80), kBlack);
    EXPECT_RGB(at(pixels, 111, 80), kBlack);
    EXPECT_RGB(at(pixels, 80, 111), kBlack);
    EXPECT_RGB(at(pixels, 200, 205), kBlack);
}

// --- draw calls, indices and uploads ------------------------------------------------------------

TEST_F(GlesTest, AHundredSpritesOfOneSheetAreOneDrawCall) {
    writePng("sheet.png", 40, 20, [](int x, int) {
        return x < 20 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
    });
    writeSheet("sheet.plist", "sheet.png",
               frame2("red", "{{0,0},{20,20}}") + frame2("green", "{{20,0},{20,20}}"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("sheet.png", 100);
    for (int i = 0; i < 100; ++i) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(i % 2 ? "green" : "red");
        // Steps of 12 points for sprites of 10 points leave gaps of 2. Sprite 1 is green at (17,
        // 5), sprite 99 green at (113, 113).
        s->setPosition(float(5 + (i % 10) * 12), float(5 + (i / 10) * 12));
        batch->addChild(s);
    }
    std::vector<Color4B> pixels = draw(batch);
    EXPECT_EQ(_backend->getLastDrawCallCount(), 1u);
    EXPECT_TRUE(_backend->usesWideIndices()) << "Mesa offers OES_element_index_uint";
    EXPECT_RGB(at(pixels, 5, 5), (Color4B{255, 0, 0, 255}));
    EXPECT_RGB(at(pixels, 17, 5), (Color4B{0, 255, 0, 255}));
    EXPECT_RGB(at(pixels, 113, 113), (Color4B{0, 255, 0, 255}));
}

// 20 000 quads (80 000 vertices) in one batch: with 16-bit indices the batch is drawn in two
// parts, with the same picture as with 32-bit indices.
TEST_F(GlesTest, SixteenBitIndicesSplitLargeBatches) {
    writeSolidPng("dot.png", 2, 2, kWhite);
    RefPtr<Texture2D> dot = TextureCache::getInstance().addImage("dot.png");
    ASSERT_NE(dot, nullptr);
    Renderer renderer;
    renderer.beginFrame();
    for (int i = 0; i < 20000; ++i) {
        // 160 quads of 2 points fill the width of 320 points, and 125 rows reach 250 points, so
        // none overlap and none are cut off.
        float x = float(i % 160) * 2, y = float(i / 160) * 2;
        // Runs from 55 to 254, so neither this value nor its complement wraps.
        uint8_t shade = uint8_t(55 + i % 200);
        Color4B color{shade, uint8_t(255 - shade), uint8_t(i / 160), 255};
        Vertex quad[4] = {{{x, y}, color, {0, 0}},
                          {{x + 2, y}, color, {1, 0}},
                          {{x, y + 2}, color, {0, 1}},
                          {{x + 2, y + 2}, color, {1, 1}}};
        renderer.drawQuad(dot, BlendFunc::alphaNonPremultiplied(), quad);
    }
    // The renderer has to deliver a single batch, otherwise the draw call counts below would not
    // show the splitting.
    ASSERT_EQ(renderer.drawCallCount(), 1u);
    std::vector<Color4B> wide = submit(renderer);
    EXPECT_EQ(_backend->getLastDrawCallCount(), 1u);

    // A 16-bit index reaches 65536 vertices, which is 16384 quads, so 20000 quads need two calls.
    // This second backend draws into the same framebuffer but does not go through the submit
    // helper, hence its own size, clear and submit.
    GlesRenderBackend narrow(GlesRenderBackend::IndexWidth::Only16Bits);
    narrow.setOutputSize(640, 960);
    narrow.clear(kBlack);
    narrow.submit(renderer, kDesign);
    std::vector<Color4B> split = _gl.readPixels();
    EXPECT_FALSE(narrow.usesWideIndices());
    EXPECT_EQ(narrow.getLastDrawCallCount(), 2u);
    EXPECT_TRUE(wide == split) << "16-bit and 32-bit indices draw different pictures";
    // Quad 19999 is column 159 of row 124: it starts at (318, 248) and its shade is 55 + 199 =
    // 254.
    EXPECT_RGB(at(split, 319, 249), (Color4B{254, 1, 124, 255}));  // the last quad
}

TEST_F(GlesTest, ChangedPixelsAreUploadedAgainAndUnusedUploadsReleased) {
    writeSolidPng("paint.png", 20, 20, {255, 0, 0, 255});
    RefPtr<Sprite> sprite = Sprite::create("paint.png");
    sprite->setPosition(50, 50);
    EXPECT_RGB(at(draw(sprite), 50, 50), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(_backend->getTextureUploadCount(), 1u);
    draw(sprite);
    EXPECT_EQ(_backend->getTextureUploadCount(), 1u) << "unchanged pixels are not uploaded again";

    SDL_Surface* surface = sprite->getTexture()->getSurface();
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // Rows are pitch bytes apart, which can be more than the width times 4.
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 255;
        }
    // The pixels were written directly into the surface, so the change has to be announced. The
    // upload count then rises to 2 while the number of textures held stays 1.
    sprite->getTexture()->markPixelsChanged();
    EXPECT_RGB(at(draw(sprite), 50, 50), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(_backend->getTextureUploadCount(), 2u);
    EXPECT_EQ(_backend->getUploadedTextureCount(), 1u);

    // The sprite and the cache can each keep the texture alive, so both let go of it. Its upload
    // is expected to be gone after one more drawn frame.
    sprite = nullptr;
    TextureCache::getInstance().removeAllTextures();
    draw(LayerColor::create({0, 0, 0, 255}));
    EXPECT_EQ(_backend->getUploadedTextureCount(), 0u);
}

// --- lost context -------------------------------------------------------------------------------

TEST_F(GlesTest, DrawingWorksAgainAfterTheContextIsMadeAnew) {
    writeSolidPng("kept.png", 20, 20, {0, 200, 100, 255});
    RefPtr<Sprite> sprite = Sprite::create("kept.png");
    sprite->setPosition(80, 80);
    EXPECT_RGB(at(draw(sprite), 80, 80), (Color4B{0, 200, 100, 255}));
    EXPECT_EQ(_backend->getUploadedTextureCount(), 1u);

    // The old context takes its GL objects with it. invalidateContext comes after the new one is
    // open and must make the backend forget its uploads, so that the next draw creates them again.
    _gl.close();
    ASSERT_TRUE(_gl.open(640, 960)) << _gl.error();
    _backend->invalidateContext();
    EXPECT_EQ(_backend->getUploadedTextureCount(), 0u);
    std::vector<Color4B> pixels = draw(sprite);
    EXPECT_RGB(at(pixels, 80, 80), (Color4B{0, 200, 100, 255}));
    EXPECT_RGB(at(pixels, 95, 80), kBlack);
    // The count runs on across the lost context: one upload before and one after.
    EXPECT_EQ(_backend->getTextureUploadCount(), 2u);
}

// Large frames stored rotated (which crashed the software backend) show right side up here too.
TEST_F(GlesTest, LargeRotatedFramesDrawUpright) {
    for (QuarteredFrame picture : {QuarteredFrame{1024, 1024}, QuarteredFrame{1008, 1657}, QuarteredFrame{1500, 690}}) {
        SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(picture.frame());
        // With the anchor in the corner the frame starts at the output's origin, so quarter needs
        // no offset.
        sprite->setAnchorPoint(Vec2());
        sprite->setScale(0.4f);  // to fit the 640 × 960 output
        std::vector<Color4B> pixels = draw(sprite);
        float w = float(picture.width) * 0.4f, h = float(picture.height) * 0.4f;  // output pixels
        // Takes the centre of a quarter of the picture; y runs upwards, so 0.75 is the upper half.
        auto quarter = [&](float fx, float fy) { return pixel(pixels, int(w * fx), int(h * fy)); };
        EXPECT_RGB(quarter(0.25f, 0.75f), QuarteredFrame::kTopLeft);
        EXPECT_RGB(quarter(0.75f, 0.75f), QuarteredFrame::kTopRight);
        EXPECT_RGB(quarter(0.25f, 0.25f), QuarteredFrame::kBottomLeft);
        EXPECT_RGB(quarter(0.75f, 0.25f), (Color4B{128, 128, 128, 255}));
    }
}
