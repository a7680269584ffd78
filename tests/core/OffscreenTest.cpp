/*
 * Checks the parts of GSUtil that need real pixels: collisions between sprites or at a point,
 * screenshots, and the loading of the interface sheet and particle textures. The fixture installs
 * an offscreen renderer and draws small test pictures with it, so that transparent and coloured
 * areas are known exactly. The last test removes the renderer to check how the same calls fail.
 */
#include <string>

#include "FixturePlist.h"
#include "GameCoreTest.h"
#include "core/GSUtil.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

const eng::Color4B kYellow{255, 255, 0, 255};
const eng::Color4B kGreen{0, 255, 0, 255};
const eng::Color4B kClear{0, 0, 0, 0};

// Coordinates are in points, while the content scale of 2 gives two pixels per point. The render
// target factory is shared by the whole program, so TearDown clears it for the tests that follow.
class OffscreenTest : public GameCoreTest {
protected:
    void SetUp() override {
        eng::Director::getInstance().setContentScaleFactor(2);
        eng::RenderTexture::installAsRenderTarget();
    }
    void TearDown() override { eng::RenderTarget::setFactory(nullptr); }

    GSUtil& util() { return *GSUtil::sharedGSUtil(); }

    // A picture of 20 × 20 points: the left half `left`, the right half `right`.
    eng::RefPtr<eng::Sprite> halves(const eng::Color4B& left, const eng::Color4B& right) {
        eng::RefPtr<eng::RenderTexture> picture = eng::RenderTexture::create(20, 20);
        // The left colour first fills the whole picture, then a layer 10 points wide is drawn over
        // the half that starts at x = 10.
        picture->beginWithClear(left);
        eng::RefPtr<eng::LayerColor> half = eng::LayerColor::create(right, 10, 20);
        half->setPosition(10, 0);
        picture->visit(half);
        picture->end();
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(picture->getTexture());
        return sprite;
    }
    eng::RefPtr<eng::Sprite> solid(const eng::Color4B& color) { return halves(color, color); }

    // A PNG fixture of that name among the resources.
    void writePicture(const std::string& name) {
        eng::RefPtr<eng::RenderTexture> picture = eng::RenderTexture::create(4, 4);
        picture->beginWithClear(kYellow);
        picture->end();
        // A fatal check works only in a function that returns void, and it leaves just this
        // helper: the calling test goes on.
        ASSERT_TRUE(picture->saveToFileAtPath(env.resourceDir() + name, eng::ImageFormat::PNG));
    }
};

TEST_F(OffscreenTest, SpritesCollideByBoxOrByDrawnPixels) {
    eng::RefPtr<eng::Sprite> a = solid(kYellow);
    eng::RefPtr<eng::Sprite> b = halves(kClear, kYellow);  // drawn on its right half only
    a->setPosition(100, 100);
    // Here a spans 90 to 110 and b 105 to 125, so the boxes share 105 to 110. The drawn half of b
    // starts at 115, so no drawn pixels meet.
    b->setPosition(115, 100);  // boxes overlap over a's right quarter, b's transparent left quarter
    EXPECT_TRUE(util().areSpritesColliding(a, b, false));
    EXPECT_FALSE(util().areSpritesColliding(a, b, true));

    // Now b spans 95 to 115 and its drawn half 105 to 115, which meets a between 105 and 110.
    b->setPosition(105, 100);  // b's drawn half now lies over a
    EXPECT_TRUE(util().areSpritesColliding(a, b, true));

    b->setPosition(150, 100);
    EXPECT_FALSE(util().areSpritesColliding(a, b, false));
    EXPECT_FALSE(util().areSpritesColliding(a, b, true));
    EXPECT_FALSE(util().areSpritesColliding(a, nullptr, false));
}

// The order of the arguments matters for the pixel test. Yellow has both red and green and can
// stand on either side, but green has no red and cannot be the first sprite.
TEST_F(OffscreenTest, PixelCollisionReadsTheFirstSpritesRedAndTheSecondsGreen) {
    eng::RefPtr<eng::Sprite> yellow = solid(kYellow);
    eng::RefPtr<eng::Sprite> green = solid(kGreen);
    yellow->setPosition(100, 100);
    green->setPosition(105, 105);
    EXPECT_TRUE(util().areSpritesColliding(yellow, green, true));
    EXPECT_FALSE(util().areSpritesColliding(green, yellow, true));
}

TEST_F(OffscreenTest, APointCollidesWhereTheSpriteDraws) {
    eng::RefPtr<eng::Sprite> sprite = halves(kClear, kYellow);
    sprite->setPosition(100, 100);  // spans 90 … 110 points
    EXPECT_TRUE(util().collideAtPoint(sprite, {105, 100}));
    // This point is inside the box but in the transparent half, so being within the sprite's
    // bounds is not enough.
    EXPECT_FALSE(util().collideAtPoint(sprite, {95, 100}));
    EXPECT_FALSE(util().collideAtPoint(sprite, {200, 100}));
    // A point outside the stage must give false too, rather than read pixels beyond the picture.
    EXPECT_FALSE(util().collideAtPoint(sprite, {-5, 1000}));
    EXPECT_FALSE(util().collideAtPoint(nullptr, {105, 100}));
}

