#include <gtest/gtest.h>

#include "HuntScreen.h"
#include "TextContrast.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"

// The hunt as a player sees it, drawn from the asset pack into build/screenshots/ in Japanese and
// Chinese: the field with its stones and wandering namako, a burst with both particle systems, a
// catch in mid-flight and a new-kind banner.
namespace {

class HuntScreenshotTest : public HuntScreen, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        HuntScreen::SetUp();
        if (IsSkipped()) return;
        if (GetParam()) {
            eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
            GameSettings::sharedSettings()->setChinaFlg(true);
            GSUtil::sharedGSUtil()->dataInit();
        }
    }
    std::string shot(const std::string& name) const { return name + (GetParam() ? "_zh" : "_ja"); }
};

TEST_P(HuntScreenshotTest, TheFieldABurstAFlightAndABanner) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setNamakoCnt(8);
    for (int i = 0; i < 8; ++i) settings->setHouchiNamakoType(i, i * 4);
    returningPlayer(5, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    advance(3);
    EXPECT_EQ(stones().size(), 9u);
    ASSERT_NO_FATAL_FAILURE(screenshot(shot("hunt_field")));
    tap(stones().front()->getPosition());
    advance(0.1f);
    EXPECT_FALSE(nodesShowing("Broken.plist").empty());
    EXPECT_FALSE(nodesShowing("Explosion.plist").empty());
    ASSERT_NO_FATAL_FAILURE(screenshot(shot("hunt_burst")));
    advance(0.6f);
    eng::Node* target = nullptr;
    for (eng::Node* namako : fieldNamako())
        if (!onAStone(namako->getPosition()) && namako->getPositionY() < 330) target = namako;
    ASSERT_NE(target, nullptr);
    tap(target->getPosition());
    ASSERT_FALSE(flying().empty());  // the hit area is wide: the namako around it fly too
    advance(0.75f);  // past the squash and the hop, into the curve
    EXPECT_GT(flying().front()->getPositionY(), 300);
    ASSERT_NO_FATAL_FAILURE(screenshot(shot("hunt_flight")));
    advance(0.2f);
    ASSERT_FALSE(nodesShowing("bg_shape_hunt").empty());
    advance(1.0f);
    eng::Node* banner = nodesShowing("bg_shape_hunt").front();
    const eng::Rect bannerRect = windowRect(banner);
    EXPECT_GT(bannerRect.getMinX(), 0);
    // The text and the stars stay inside the banner without overlapping.
    eng::Node* stars = banner->getChildren()[1];
    eng::Node* text = banner->getChildren()[2];
    const eng::Rect textRect = windowRect(text);
    EXPECT_LE(textRect.getMaxY(), windowRect(stars).getMinY() + 0.5f);
    EXPECT_GE(textRect.getMinX(), bannerRect.getMinX());
    EXPECT_LE(textRect.getMaxX(), bannerRect.getMaxX());
    EXPECT_GE(textRect.getMinY(), bannerRect.getMinY());
    ASSERT_NO_FATAL_FAILURE(screenshot(shot("hunt_banner")));
}

// While a video is awaited the field lies under a cover that says so in the game's language.
TEST_P(HuntScreenshotTest, TheVideoWaitCoverSpeaksTheGamesLanguage) {
    returningPlayer(3, 0);
    enter();
    hunt()->movieAdPlay();
    advance(1.5f);
    const std::string shown = GetParam() ? "处理中…" : "処理中…";
    const std::string other = GetParam() ? "処理中…" : "处理中…";
    eng::Node* cover = visibleShowing(shown);
    ASSERT_NE(cover, nullptr) << shown;
    EXPECT_EQ(visibleShowing(other), nullptr);
    EXPECT_GT(windowRect(cover).size.width, 40) << "every character of the text has its glyph";
    ASSERT_NO_FATAL_FAILURE(screenshot(shot("hunt_video_wait")));
}

// The video-ticket offer reads at a glance over the sand and the stones: strokes that stand out
// from whatever lies behind them, lines of a readable height, all inside the window.
TEST_P(HuntScreenshotTest, TheVideoTicketOfferReadsOverTheField) {
    GameSettings::sharedSettings()->setMovieTicketDispCnt(4);
    returningPlayer(5, 0);
    enter();
    advance(1.5f);
    const std::vector<eng::Node*> shown = nodesShowing(GetParam() ? "看视频\n领取票券" : "動画を見て\nチケットゲット");
    ASSERT_EQ(shown.size(), 1u);
    auto* offer = dynamic_cast<eng::LabelBMFont*>(shown.front());
    ASSERT_NE(offer, nullptr);
    const eng::Rect box = windowRect(offer);
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), 320);
    EXPECT_GE(box.size.height / 2, 15) << "each of the two lines at least 15 points high";
    EXPECT_GE(TextContrast::of(offer), 4.5);
    screenshot(shot("hunt_video_ticket"));
}

INSTANTIATE_TEST_SUITE_P(Languages, HuntScreenshotTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
