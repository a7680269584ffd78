#include <algorithm>

#include "RenderTestFixture.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Sprite.h"

using namespace eng;

// Whole pictures as the software backend draws them into outputs of the window scales: a
// full-screen opaque picture must come out as the picture itself where it maps 1:1 and as an
// interpolation of it elsewhere, and translucent sprites still blend over it.
class BackendPixelTest : public RenderTest {
protected:
    static constexpr int kWidth = 640, kHeight = 960;  // the design area at content scale 2

    // Steep ramps and a checker: a texel taken from a few pixels away shows.
    static Color4B pattern(int x, int y) {
        return {uint8_t((x * 4) & 255), uint8_t((y * 3) & 255), uint8_t(((x / 16 + y / 16) % 2) * 200 + 20), 255};
    }

    // An RGB file without alpha, as the game's backgrounds are.
    void writeRgbPicture(const std::string& name, int w = kWidth, int h = kHeight,
                         const PixelFunction& pixel = pattern) const {
        SDL_Surface* rgba = makeSurface(w, h, pixel);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
        ASSERT_EQ(IMG_SavePNG(rgb, path(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(rgba);
    }

    // The node tree drawn by the backend into an output of that pixel size, as a window of that
    // size shows the 320 × 480 design area.
    struct Output {
        Output(int width, int height)
            : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {}
        Output(const Output&) = delete;
        Output& operator=(const Output&) = delete;
        SDL_Surface* surface;
        Color4B pixel(int x, int y) const {
            const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            return {p[0], p[1], p[2], p[3]};
        }
        ~Output() { SDL_FreeSurface(surface); }
    };
    static std::unique_ptr<Output> draw(Node* root, int width, int height) {
        auto out = std::make_unique<Output>(width, height);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out->surface);
        {
            SdlRenderBackend backend(sdl);
            Renderer renderer;
            renderer.beginFrame();
            root->visit(renderer, AffineTransform::identity());
            backend.clear({0, 0, 0, 255});
            backend.submit(renderer, Size(320, 480));
            SDL_RenderFlush(sdl);
        }
        SDL_DestroyRenderer(sdl);
        return out;
    }

    static RefPtr<Node> fullScreen(const std::string& picture) {
        RefPtr<Node> root = Node::create();
        RefPtr<Sprite> sprite = Sprite::create(picture);
        sprite->setPosition(160, 240);
        root->addChild(sprite);
        return root;
    }
};

TEST_F(BackendPixelTest, FullScreenOpaquePictureIsThePictureAtEveryWindowScale) {
    writeRgbPicture("background.png");
    RefPtr<Node> root = fullScreen("background.png");

    auto exact = draw(root, kWidth, kHeight);  // window scale 2: one texel a pixel
    size_t differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += exact->pixel(x, y) != pattern(x, y);
    EXPECT_EQ(differing, 0u);

    // Other scales: each pixel lies within the texels around its place in the picture.
    for (float scale : {1.f, 1.5f, 3.f}) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        int w = int(320 * scale), h = int(480 * scale);
        float texelsPerPixel = float(kWidth) / float(w);
        auto drawn = draw(root, w, h);
        size_t outside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sx = int(std::floor((float(x) + 0.5f) * texelsPerPixel - 0.5f));
                int sy = int(std::floor((float(y) + 0.5f) * texelsPerPixel - 0.5f));
                Color4B lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
                for (int dy = -1; dy <= 2; ++dy)
                    for (int dx = -1; dx <= 2; ++dx) {
                        Color4B t = pattern(std::clamp(sx + dx, 0, kWidth - 1), std::clamp(sy + dy, 0, kHeight - 1));
                        lo = {std::min(lo.r, t.r), std::min(lo.g, t.g), std::min(lo.b, t.b), 255};
                        hi = {std::max(hi.r, t.r), std::max(hi.g, t.g), std::max(hi.b, t.b), 255};
                    }
                Color4B p = drawn->pixel(x, y);
                bool within = p.a == 255 && p.r + 1 >= lo.r && p.r <= hi.r + 1 && p.g + 1 >= lo.g &&
                              p.g <= hi.g + 1 && p.b + 1 >= lo.b && p.b <= hi.b + 1;
                outside += !within;
            }
        EXPECT_EQ(outside, 0u);
    }
}

