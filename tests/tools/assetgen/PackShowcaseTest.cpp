// A scene built from the generated pack with every kind of engine node the screens draw with:
// a picture, a batch of sheet sprites, bitmap-font labels in Japanese and Chinese, a menu of sheet
// buttons and a particle system. It is drawn offscreen into build/screenshots/engine_showcase.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

using namespace eng;

// Both states come from the same sheet frame, so pressed and unpressed buttons match in size. The
// tint is set on one sprite object, which is why the selected state needs its own copy and can't
// share the normal one.
RefPtr<MenuItemSprite> tabButton(const std::string& frame) {
    RefPtr<Sprite> selected = Sprite::createWithSpriteFrameName(frame);
    selected->setColor({166, 166, 166});
    return MenuItemSprite::create(Sprite::createWithSpriteFrameName(frame), selected);
}

// The two plists are loaded first because the sprites below are looked up by frame name in the
// cache. Draw order comes from the z values: the picture at -100 lies at the back, the batch and
// labels use the default, the hearts at 50 go above them and the tab menu at 100 is on top.
RefPtr<Scene> showcaseScene() {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI_UISheet.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("Namako_NamakoSheet.plist");
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);

    RefPtr<Sprite> field = Sprite::create("GameBack300.png");
    field->setAnchorPoint({0.5f, 0});
    field->setPosition(160, 0);
    layer->addChild(field, -100);

    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("Namako_NamakoSheet.png", 29);
    // Fills a grid of four columns and three rows: i = 5 is column 1, row 1, at (123, 215). The
    // frame number runs through the odd values from 7 to 29, so i = 5 asks for "Nk117"; the five
    // characters and the terminator fit the buffer of 8.
    for (int i = 0; i < 12; ++i) {
        char frame[8];
        std::snprintf(frame, sizeof frame, "Nk1%02d", i * 2 + 7);
        RefPtr<Sprite> namako = Sprite::createWithSpriteFrameName(frame);
        namako->setScale(0.5f);
        namako->setPosition(50 + (i % 4) * 73, 170 + (i / 4) * 45);
        batch->addChild(namako);
    }
    // The stones sit in a row at y 320, above the top namako row at 260, with x 70, 160 and 250
    // centred on the screen's middle.
    for (int i = 0; i < 3; ++i) {
        RefPtr<Sprite> stone = Sprite::createWithSpriteFrameName("stone" + std::to_string(i + 1));
        stone->setScale(0.6f);
        stone->setPosition(70 + i * 90, 320);
        batch->addChild(stone);
    }
    layer->addChild(batch);

    RefPtr<LabelBMFont> japanese = LabelBMFont::create("秘密の漁チケット 5枚", "FontGame.fnt");
    japanese->setColor({255, 80, 120});
    japanese->setPosition(160, 425);
    layer->addChild(japanese);
    RefPtr<LabelBMFont> chinese = LabelBMFont::create("秘密的渔获票券 5张", "FontGameCH.fnt");
    chinese->setColor({40, 110, 200});
    chinese->setPosition(160, 395);
    layer->addChild(chinese);

    RefPtr<Menu> navi = Menu::create();
    for (const char* frame : {"navi_01_off", "navi_02_on", "navi_03_off", "navi_04_off", "navi_05_off"})
        navi->addChild(tabButton(frame));
    navi->alignItemsHorizontallyWithPadding(0);
    // Half a tab's height is added to 50, so buttons centred on the menu's position rest their
    // lower edge at y 50 whatever the height of the art.
    navi->setPosition(160, 50 + SpriteFrameCache::getInstance().getSpriteFrameByName("navi_02_on")->getOriginalSize().height * 0.5f);
    layer->addChild(navi, 100);

    RefPtr<ParticleSystem> hearts = ParticleSystem::create("Love.plist");
    hearts->setPosition(160, 260);
    layer->addChild(hearts, 50);
    return scene;
}

TEST(PackShowcase, SpritesBatchLabelsMenuAndParticlesFromThePackDrawTogether) {
    HeadlessHarness harness;
    harness.runWithScene(showcaseScene());
    // Particles appear over time, so the scene must run for a while before the count below can be
    // above zero.
    harness.step(40);
    auto* hearts = dynamic_cast<ParticleSystem*>(harness.findNode([](Node* n) { return dynamic_cast<ParticleSystem*>(n); }));
    ASSERT_NE(hearts, nullptr);
    EXPECT_GT(hearts->getParticleCount(), 0u);
    ASSERT_NE(harness.findNodeByShownName("秘密の漁チケット 5枚"), nullptr);
    ASSERT_NE(harness.findNodeByShownName("秘密的渔获票券 5张"), nullptr);
    ASSERT_NE(harness.findNodeByShownName("navi_02_on"), nullptr);

    RefPtr<RenderTexture> target = RenderTexture::create();
    target->drawRunningScene();
    // Picture, batch (stones and namako in one call), two labels, menu buttons, particles.
    EXPECT_LE(target->getLastDrawCallCount(), 12u);
    // The Japanese label is red on the sand-and-sea picture: some pixel on its line is.
    bool redText = false;
    // The row is the label's y of 425 points doubled to pixels, and x from 200 to 439 covers 100
    // to 219 points, around the label's centre at 160. The limits accept the label colour (255,
    // 80, 120) with some room for blending, and the scan stops at the first match.
    for (int x = 200; x < 440 && !redText; ++x) {
        Color4B p = target->getPixel(x, 850);
        redText = p.r > 200 && p.g < 140 && p.b < 170;
    }
    EXPECT_TRUE(redText);
    // Creates missing parent folders as well and accepts a folder that is already there, so the
    // test can be repeated.
    std::filesystem::create_directories(SHOWCASE_DIR);
    EXPECT_TRUE(target->saveToFileAtPath(std::string(SHOWCASE_DIR) + "/engine_showcase.png", ImageFormat::PNG));
}

}  // namespace
