/*
 * Checks by pixels that the character and a half-written speech line are drawn where they belong.
 * The fixture builds the scene; the test types the line partway, stops stepping and keeps one
 * picture as the reference. A part's area is found by drawing the same frame with that part hidden
 * and comparing the two, and it is then held against node rectangles turned from points into
 * pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "GameTestEnvironment.h"
#include "GeneratedPack.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/SerifuDM.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ikemen/Ikemen.h"
#include "ikemen/Serifu.h"

// The standing ikemen over the room with the speech box writing a line with two keywords, drawn
// from the generated asset pack into build/screenshots/, in Japanese and in Chinese.
namespace {

const int kLineWithTwoKeywords = 307;

// Starts inverted, so it is empty until the first add. The four edges are inclusive: a single
// pixel at (5, 7) gives left and right 5, bottom and top 7.
struct PixelBox {
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
};

// The node's content rectangle in window points.
eng::Rect worldRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    // Two opposite corners are enough as long as the node is not turned at an angle; min and abs
    // keep the size positive for a flipped one.
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Pixels (window pixels, origin bottom left) where two pictures differ.
PixelBox difference(const eng::RenderTexture& a, const eng::RenderTexture& b) {
    // Both pictures must have the same size, as b is indexed with a's width and height.
    PixelBox box;
    std::vector<eng::Color4B> pa = a.readPixels(0, 0, a.getPixelsWide(), a.getPixelsHigh());
    std::vector<eng::Color4B> pb = b.readPixels(0, 0, b.getPixelsWide(), b.getPixelsHigh());
    for (int y = 0; y < a.getPixelsHigh(); ++y)
        for (int x = 0; x < a.getPixelsWide(); ++x)
            if (!(pa[size_t(y) * a.getPixelsWide() + x] == pb[size_t(y) * a.getPixelsWide() + x])) box.add(x, y);
    return box;
}

// Compares channel by channel and ignores alpha; with tolerance 12 a colour channel of 200 accepts
// 188 to 212.
bool near(eng::Color4B pixel, eng::Color3B color, int tolerance) {
    return std::abs(pixel.r - color.r) <= tolerance && std::abs(pixel.g - color.g) <= tolerance &&
           std::abs(pixel.b - color.b) <= tolerance;
}

class IkemenScreenshotTest : public ::testing::TestWithParam<bool> {
protected:
    // Static, because it runs in the initializer of env, before the fixture is fully built.
    static GameTestEnvironment::Options packOptions() {
        GameTestEnvironment::Options options;
        options.useGeneratedResources = true;
        return options;
    }

    void SetUp() override {
        // Without these files SetUp ends here; the test body is then skipped, while TearDown still
        // runs and resets empty pointers.
        ASSERT_TRUE(generatedPackHolds({"Char_CharSheet.plist", "GameBack200.png"}));
        // The language goes in before dataInit and the room, so both run with it set.
        GameSettings::sharedSettings()->setChinaFlg(GetParam());
        GSUtil::sharedGSUtil()->dataInit();
        buildRoom();
    }

    void TearDown() override {
        serifu.reset();
        rig.reset();
        box.reset();
        scene.reset();
        eng::Director::reset();
    }

    void buildRoom() {
        const eng::Size& window = eng::Director::getInstance().getWinSize();
        scene = eng::Scene::create();
        eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack200.png");
        back->setAnchorPoint(eng::Vec2(0.5f, 1));
        back->setPosition(window.width * 0.5f, window.height);
        scene->addChild(back);
        eng::RefPtr<eng::LayerColor> ikemenLayer =
            eng::LayerColor::create(eng::Color4B{0, 0, 0, 0}, window.width, window.height);
        scene->addChild(ikemenLayer);
        rig = Ikemen::create();
        rig->initIkemen(ikemenLayer);

        box = eng::Sprite::create("HmSerifuBox100.png");
        // A box 100 points high gets y = 50 + 63 + 50 = 163.
        box->setPosition(window.width * 0.5f, 50 + box->getContentSize().height * 0.63f + 50);
        scene->addChild(box, 1);
        serifu = Serifu::create();
        serifu->initSerifu(box);
        harness.runWithScene(scene);
        harness.step();
    }

    std::string shotPath() const {
        std::filesystem::create_directories(IKEMEN_SCREENSHOT_DIR);
        return std::string(IKEMEN_SCREENSHOT_DIR) + (GetParam() ? "/ikemen_zh.png" : "/ikemen_ja.png");
    }

    // Steps no frame, so two calls in a row differ just by what the test changed between them.
    static eng::RefPtr<eng::RenderTexture> draw() {
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        return target;
    }

    // The pixels a part of the rig covers: the scene drawn with and without it.
    PixelBox drawnArea(eng::Node* part, const eng::RenderTexture& withPart) {
        // withPart must come from the same frame, or changes elsewhere would count as the part.
        // The part is shown again before comparing, so the next call starts from the full scene.
        part->setVisible(false);
        eng::RefPtr<eng::RenderTexture> without = draw();
        part->setVisible(true);
        return difference(withPart, *without);
    }

    static void expectWithin(const PixelBox& drawn, const eng::Rect& rect, const char* what) {
        ASSERT_FALSE(drawn.empty()) << what << " is not drawn";
        // The rectangle is in points, the drawn area in pixels; one pixel of slack covers
        // rounding. At scale 2 a rectangle from x 10 to 50 accepts pixels 19 to 101.
        float s = eng::Director::getInstance().getContentScaleFactor();
        EXPECT_GE(drawn.left, int(rect.getMinX() * s) - 1) << what;
        EXPECT_LE(drawn.right, int(rect.getMaxX() * s) + 1) << what;
        EXPECT_GE(drawn.bottom, int(rect.getMinY() * s) - 1) << what;
        EXPECT_LE(drawn.top, int(rect.getMaxY() * s) + 1) << what;
    }

    // The face picture is opaque under the centre of a part: the part sits on the face.
    void expectOnTheFace(const eng::Sprite* part, const char* what) {
        eng::Sprite* face = rig->getFaceSpr();
        float s = eng::Director::getInstance().getContentScaleFactor();
        // The position is read in the face's own space, with y from the bottom, while the
        // texture's rows count from the top. On a face 480 points high at scale 2, a centre at y
        // 300 gives row (480 - 300) * 2 = 360.
        eng::Vec2 centre = part->getPosition();
        int x = int(centre.x * s), y = int((face->getContentSize().height - centre.y) * s);
        EXPECT_EQ(face->getTexture()->getPixel(x, y).a, 255) << what << " at " << centre.x << "," << centre.y;
    }

    // Declared ahead of the harness and the nodes, so it is built first and destroyed last.
    GameTestEnvironment env{packOptions()};
    eng::HeadlessHarness harness;
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<Ikemen> rig;
    eng::RefPtr<eng::Sprite> box;
    eng::RefPtr<Serifu> serifu;
};

TEST_P(IkemenScreenshotTest, StandingIkemenWithAKeywordLineMidWay) {
    eng::RefPtr<SerifuDM> serifuDM = SerifuDM::create();
    const eng::ValueMap* record = serifuDM->getSerifuInfo(kLineWithTwoKeywords);
    ASSERT_NE(record, nullptr);
    harness.advance(1.5f);  // past the first blink
    serifu->dispSerifu2(serifuDM, kLineWithTwoKeywords, rig);
    LabelAttributedBMFont* font = serifu->getFont();
    ASSERT_EQ(font->getKeywords().size(), 2u);
    // With 40 characters the loop below stops once the index reaches 32.
    size_t characters = font->getCharacterCount();
    // Mid-line: about four fifths written.
    while (font->getDispIndex() < characters * 4 / 5) harness.step();
    harness.step(2);

    // No step follows, so this picture stays valid as the reference for the comparisons below.
    eng::RefPtr<eng::RenderTexture> shot = draw();
    ASSERT_TRUE(shot->saveToFileAtPath(shotPath(), eng::ImageFormat::PNG));

    // Eyes and mouth are drawn only inside their own frames, at their places on the face.
    expectWithin(drawnArea(rig->getEyeSpr(), *shot), worldRect(rig->getEyeSpr()), "eyes");
    expectWithin(drawnArea(rig->getMouthSpr(), *shot), worldRect(rig->getMouthSpr()), "mouth");
    expectOnTheFace(rig->getEyeSpr(), "eyes");
    expectOnTheFace(rig->getMouthSpr(), "mouth");

    // Every shown character lies inside the box; the text is drawn there.
    eng::Rect boxRect = worldRect(box);
    size_t shown = 0;
    for (size_t i = 0; i < characters; ++i) {
        eng::Sprite* character = font->getCharacterSprite(i);
        if (!character->isVisible()) continue;
        ++shown;
        EXPECT_TRUE(inside(worldRect(character), boxRect)) << "character " << i << " outside the box";
    }
    // Confirms that the line was caught midway: more than half is shown and at least one character
    // is still hidden.
    EXPECT_GT(shown, characters / 2);
    EXPECT_LT(shown, characters);
    expectWithin(drawnArea(font, *shot), boxRect, "text");

    // Each keyword shows in its colour on screen.
    float s = eng::Director::getInstance().getContentScaleFactor();
    for (const auto& [keyword, data] : font->getKeywords()) {
        // Guards the front() call on the occurrences below, which needs at least one.
        ASSERT_FALSE(data->getKeyWordIndexes().empty()) << keyword;
        eng::Rect rect = worldRect(data->getKeyWordIndexes().front()->getKeyWordSprites().front());
        bool coloured = false;
        std::vector<eng::Color4B> pixels =
            shot->readPixels(int(rect.getMinX() * s), int(rect.getMinY() * s), int(rect.size.width * s),
                             int(rect.size.height * s));
        // One matching pixel is enough, since a glyph need not fill its rectangle.
        for (const eng::Color4B& pixel : pixels) coloured = coloured || near(pixel, data->getFontColor(), 12);
        EXPECT_TRUE(coloured) << keyword << " is not drawn in its colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, IkemenScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