// A translucent picture and a faded opaque (RGB) one over the background: source over destination
// with the source's alpha, the same as before opaque pictures were drawn without blending.
TEST_F(BackendPixelTest, TranslucentSpritesBlendOverAnOpaqueBackground) {
    writeRgbPicture("background.png");
    writeSolidPng("glass.png", 40, 40, {255, 255, 255, 128});
    writeRgbPicture("solid.png", 40, 40, [](int, int) { return Color4B{0, 0, 255, 255}; });
    RefPtr<Node> root = fullScreen("background.png");
    RefPtr<Sprite> glass = Sprite::create("glass.png");
    glass->setPosition(60, 400);  // pixels 100 … 139, 140 … 179 from the top left
    root->addChild(glass);
    for (float turn : {0.f, 45.f}) {  // copied whole, and drawn as triangles
        RefPtr<Sprite> faded = Sprite::create("solid.png");
        faded->setPosition(200, 100 + turn * 2);  // pixels 380 … 419, 740 … 779 (turned: 560 … 599)
        faded->setRotation(turn);
        faded->setOpacity(64);
        root->addChild(faded);
    }

    auto drawn = draw(root, kWidth, kHeight);
    auto over = [](Color4B under, Color4B top, int alpha) {
        auto mix = [alpha](int d, int s) { return uint8_t((s * alpha + d * (255 - alpha) + 127) / 255); };
        return Color4B{mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), 255};
    };
    struct Probe {
        int x, y;
        Color4B top;
        int alpha;
    };
    const Probe probes[] = {
        {110, 150, {255, 255, 255, 255}, 128}, {135, 175, {255, 255, 255, 255}, 128},
        {390, 750, {0, 0, 255, 255}, 64},      {415, 775, {0, 0, 255, 255}, 64},
        {400, 580, {0, 0, 255, 255}, 64},      {390, 570, {0, 0, 255, 255}, 64},
        {300, 300, {0, 0, 0, 255}, 0},  // background alone
    };
    for (const Probe& p : probes)
        EXPECT_PRED3(near, drawn->pixel(p.x, p.y), over(pattern(p.x, p.y), p.top, p.alpha), 2)
            << p.x << ", " << p.y;
}

// On the software renderer a picture's pixels are held once, by SDL; the texture reads them
// from there while the backend lives and holds them itself again afterwards.
TEST_F(BackendPixelTest, PicturesKeepOneCopyOfTheirPixels) {
    writePng("tile.png", 40, 40, [](int x, int y) { return Color4B{uint8_t(x * 6), uint8_t(y * 6), 90, 255}; });
    RefPtr<Node> root = fullScreen("tile.png");
    Texture2D* texture = TextureCache::getInstance().addImage("tile.png");
    ASSERT_NE(texture, nullptr);
    const Color4B corner{0, 0, 90, 255}, inside{uint8_t(30 * 6), uint8_t(10 * 6), 90, 255};

    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
    auto drawnCentre = [&](SdlRenderBackend& backend) {  // texel (30, 10) lands on pixel (330, 470)
        Renderer renderer;
        renderer.beginFrame();
        root->visit(renderer, AffineTransform::identity());
        backend.submit(renderer, Size(320, 480));
        SDL_RenderFlush(sdl);
        const auto* p = static_cast<const uint8_t*>(out->pixels) + 470 * out->pitch + 330 * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    {
        SdlRenderBackend backend(sdl);
        EXPECT_EQ(drawnCentre(backend), inside);
        EXPECT_EQ(texture->getPixel(0, 0), corner);
        EXPECT_EQ(texture->getPixel(30, 10), inside);
        // A pixel written through the texture is the one SDL draws, with no upload between.
        auto* p = static_cast<uint8_t*>(texture->getSurface()->pixels) + 10 * texture->getSurface()->pitch + 30 * 4;
        p[0] = 1, p[1] = 2, p[2] = 3;
        EXPECT_EQ(drawnCentre(backend), (Color4B{1, 2, 3, 255}));
        EXPECT_EQ(backend.getUploadedTextureCount(), 1u);
        // Changed pixels announced: the backend takes them back and over again, nothing lost.
        p[0] = 4, p[1] = 5, p[2] = 6;
        texture->markPixelsChanged();
        EXPECT_EQ(drawnCentre(backend), (Color4B{4, 5, 6, 255}));
        EXPECT_EQ(texture->getPixel(0, 0), corner);
        p = static_cast<uint8_t*>(texture->getSurface()->pixels) + 10 * texture->getSurface()->pitch + 30 * 4;
        p[0] = 1, p[1] = 2, p[2] = 3;
        EXPECT_EQ(drawnCentre(backend), (Color4B{1, 2, 3, 255}));
    }
    // The backend is gone: the texture has its pixels, changes included, and draws again.
    EXPECT_EQ(texture->getPixel(0, 0), corner);
    EXPECT_EQ(texture->getPixel(30, 10), (Color4B{1, 2, 3, 255}));
    {
        SdlRenderBackend backend(sdl);
        EXPECT_EQ(drawnCentre(backend), (Color4B{1, 2, 3, 255}));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(out);
}
