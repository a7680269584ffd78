/*
 * Renders sprites, batches, colour layers and nine-slice panels and compares single pixels with
 * colours worked out beforehand. A typical test writes small PNG files or a sprite sheet, builds a
 * node from them, calls render() and probes the result through at(). Pictures are sized in pixels
 * while positions, sizes and probes are in points, at two pixels to the point, so a 20 px picture
 * spans 10 points. The y axis points up. Probes lie inside an expected edge or just beyond it, so
 * a wrong size or offset shows as a wrong colour.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

using namespace eng;

namespace {
// Black doubles as the empty background: a probe that expects kBlack checks that nothing was drawn
// there.
const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};
}  // namespace

// The halves differ from left to right but not from top to bottom, so a horizontal flip swaps the
// colours and a vertical one changes nothing.
class SpriteTest : public RenderTest {
protected:
    // 20 × 10 px (10 × 5 points): left half red, right half green.
    void writeHalves(const std::string& name) const {
        writePng(name, 20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    }
};

TEST_F(SpriteTest, TintedFadedSpriteLandsOnItsPixels) {
    writeSolidPng("white.png", 20, 20, kWhite);
    RefPtr<Sprite> sprite = Sprite::create("white.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));
    sprite->setPosition(50, 60);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    auto target = render(sprite);
    // The sprite is centred on (50, 60) and covers 45…55 by 55…65. White tinted red at opacity 128
    // over black gives 255 · 128 / 255 = 128, and the target's own alpha stays 255.
    EXPECT_COLOR(at(target, 50, 60), (Color4B{128, 0, 0, 255}));
    EXPECT_COLOR(at(target, 45.5f, 55.5f), (Color4B{128, 0, 0, 255}));
    EXPECT_COLOR(at(target, 44, 60), kBlack);
    EXPECT_COLOR(at(target, 56, 60), kBlack);
    EXPECT_COLOR(at(target, 50, 66), kBlack);
}

TEST_F(SpriteTest, AnchorScaleRotationAndFlipPlaceThePicture) {
    writeHalves("halves.png");
    struct Case {
        const char* what;
        std::function<void(Sprite*)> setup;
        Vec2 redPoint, greenPoint, emptyPoint;
    };
    // Unchanged, the picture covers 95…105 by 97.5…102.5. Scale 2 makes that 90…110 by 95…105; a
    // clockwise quarter turn brings the red left half to the top, at y 103. An orbit of 60°
    // shrinks the width by cos 60° = 0.5 to about 97.5…102.5, so 103.5 falls outside though the
    // flat picture would cover it.
    const Case cases[] = {
        {"anchor bottom left",
         [](Sprite* s) {
             s->setAnchorPoint({0, 0});
         },
         {102, 102},
         {108, 102},
         {98, 102}},
        {"scale 2 about the centre", [](Sprite* s) { s->setScale(2); }, {92, 100}, {108, 100}, {100, 106}},
        {"rotation 90 clockwise", [](Sprite* s) { s->setRotation(90); }, {100, 103}, {100, 97}, {104, 100}},
        {"flip x", [](Sprite* s) { s->setFlipX(true); }, {103, 100}, {97, 100}, {106, 100}},
        {"flip y keeps the halves", [](Sprite* s) { s->setFlipY(true); }, {97, 100}, {103, 100}, {100, 103}},
        {"orbit 60 about the vertical axis narrows it",
         [](Sprite* s) { s->setOrbitAngles(60, 0); },
         {98.5f, 100},
         {101.5f, 100},
         {103.5f, 100}},
        {"orbit 180 shows it mirrored",
         [](Sprite* s) { s->setOrbitAngles(180, 0); },
         {103, 100},
         {97, 100},
         {106, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Sprite> sprite = Sprite::create("halves.png");
        sprite->setPosition(100, 100);
        c.setup(sprite);
        auto target = render(sprite);
        EXPECT_COLOR(at(target, c.redPoint.x, c.redPoint.y), kRed);
        EXPECT_COLOR(at(target, c.greenPoint.x, c.greenPoint.y), kGreen);
        EXPECT_COLOR(at(target, c.emptyPoint.x, c.emptyPoint.y), kBlack);
    }
}

TEST_F(SpriteTest, ChildSpritesDrawInTheParentsSpace) {
    writeSolidPng("white.png", 20, 20, kWhite);
    writeHalves("halves.png");
    RefPtr<Sprite> parent = Sprite::create("white.png");
    parent->setPosition(100, 100);
    parent->setScale(2);
    RefPtr<Sprite> child = Sprite::create("halves.png");
    child->setPosition(10, 5);  // the parent's right edge, in the parent's points
    parent->addChild(child, 1);
    auto target = render(parent);
    // Parent covers 90…110; the child is twice as large, centred at (110, 100).
    EXPECT_COLOR(at(target, 95, 100), kWhite);
    // The child covers 100…120, so at 106 it overlaps the parent, and red there shows that it
    // draws above the white. 114 lies beyond the parent's edge: the child is not clipped to it.
    EXPECT_COLOR(at(target, 106, 100), kRed);
    EXPECT_COLOR(at(target, 114, 100), kGreen);
}

TEST_F(SpriteTest, ChangingTextureAndRectKeepsTheSpritesSize) {
    writeSolidPng("face1.png", 40, 60, kRed);
    writeSolidPng("face2.png", 40, 60, kBlue);
    RefPtr<Sprite> face = Sprite::create("face1.png");
    face->setAnchorPoint({0.5f, 1});
    face->setPosition(160, 480);
    Size before = face->getContentSize();
    face->setTexture(TextureCache::getInstance().addImage("face2.png"));
    // The rectangle is in points, like the 20 × 30 content size it repeats. Anchored at the middle
    // of its top edge, the picture hangs from y 480 down to 450, which puts 470 inside and 445
    // below it.
    face->setTextureRect(Rect(0, 0, before.width, before.height));
    EXPECT_EQ(face->getContentSize(), before);
    EXPECT_EQ(face->getShownName(), "face2.png");
    auto target = render(face);
    EXPECT_COLOR(at(target, 160, 470), kBlue);
    EXPECT_COLOR(at(target, 160, 445), kBlack);
}

TEST_F(SpriteTest, AHundredSpritesOfABatchAreOneDrawCall) {
    writePng("sheet.png", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    writeSheet("sheet.plist", "sheet.png",
               frame2("red", "{{0,0},{20,20}}") + frame2("green", "{{20,0},{20,20}}"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("sheet.png", 100);
    for (int i = 0; i < 100; ++i) {
        RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(i % 2 ? "green" : "red");
        // Frames are 10 points wide on a 12 point grid. A row holds ten sprites, an even number,
        // so whole columns share a colour: i = 1 is green at (17, 5) and i = 99 is green at (113,
        // 113).
        s->setPosition(float(5 + (i % 10) * 12), float(5 + (i / 10) * 12));
        batch->addChild(s);
    }
    ASSERT_EQ(batch->getChildrenCount(), 100u);
    auto target = render(batch);
    EXPECT_EQ(target->getRenderer().drawCallCount(), 1u);
    EXPECT_EQ(target->getLastDrawCallCount(), 1u);
    EXPECT_COLOR(at(target, 5, 5), kRed);
    EXPECT_COLOR(at(target, 17, 5), kGreen);
    EXPECT_COLOR(at(target, 113, 113), kGreen);
}

TEST_F(SpriteTest, BatchRefusesSpritesOfAnotherTexture) {
    writeSolidPng("a.png", 4, 4, kRed);
    writeSolidPng("b.png", 4, 4, kBlue);
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("a.png");
    LogCapture log;
    batch->addChild(Sprite::create("b.png"));
    batch->addChild(Node::create());
    batch->addChild(Sprite::create("a.png"));
    // The foreign sprite and the plain node are each turned away with one log line, which makes
    // two; the sprite on the batch's own texture joins silently.
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("b.png"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SpriteTest, ColourLayerFillsItsRectangle) {
    RefPtr<LayerColor> layer = LayerColor::create({0, 0, 255, 255}, 100, 50);
    layer->setPosition(20, 30);
    auto target = render(layer);
    // A layer's position is its lower left corner, not its centre: this one covers 20…120 by
    // 30…80.
    EXPECT_COLOR(at(target, 21, 31), kBlue);
    EXPECT_COLOR(at(target, 119, 79), kBlue);
    EXPECT_COLOR(at(target, 121, 50), kBlack);
    EXPECT_COLOR(at(target, 50, 81), kBlack);

    layer->setOpacity(128);
    layer->changeWidth(10);
    // Narrowing keeps the left edge at 20, so the layer now ends at x = 30.
    target = render(layer);
    EXPECT_COLOR(at(target, 25, 50), (Color4B{0, 0, 128, 255}));
    EXPECT_COLOR(at(target, 35, 50), kBlack);

    RefPtr<LayerColor> full = LayerColor::create({255, 255, 255, 255});
    EXPECT_EQ(full->getContentSize(), Size(320, 480));
}

TEST_F(SpriteTest, RotatedAndTrimmedSheetFramesShowUpright) {
    // Upright 20 × 10 px picture: top-left red, top-right green, bottom-left blue, bottom-right
    // white. Stored turned 90° clockwise in a 10 × 20 px region at (4, 2) of the sheet.
    auto upright = [](int u, int v) { return v < 5 ? (u < 10 ? kRed : kGreen) : (u < 10 ? kBlue : kWhite); };
    writePng("rot.png", 32, 32, [&](int x, int y) {
        int sx = x - 4, sy = y - 2;
        if (sx < 0 || sy < 0 || sx >= 10 || sy >= 20) return Color4B{0, 0, 0, 0};
        // Maps a sheet pixel back to the upright picture: u runs down the region, v from its right
        // side to its left. Sheet pixel (4, 2) gives u = 0 and v = 9, the blue bottom left corner;
        // the red top left corner sits at (13, 2).
        return upright(sy, 10 - 1 - sx);
    });
    writeSheet("rot.plist", "rot.png",
               frame2("turned", "{{4,2},{20,10}}", true) +
                   frame2("trimmed", "{{4,2},{10,10}}", false, "{5,-5}", "{20,20}"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("rot.plist"));

    RefPtr<Sprite> turned = Sprite::createWithSpriteFrameName("turned");
    EXPECT_EQ(turned->getContentSize(), Size(10, 5));
    turned->setPosition(100, 100);
    auto target = render(turned);
    EXPECT_COLOR(at(target, 97, 102), kRed);
    EXPECT_COLOR(at(target, 103, 102), kGreen);
    EXPECT_COLOR(at(target, 97, 98), kBlue);
    EXPECT_COLOR(at(target, 103, 98), kWhite);

    // Trimmed: a 5 × 5 point part of a 10 × 10 point picture, 2.5 points right of and below
    // the centre: it covers the lower-right quarter.
    RefPtr<Sprite> trimmed = Sprite::createWithSpriteFrameName("trimmed");
    EXPECT_EQ(trimmed->getContentSize(), Size(10, 10));
    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(100, 100);
    target = render(trimmed);
    // This is the centre of the trimmed part, where its blue and red columns meet, so it is
    // compared with the background and not with one colour.
    EXPECT_NE(at(target, 107.5f, 102.5f), kBlack);
    EXPECT_COLOR(at(target, 102.5f, 107.5f), kBlack);
    EXPECT_COLOR(at(target, 102.5f, 102.5f), kBlack);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheRest) {
    // 30 × 30 px: 10 px corners red, edges green, centre blue.
    writePng("panel.png", 30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue;
    });
    // The empty first rectangle selects the whole picture, as the 15 × 15 size shows; the second
    // is the stretchable centre, in points.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("panel.png", Rect(), Rect(5, 5, 5, 5));
    EXPECT_EQ(panel->getContentSize(), Size(15, 15));
    panel->setPreferredSize(Size(60, 40));
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, 10);
    auto target = render(panel);
    // The panel covers 10…70 by 10…50. Were the picture scaled as a whole, four times in x, the
    // red corner would reach x = 30 and the probe at 17 would be red.
    EXPECT_COLOR(at(target, 12.5f, 12.5f), kRed);
    EXPECT_COLOR(at(target, 67.5f, 47.5f), kRed);
    EXPECT_COLOR(at(target, 17, 12.5f), kGreen);  // corners stay 5 points wide
    EXPECT_COLOR(at(target, 40, 12.5f), kGreen);
    EXPECT_COLOR(at(target, 12.5f, 30), kGreen);
    EXPECT_COLOR(at(target, 40, 30), kBlue);
    EXPECT_COLOR(at(target, 71, 30), kBlack);
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveEmptyInvisibleNodes) {
    LogCapture log;
    RefPtr<Sprite> fromFile = Sprite::create("nothing.png");
    EXPECT_FALSE(fromFile->isVisible());
    EXPECT_EQ(fromFile->getTexture(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("nothing.png"));

    log.clear();
    RefPtr<Sprite> fromFrame = Sprite::createWithSpriteFrameName("no_such_frame");
    EXPECT_FALSE(fromFrame->isVisible());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no_such_frame"));

    log.clear();
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create("nopanel.png");
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::create("nobatch.png");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(batch->isVisible());
    EXPECT_TRUE(log.contains("nopanel.png"));
    EXPECT_TRUE(log.contains("nobatch.png"));

    // Even when made visible again, a sprite without a texture issues no draw call.
    fromFile->setVisible(true);
    fromFile->setPosition(100, 100);
    auto target = render(fromFile);
    EXPECT_EQ(target->getRenderer().drawCallCount(), 0u);
}

TEST_F(SpriteTest, TextureCacheReadsARewrittenFileAfterRemoval) {
    writeSolidPng("pic.png", 4, 4, kRed);
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage("pic.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 4);
    EXPECT_EQ(first->getContentSize(), Size(2, 2));
    writeSolidPng("pic.png", 4, 4, kBlue);
    // The file is blue by now, but the cache answers by name with the pixels it loaded first; the
    // key has to be removed before the file is read again.
    EXPECT_COLOR(cache.addImage("pic.png")->getPixel(1, 1), kRed);
    cache.removeTextureForKey("pic.png");
    EXPECT_COLOR(cache.addImage("pic.png")->getPixel(1, 1), kBlue);

    LogCapture log;
    writeText("broken.png", "not a picture");
    // One file exists but cannot be decoded, the other was never written; both give null and one
    // log line each.
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("gone.png"), nullptr);
    EXPECT_EQ(log.count("broken.png"), 1u);
    EXPECT_EQ(log.count("gone.png"), 1u);
}
