/*
 * Checks how the SDL backend turns recorded draws into pixels: the choice of blend modes,
 * letterboxing, clipping and large rotated frames. Some tests draw through the fixture's render()
 * or a RenderTexture. Others record into a Renderer, replay it with submit() on a software
 * renderer and read the surface behind it. Those keep an order: record, submit, flush, then read.
 * The backend sits in an inner scope so that it is gone before the SDL renderer it uses is
 * destroyed.
 */
#include "tests/engine/render/RenderTestFixture.h"
#include "engine/draw/Viewport.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

using namespace eng;

class BackendTest : public RenderTest {};

TEST_F(BackendTest, BlendFunctionsMapToSdlModes) {
    using F = BlendFactor;
    struct Case {
        BlendFunc blend;
        SDL_BlendMode exact, nearest;
    };
    // SDL_BLENDMODE_INVALID in the exact column means that no standard mode gives the same result,
    // while the nearest column still has to name a usable one. Premultiplied alpha, for example,
    // has no exact mode and falls back to BLEND.
    const Case cases[] = {
        {BlendFunc::alphaNonPremultiplied(), SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND},
        {BlendFunc::additive(), SDL_BLENDMODE_ADD, SDL_BLENDMODE_ADD},
        {{F::One, F::Zero}, SDL_BLENDMODE_NONE, SDL_BLENDMODE_NONE},
        {{F::DstColor, F::Zero}, SDL_BLENDMODE_MOD, SDL_BLENDMODE_MOD},
        {{F::DstColor, F::OneMinusSrcAlpha}, SDL_BLENDMODE_MUL, SDL_BLENDMODE_MUL},
        {BlendFunc::alphaPremultiplied(), SDL_BLENDMODE_INVALID, SDL_BLENDMODE_BLEND},
        {{F::One, F::One}, SDL_BLENDMODE_INVALID, SDL_BLENDMODE_ADD},
        {{F::OneMinusDstColor, F::OneMinusSrcColor}, SDL_BLENDMODE_INVALID, SDL_BLENDMODE_ADD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlRenderBackend::exactStandardBlendMode(c.blend), c.exact);
        EXPECT_EQ(SdlRenderBackend::nearestStandardBlendMode(c.blend), c.nearest);
    }
}

TEST_F(BackendTest, SoftwareRendererFallsBackToStandardModes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderBackend backend(renderer);
        // Without custom modes blendModeFor() has to answer with the nearest standard one, so
        // premultiplied alpha gives BLEND here, as in the table above.
        EXPECT_FALSE(backend.supportsCustomBlendModes());
        EXPECT_EQ(backend.blendModeFor(BlendFunc::alphaPremultiplied()), SDL_BLENDMODE_BLEND);
        EXPECT_EQ(backend.blendModeFor(BlendFunc::additive()), SDL_BLENDMODE_ADD);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(BackendTest, AdditiveQuadsAddUp) {
    writeSolidPng("dim.png", 20, 20, {100, 50, 0, 255});
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> s = Sprite::create("dim.png");
        s->setBlendFunc(BlendFunc::additive());
        // The picture is 20 pixels, or 10 points, wide, so the sprites cover x 45 to 55 and 50 to
        // 60. Point 46 lies in the first alone and keeps 100, 50; point 52 lies in both and gets
        // 200, 100.
        s->setPosition(50 + float(i) * 5, 50);
        root->addChild(s);
    }
    auto target = render(root);
    EXPECT_COLOR(at(target, 46, 50), (Color4B{100, 50, 0, 255}));
    EXPECT_COLOR(at(target, 52, 50), (Color4B{200, 100, 0, 255}));
}

