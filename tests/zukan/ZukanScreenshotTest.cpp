/*
 * Renders the encyclopedia to PNG files once per language and checks text placement on the first
 * page along the way. Each test walks the pager through a fixed route, asserting the stage or
 * dialog before most shots so that a picture cannot show the wrong state under a given name. The
 * layout checks compare boxes in world coordinates, where y grows upwards.
 */
#include <algorithm>
#include <filesystem>
#include <vector>

#include "ZukanFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "story/TutorialLayer.h"

// The encyclopedia over the room, drawn into build/screenshots/ in Japanese and in Chinese: a page
// with namako, counts and rarity marks and one selected; a page of placeholders; lights on their
// way to the counter; each tutorial dialog over the pager.
namespace {

// The parameter is the language: true for Chinese, false for Japanese.
class ZukanScreenshotTest : public ZukanFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ZukanFixture::SetUp();
        // A skip in the base SetUp only returns from that call, so it has to be tested here before
        // the scene is used.
        if (IsSkipped()) return;
        // The order matters: the language flag is set first, the cached frames are dropped, and
        // only then is the interface sheet loaded again. Otherwise frames of the previous language
        // could stay in the cache.
        GameSettings::sharedSettings()->setChinaFlg(GetParam());
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        GSUtil::sharedGSUtil()->dataInit();  // the interface sheet of the language
        eng::RefPtr<eng::Sprite> room = eng::Sprite::create("GameBack200.png");
        room->setPosition(160, 240);
        // The order of -1 keeps the room behind whatever is added to the scene at 0 or above.
        scene->addChild(room, -1);
    }

    // The language suffix keeps the two runs from overwriting each other: "star" becomes
    // zukan_star_ja.png and zukan_star_zh.png. A failed save ends only this helper, and the
    // calling test goes on.
    void shoot(const std::string& name) {
        std::filesystem::create_directories(ZUKAN_SCREENSHOT_DIR);
        const std::string path =
            std::string(ZUKAN_SCREENSHOT_DIR) + "/zukan_" + name + (GetParam() ? "_zh" : "_ja") + ".png";
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        ASSERT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG)) << path;
    }

    void turn(int arrow, int pages) {
        for (int i = 0; i < pages; ++i) {
            tapNode(buttonTagged(shownPage(), arrow));
            // The wait lets each slide finish, so the next shownPage() finds the new page and its
            // own arrow.
            harness.advance(0.5f);
        }
    }

    // The name and description stay within the page's picture.
    static void expectTextOnThePage(const ZukanLayer* page) {
        // This box is in the space of the background's parent while the text corners are world
        // points, so the page must be at rest at the world origin when this runs.
        const eng::Rect box = page->getBackground()->getBoundingBox();
        for (const eng::LabelBMFont* label : {page->getNameLabel(), page->getDescriptionLabel()}) {
            ASSERT_FALSE(label->getString().empty());
            eng::Rect text = label->getBoundingBox();
            eng::Vec2 low = page->getBackground()->convertToWorldSpace(text.origin);
            eng::Vec2 high = page->getBackground()->convertToWorldSpace(eng::Vec2(text.getMaxX(), text.getMaxY()));
            EXPECT_GE(low.x, box.getMinX()) << label->getString();
            EXPECT_LE(high.x, box.getMaxX()) << label->getString();
            EXPECT_GE(low.y, box.getMinY()) << label->getString();
        }
    }

    // A bounding box is given in the parent's space, so the node must have a parent, and it is the
    // parent that converts the two corners.
    static eng::Rect worldBox(const eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        const eng::Node* parent = node->getParent();
        const eng::Vec2 low = parent->convertToWorldSpace(box.origin);
        const eng::Vec2 high = parent->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Each count sits inside its card (the box the selection ring frames), and the lowest line of
    // the description stays above the present button.
    static void expectLabelsClearOfTheirNeighbours(const ZukanLayer* page) {
        std::vector<eng::Rect> cards;
        for (const auto& child : page->getBackground()->getChildren())
            if (auto* ring = dynamic_cast<const eng::Sprite*>(child.get()); ring && ring->getShownName() == "zukan_btn_naamko_on")
                cards.push_back(worldBox(ring));
        ASSERT_EQ(cards.size(), 4u);
        int counts = 0;
        for (const auto& child : page->getBackground()->getChildren()) {
            auto* label = dynamic_cast<const eng::LabelBMFont*>(child.get());
            // Searching backwards from position 0 can match only the first character, so this is a
            // test for a leading x: "x12" is kept, while a name or an empty string is skipped.
            if (!label || label->getString().rfind('x', 0) != 0) continue;
            ++counts;
            const eng::Rect text = worldBox(label);
            const eng::Vec2 centre(text.getMidX(), text.getMidY());
            // The centre of the label chooses the card; the four edges are then checked against
            // that card alone, so text spilling into a neighbour fails.
            const auto card = std::find_if(cards.begin(), cards.end(), [&](const eng::Rect& r) { return r.containsPoint(centre); });
            ASSERT_NE(card, cards.end()) << label->getString() << " lies outside every card";
            EXPECT_GE(text.getMinX(), card->getMinX()) << label->getString();
            EXPECT_LE(text.getMaxX(), card->getMaxX()) << label->getString();
            EXPECT_GE(text.getMinY(), card->getMinY()) << label->getString();
            EXPECT_LE(text.getMaxY(), card->getMaxY()) << label->getString();
        }
        // Without this, a page showing no counts would pass with nothing checked.
        EXPECT_GT(counts, 0);
        ASSERT_NE(page->getBtnPresent(), nullptr);
        EXPECT_GT(worldBox(page->getDescriptionLabel()).getMinY(), worldBox(page->getBtnPresent()).getMaxY())
            << page->getDescriptionLabel()->getString();
    }
};