TEST_F(OffscreenTest, AScreenShotIsAJpegOfTheRunningSceneInTheWritableFolder) {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({200, 40, 40, 255}));
    eng::RefPtr<eng::Sprite> badge = solid(kYellow);
    badge->setPosition(160, 240);
    // The badge starts hidden to show that saveScreenShot itself makes it visible.
    badge->setVisible(false);
    scene->addChild(badge);
    eng::Director::getInstance().runWithScene(scene);
    std::string path = env.writableDir() + "screenshot.jpg";
    // An older texture is put in the cache under the screenshot's path. Saving must drop it, or a
    // later addImage would return the old picture instead of reading the new file.
    eng::TextureCache::getInstance().addTexture(badge->getTexture(), path);

    ASSERT_TRUE(util().saveScreenShot(badge));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey(path), nullptr);
    std::string jpeg = env.readWritable("screenshot.jpg");
    ASSERT_GT(jpeg.size(), 2u);
    // A JPEG file starts with the bytes FF D8.
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");

    eng::TextureCache::getInstance().addImage(path);
    eng::Texture2D* shot = eng::TextureCache::getInstance().getTextureForKey(path);
    ASSERT_NE(shot, nullptr);
    // The stage of 320 by 480 points becomes 640 by 960 pixels at the content scale of 2.
    EXPECT_EQ(shot->getPixelsWide(), 640);
    EXPECT_EQ(shot->getPixelsHigh(), 960);
    // The badge was made visible before the scene was drawn (JPEG colours are approximate).
    eng::Color4B centre = shot->getPixel(320, 480);
    EXPECT_GT(centre.g, 200);
    // The corner lies outside the badge and must show the background colour, 200 red and 40 green.
    eng::Color4B corner = shot->getPixel(10, 10);
    EXPECT_GT(corner.r, 150);
    EXPECT_LT(corner.g, 90);

    // The badge is optional, and the second argument replaces the default file name.
    EXPECT_TRUE(util().saveScreenShot(nullptr, "other.jpg"));
    EXPECT_TRUE(env.writableExists("other.jpg"));
}

TEST_F(OffscreenTest, DataInitLoadsTheInterfaceSheetAndWarmsTheParticleTextures) {
    writePicture("UI_UISheet.png");
    env.writeResource("UI_UISheet.plist",
                      FixturePlist::dictionary({
                          {"frames", eng::ValueMap{{"navi_01_on",
                                                    eng::ValueMap{
                                                        {"frame", "{{0,0},{4,4}}"},
                                                        {"offset", "{0,0}"},
                                                        {"rotated", "0"},
                                                        {"sourceSize", "{4,4}"},
                                                    }}}},
                          {"metadata", eng::ValueMap{{"format", "2"}, {"textureFileName", "UI_UISheet.png"}}},
                      }));
    const char* particles[] = {"Broken", "Explosion", "Love", "warp", "light", "Item"};
    for (const char* name : particles) {
        // Each picture is named in its particle plist as textureFileName, and the same name is the
        // cache key that is checked after dataInit.
        writePicture(std::string(name) + ".png");
        env.writeResource(std::string(name) + ".plist",
                          FixturePlist::dictionary({{"maxParticles", "10"},
                                                    {"emitterType", "0"},
                                                    {"particleLifespan", "1"},
                                                    {"textureFileName", std::string(name) + ".png"}}));
    }
    util().dataInit();
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSheetLoaded("UI_UISheet.plist"));
    EXPECT_NE(eng::SpriteFrameCache::getInstance().getSpriteFrameByName("navi_01_on"), nullptr);
    for (const char* name : particles)
        EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey(std::string(name) + ".png"), nullptr)
            << name;
}

TEST_F(OffscreenTest, ChineseDevicesLoadTheChineseInterfaceSheet) {
    // Only the Chinese sheet is written. Its metadata names no texture file, and the sheet must
    // still load, with the picture sharing the plist's base name.
    writePicture("UI_ch_UISheet.png");
    env.writeResource("UI_ch_UISheet.plist",
                      FixturePlist::dictionary({{"frames", eng::ValueMap{{"navi_01_on",
                                                                          eng::ValueMap{
                                                                              {"frame", "{{0,0},{4,4}}"},
                                                                              {"offset", "{0,0}"},
                                                                              {"rotated", "0"},
                                                                              {"sourceSize", "{4,4}"},
                                                                          }}}},
                                                {"metadata", eng::ValueMap{{"format", "2"}}}}));
    env.setLanguage(eng::LanguageType::Chinese);
    // The language is changed and the game restarted before dataInit, because dataInit is the step
    // that chooses the sheet.
    env.restart();
    util().dataInit();
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance().isSheetLoaded("UI_ch_UISheet.plist"));
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSheetLoaded("UI_UISheet.plist"));
}

}  // namespace

// A platform without an offscreen renderer: nothing to draw into, so no screenshot is written and
// no pixel collides.
TEST_F(OffscreenTest, WithoutAnOffscreenRendererNothingIsDrawnOrWritten) {
    // This removes the factory that SetUp installed. The helper solid still draws, because it
    // creates its RenderTexture directly, so the sprite does have pixels at the point tested below
    // and the false results come from the missing renderer.
    eng::RenderTarget::setFactory(nullptr);
    eng::RefPtr<eng::Sprite> sprite = solid(kYellow);
    sprite->setPosition(100, 100);

    EXPECT_FALSE(util().collideAtPoint(sprite, {100, 100}));
    EXPECT_FALSE(util().saveScreenShot(sprite));
    EXPECT_FALSE(env.writableExists("screenshot.jpg"));
}