TEST_F(BackendTest, DesignAreaIsLetterboxedInAnyOutputSize) {
    // The smaller ratio wins: 800 / 320 is 2.5 and 600 / 480 is 1.25. At 1.25 the area is 400
    // pixels wide, and the 400 left over are split into two borders of 200.
    Viewport wide = Viewport::fit(Size(320, 480), 800, 600);
    EXPECT_FLOAT_EQ(wide.scale, 1.25f);
    EXPECT_FLOAT_EQ(wide.offsetX, 200);
    EXPECT_FLOAT_EQ(wide.offsetY, 0);
    // Design y counts up and pixel y counts down, so the design origin lands on the bottom row,
    // 600.
    EXPECT_EQ(wide.toPixels({0, 0}), Vec2(200, 600));
    // (600 - 200) / 1.25 is 320. Pixel y 0 gives 0 and not 480, so this direction does not flip y.
    EXPECT_EQ(wide.toViewPoint({600, 0}), Vec2(320, 0));
    // Here the width limits the scale to 1, and the spare 960 - 480 pixels leave 240 above and
    // below.
    Viewport tall = Viewport::fit(Size(320, 480), 320, 960);
    EXPECT_FLOAT_EQ(tall.scale, 1);
    EXPECT_FLOAT_EQ(tall.offsetY, 240);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        SdlRenderBackend backend(sdl);
        Renderer renderer;
        renderer.beginFrame();
        // Unclipped, the layer would reach pixel 200 + 400 * 1.25 = 700. The design area ends at
        // 600, so the black pixel at 605 shows that submit() cuts off what sticks out.
        RefPtr<LayerColor> layer = LayerColor::create({255, 255, 255, 255}, 400, 480);  // wider than the area
        layer->visit(renderer, AffineTransform::identity());
        backend.clear({0, 0, 0, 255});
        backend.submit(renderer, Size(320, 480));
        // SDL queues draw commands; the surface is read directly below, so they must have been
        // carried out by then.
        SDL_RenderFlush(sdl);
        auto pixel = [&](int x, int y) {
            // RGBA32 stores red in the first of a pixel's four bytes. Red is enough to tell white
            // from black, and the pitch is used because rows may be padded.
            return static_cast<uint8_t*>(surface->pixels)[y * surface->pitch + x * 4];
        };
        EXPECT_EQ(pixel(100, 300), 0);    // left border
        EXPECT_EQ(pixel(205, 300), 255);  // inside
        EXPECT_EQ(pixel(595, 300), 255);
        EXPECT_EQ(pixel(605, 300), 0);  // right border stays clear
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(BackendTest, ClipRectanglesLimitDrawing) {
    Renderer renderer;
    renderer.beginFrame();
    // The clip covers 10 to 30 on both axes and the rectangle 0 to 100. Of the points read at the
    // end, (20, 20) is inside, (5, 20) is left of the clip and (20, 35) above it.
    renderer.pushClipRect(Rect(10, 10, 20, 20));
    renderer.drawSolidRect(Rect(0, 0, 100, 100), {255, 255, 255, 255});
    renderer.popClipRect();
    RefPtr<RenderTexture> target = RenderTexture::create();
    // Fills the picture with opaque black, so that pixels the clip keeps out have a known colour.
    target->beginWithClear({0, 0, 0, 255});
    target->end();
    // The renderer draws straight into the render texture's own surface, which lets at() read the
    // result. The target therefore has to outlive this renderer.
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target->getTexture()->getSurface());
    {
        SdlRenderBackend backend(sdl);
        backend.submit(renderer, Size(320, 480));
        SDL_RenderFlush(sdl);
    }
    SDL_DestroyRenderer(sdl);
    EXPECT_COLOR(at(target, 20, 20), (Color4B{255, 255, 255, 255}));
    EXPECT_COLOR(at(target, 5, 20), (Color4B{0, 0, 0, 255}));
    EXPECT_COLOR(at(target, 20, 35), (Color4B{0, 0, 0, 255}));
}

// Frames of those sizes stored rotated, drawn 1:1: SDL's rasteriser overflowed on triangles
// this large and crashed.
TEST_F(BackendTest, LargeRotatedFramesDrawUprightWithoutACrash) {
    for (QuarteredFrame picture : {QuarteredFrame{1024, 1024}, QuarteredFrame{1008, 1657}, QuarteredFrame{1500, 690}}) {
        SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(picture.frame());
        sprite->setAnchorPoint(Vec2());
        // The size is given in points, two pixels each, so halving the pixel size makes the target
        // exactly as large as the frame. With the anchor at the corner, picture and target pixels
        // then coincide.
        RefPtr<RenderTexture> target = RenderTexture::create(float(picture.width) / 2, float(picture.height) / 2);
        target->beginWithClear({0, 0, 0, 255});
        target->visit(sprite);
        target->end();
        // Every pixel away from the quarters' borders has its quarter's colour (translucent
        // white over black once: a pixel drawn twice would show brighter, one missed black).
        size_t wrong = 0;
        // Mismatches are counted and checked once per picture, since a check per pixel could
        // report over a million failures.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                if (std::abs(x - picture.width / 2) < 3 || std::abs(y - picture.height / 2) < 3) continue;
                Color4B expected = picture.upright(x, picture.height - 1 - y);  // target rows count up
                // White at alpha 128 over black gives 255 * 128 / 255 = 128, and the target stays
                // opaque.
                if (expected.a == 128) expected = {128, 128, 128, 255};
                if (!near(target->getPixel(x, y), expected, 4)) ++wrong;
            }
        EXPECT_EQ(wrong, 0u);
    }
}