TEST_P(ZukanScreenshotTest, PagesSelectionAndLights) {
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 12}, {1, 3}, {2, 1}, {3, 40}, {13, 2}}));
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.5f);
    ZukanLayer* page = shownPage();
    tapNode(buttonTagged(page, 3));
    harness.advance(1.0f);
    expectTextOnThePage(page);
    expectLabelsClearOfTheirNeighbours(page);
    shoot("page_selected");

    tapNode(buttonTagged(page, ZukanLayer::kLeftTag));  // stage 8: nothing discovered
    harness.advance(0.5f);
    ASSERT_EQ(shownPage()->getStageNo(), 8);
    shoot("placeholders");

    // Four steps left from stage 8 reach stage 4.
    turn(ZukanLayer::kLeftTag, 4);
    ASSERT_EQ(shownPage()->getStageNo(), 4);
    shoot("star");

    // Five steps right from stage 4 pass 5, 6, 7 and 8 and wrap to 1.
    turn(ZukanLayer::kRightTag, 5);
    ASSERT_EQ(shownPage()->getStageNo(), 1);
    tapNode(shownPage()->getBtnPresent());
    // The shot depends on this frame count: it has to catch the lights after they start and before
    // they arrive.
    step(22);
    shoot("lights");
}

TEST_P(ZukanScreenshotTest, TutorialDialogsOverThePager) {
    GameSettings::sharedSettings()->setTutorialFlg(false);
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{{0, 1}}));
    TestOpener* home = addOpener(true);
    open(home);
    harness.advance(0.5f);
    ASSERT_NE(TutorialLayer::sharedScene(), nullptr);
    ASSERT_EQ(TutorialLayer::sharedScene()->getDialogType(), 4);
    shoot("dialog4");
    // The first pager and its screen must be gone before the second opens, so that the shared
    // dialog found later belongs to the new pager.
    home->removeFromParent();
    pager.reset();
    step();

    GameSettings::sharedSettings()->setTutorialFlg(true);
    ASSERT_NO_FATAL_FAILURE(writeCounts(std::map<int, int>{}));
    open(addOpener(true));
    harness.advance(0.5f);
    ASSERT_NE(TutorialLayer::sharedScene(), nullptr);
    ASSERT_EQ(TutorialLayer::sharedScene()->getDialogType(), 9);
    shoot("dialog9");
}

// The names replace the parameter index in the test names, so a failing run tells its language.
INSTANTIATE_TEST_SUITE_P(Languages, ZukanScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
