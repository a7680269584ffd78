/*
 * Draws two-colour scenes and plain clears into RenderTexture and reads them back as pixels, as
 * saved files and as the texture of a sprite. The tests pin down the direction of the rows:
 * getPixel() and readPixels() count from the bottom, while saved files start with the top row.
 * Drawing happens between beginWithClear() and end(), and the results are read after end().
 */
#include "tests/engine/render/RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

using namespace eng;

class RenderTextureTest : public RenderTest {
protected:
    // Reads a pixel of a surface in any format by converting a copy to RGBA bytes; a format
    // without alpha comes out as 255. Here y counts from the top, unlike getPixel(). The copy is
    // freed and the caller keeps its surface. The whole picture is converted on each call, so this
    // suits a few samples only.
    static Color4B pixelOf(SDL_Surface* s, int x, int y) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        Color4B c{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(rgba);
        return c;
    }

    // Bottom half red, top half blue, as a scene.
    static RefPtr<Scene> twoColourScene() {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}, 320, 240));
        RefPtr<LayerColor> top = LayerColor::create({0, 0, 255, 255}, 320, 240);
        top->setPosition(0, 240);
        scene->addChild(top);
        return scene;
    }
};

TEST_F(RenderTextureTest, IsWindowSizedAndReadsPixelsFromTheBottomLeft) {
    // Without a size the target covers the 320 x 480 window at two pixels a point.
    RefPtr<RenderTexture> target = RenderTexture::create();
    EXPECT_EQ(target->getPixelsWide(), 640);
    EXPECT_EQ(target->getPixelsHigh(), 960);
    RefPtr<Scene> scene = twoColourScene();
    target->beginWithClear({0, 0, 0, 0});
    target->visit(scene);
    target->end();
    EXPECT_COLOR(target->getPixel(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_COLOR(target->getPixel(639, 959), (Color4B{0, 0, 255, 255}));
    // The colours meet at 240 points, which is pixel row 480. The strip holds rows 478 to 481, so
    // strip[1] is the last red row and strip[2] the first blue one.
    std::vector<Color4B> strip = target->readPixels(10, 478, 1, 4);  // across the seam, bottom row first
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_COLOR(strip[1], (Color4B{255, 0, 0, 255}));
    EXPECT_COLOR(strip[2], (Color4B{0, 0, 255, 255}));
    // Column 700 lies beyond the width of 640, and a request wholly outside gives an empty list.
    EXPECT_TRUE(target->readPixels(700, 0, 5, 5).empty());
}

TEST_F(RenderTextureTest, SavedJpegAndPngReadBack) {
    Director::getInstance().runWithScene(twoColourScene());
    step();
    RefPtr<RenderTexture> target = RenderTexture::create();
    target->drawRunningScene();
    ASSERT_TRUE(target->saveToFile("screenshot.jpg", ImageFormat::JPEG));
    ASSERT_TRUE(target->saveToFile("screenshot.png", ImageFormat::PNG));
    std::string writable = FileUtils::getInstance().getWritablePath();

    SDL_Surface* jpeg = IMG_Load((writable + "screenshot.jpg").c_str());
    ASSERT_NE(jpeg, nullptr) << IMG_GetError();
    EXPECT_EQ(jpeg->w, 640);
    EXPECT_EQ(jpeg->h, 960);
    // JPEG is lossy, so the colours may be off by up to 12. Row 100 from the top is in the blue
    // upper half and row 900 in the red lower one.
    EXPECT_PRED3([](Color4B a, Color4B b, int t) { return near(a, b, t); }, pixelOf(jpeg, 320, 100),
                 (Color4B{0, 0, 255, 255}), 12);
    EXPECT_PRED3([](Color4B a, Color4B b, int t) { return near(a, b, t); }, pixelOf(jpeg, 320, 900),
                 (Color4B{255, 0, 0, 255}), 12);
    SDL_FreeSurface(jpeg);

    SDL_Surface* png = IMG_Load((writable + "screenshot.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_COLOR(pixelOf(png, 320, 100), (Color4B{0, 0, 255, 255}));  // files are upright: top row first
    SDL_FreeSurface(png);

    LogCapture log;
    // The folder does not exist, so saving must return false and name the path in the log.
    EXPECT_FALSE(target->saveToFileAtPath(path("no/such/folder/x.png"), ImageFormat::PNG));
    EXPECT_TRUE(log.contains("no/such/folder/x.png"));
}

TEST_F(RenderTextureTest, ItsTextureShowsTheLatestDrawing) {
    RefPtr<RenderTexture> target = RenderTexture::create(10, 10);
    target->beginWithClear({0, 255, 0, 255});
    target->end();
    // The sprite is made once and kept for both drawings, so the second colour can only reach it
    // through the same texture object.
    RefPtr<Sprite> sprite = Sprite::createWithTexture(target->getTexture());
    sprite->setPosition(100, 100);
    RefPtr<RenderTexture> screen = RenderTexture::create();  // one backend: the upload is redone
    auto show = [&] {
        screen->beginWithClear({0, 0, 0, 255});
        screen->visit(sprite);
        screen->end();
        return at(screen, 100, 100);
    };
    EXPECT_COLOR(show(), (Color4B{0, 255, 0, 255}));
    // By now the texture has been drawn to the screen once. A backend that kept its first upload
    // would still show green.
    target->beginWithClear({255, 0, 255, 255});
    target->end();
    EXPECT_COLOR(show(), (Color4B{255, 0, 255, 255}));
}
