#include <gtest/gtest.h>

#include "DesktopHost.h"
#include "GameSettings.h"
#include "GameTestEnvironment.h"
#include "HostOverlay.h"
#include "UtilCom.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace {

class HostOverlayTest : public testing::Test {
protected:
    void SetUp() override { UtilCom::setHost(&host); }
    void TearDown() override { UtilCom::setHost(&environment.host()); }

    // How many of the solid rectangles drawn cover the point.
    size_t rectsCovering(const eng::Renderer& renderer, eng::Vec2 point) const {
        size_t count = 0;
        const std::vector<eng::Vertex>& v = renderer.vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            eng::Rect r(v[i].position, eng::Size(v[i + 3].position.x - v[i].position.x,
                                                 v[i + 3].position.y - v[i].position.y));
            if (r.containsPoint(point)) ++count;
        }
        return count;
    }
    static eng::Vec2 centerOf(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }

    GameTestEnvironment environment;
    DesktopHost host{environment.writableDir(), false, true};
    HostOverlay overlay{host};
};

}  // namespace

TEST_F(HostOverlayTest, TheBannerCoversTheBottomFiftyPoints) {
    eng::Renderer empty;
    empty.beginFrame();
    overlay.draw(empty);
    EXPECT_TRUE(empty.vertices().empty());
    EXPECT_FALSE(overlay.press({160, 20}));

    host.dispAdFooter(true);
    eng::Renderer renderer;
    renderer.beginFrame();
    overlay.draw(renderer);
    EXPECT_GT(rectsCovering(renderer, {1, 1}), 0u);
    EXPECT_GT(rectsCovering(renderer, {319, 49}), 0u);
    EXPECT_EQ(rectsCovering(renderer, {160, 51}), 0u);
    EXPECT_TRUE(overlay.press({160, 20})) << "the banner takes its own presses";
    EXPECT_FALSE(overlay.press({160, 60}));
}

TEST_F(HostOverlayTest, ButtonsAnswerTheFrontPrompt) {
    GameSettings* settings = GameSettings::sharedSettings();
    host.showReview();
    EXPECT_NE(overlay.caption().find("レビュー"), std::string::npos);
    EXPECT_TRUE(overlay.press({5, 470})) << "modal: presses outside the box are taken too";
    ASSERT_NE(host.currentPrompt(), nullptr);
    EXPECT_TRUE(overlay.press(centerOf(HostOverlay::rightButton())));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_TRUE(settings->getReviewFlg());
    EXPECT_TRUE(settings->getDialogDoneFlg());
    EXPECT_EQ(overlay.caption(), "");

    host.showExitAD();
    eng::Renderer renderer;
    renderer.beginFrame();
    overlay.draw(renderer);
    EXPECT_GE(rectsCovering(renderer, centerOf(HostOverlay::leftButton())), 3u) << "dim, box, button";
    EXPECT_TRUE(overlay.press(centerOf(HostOverlay::leftButton())));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    host.showAdPop();
    settings->setDialogDoneFlg(false);
    overlay.press(centerOf(HostOverlay::rightButton()));
    EXPECT_NE(host.currentPrompt(), nullptr) << "the advertisement has one close button";
    overlay.press(centerOf(HostOverlay::closeButton()));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_TRUE(settings->getDialogDoneFlg());
}

TEST_F(HostOverlayTest, BackClosesThePromptAndAnyPressCancelsTheVideo) {
    EXPECT_FALSE(overlay.back());
    host.showExitAD();
    EXPECT_TRUE(overlay.back());
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    host.movieAdPlay();
    EXPECT_NE(overlay.caption().find("動画広告"), std::string::npos);
    EXPECT_TRUE(overlay.press({300, 400}));
    EXPECT_EQ(host.currentPrompt(), nullptr);
}
