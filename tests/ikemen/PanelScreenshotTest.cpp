#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "VoiceEventFixture.h"
#include "core/GameSettings.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ikemen/Ikemen.h"
#include "ikemen/PanelLayer.h"

// The panel and the voice event drawn from the asset pack into build/screenshots/affection/, in
// Japanese and in Chinese, for a person to look at; each picture is also checked for what it
// must show.
namespace {

class ScreenshotTest : public VoiceEventFixture, public ::testing::WithParamInterface<bool> {
protected:
    ScreenshotTest() { chinese = GetParam(); }
    std::string named(const std::string& what) const { return what + (GetParam() ? "_zh" : "_ja"); }
    void openPanel(int love, int points, int requirement) {
        GameSettings* settings = GameSettings::sharedSettings();
        settings->setLoveValue(love);
        settings->setHoubiPoint(points);
        settings->setExpPoint(requirement);
        eng::RefPtr<eng::Sprite> room = eng::Sprite::create("GameBack200.png");
        room->setPosition(160, 240);
        layer->addChild(room);
        panel = PanelLayer::create();
        layer->addChild(panel, 60);
        step();
    }
    eng::RefPtr<PanelLayer> panel;
};

TEST_P(ScreenshotTest, PanelNormal) {
    openPanel(53, 12345, 200);
    EXPECT_EQ(panel->getPointLabel()->getString(), "12,345");
    screenshot(named("panel_normal"));
}

// Every number of points the game can hold, and the largest requirement, keeps to its white field
// in the panel picture (x 80 … 150 of its 300 points), right of the row's caption.
TEST_P(ScreenshotTest, PanelValuesKeepToTheirFieldAtEveryValue) {
    for (int points : {0, 999, 1000000, 9999999}) {
        SCOPED_TRACE(points);
        openPanel(53, points, 9999999);
        const eng::Vec2 panelLeft = shown("ikemen_bg02")->convertToWorldSpace({0, 0});
        for (eng::LabelBMFont* value : {panel->getPointLabel(), panel->getNextLabel()}) {
            const eng::Vec2 low = value->convertToWorldSpace({0, 0});
            const eng::Vec2 high = value->convertToWorldSpace({value->getContentSize().width, value->getContentSize().height});
            EXPECT_GE(low.x, panelLeft.x + 80) << value->getString();
            EXPECT_LE(high.x, panelLeft.x + 150) << value->getString();
            EXPECT_GE(high.y - low.y, 14) << value->getString() << " stays readable";
        }
        if (points == 9999999) screenshot(named("panel_most_points"));
        panel->removeFromParent();
    }
}

TEST_P(ScreenshotTest, PanelShortage) {
    openPanel(53, 300, 500);
    ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_yes_off")));
    advance(1.0f);
    EXPECT_EQ(panel->getNextLabel()->getString(), "200");
    screenshot(named("panel_shortage"));
}

TEST_P(ScreenshotTest, PanelHearts) {
    openPanel(53, 1000, 200);
    ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_yes_off")));
    advance(0.4f);
    // The hearts of the level just raised are flying.
    eng::Node* hearts = harness.findNode([](eng::Node* node) {
        auto* particles = dynamic_cast<eng::ParticleSystem*>(node);
        return particles && particles->getParticleCount() > 0;
    });
    EXPECT_NE(hearts, nullptr);
    screenshot(named("panel_hearts"));
}

TEST_P(ScreenshotTest, PanelMaximum) {
    openPanel(119, 3000, 2066);
    ASSERT_NO_FATAL_FAILURE(tapNode(shown("ikemen_btn_yes_off")));
    advance(2.0f);  // the voice of the last level is pushed: look at the panel beneath it first
    eng::Director::getInstance().popScene();
    step(2);
    EXPECT_NE(shown("120"), nullptr);
    screenshot(named("panel_maximum"));
}

TEST_P(ScreenshotTest, VoiceEventExpressions) {
    struct Case {
        int voice;
        const char* name;
        std::vector<std::string> faces;  // the face pictures the voice may show
    };
    // "face" 1 (either outfit of face 4 when outfit 3 is chosen), "face" 2 in outfit 3 (face 6
    // in outfit 3), no "face" (the standing face in the first outfit).
    const Case cases[] = {{0, "voice_face1", {"C_004_000_001.png", "C_004_000_002.png"}},
                          {5, "voice_face2", {"C_006_000_003.png"}},
                          {1, "voice_plain", {"C_001_000_001.png"}}};
    GameSettings::sharedSettings()->setLoveValue(95);
    GameSettings::sharedSettings()->setBodyTypeNo(3);
    for (const Case& c : cases) {
        push(VoiceEventLayer::scene(c.voice));
        advance(0.5f);
        untilWritten();
        advance(0.3f);
        const eng::Sprite* face = event()->getIkemenSpr()->getFaceSpr();
        EXPECT_TRUE(std::any_of(c.faces.begin(), c.faces.end(),
                                [&](const std::string& picture) { return shown(picture) == face; }))
            << c.name << " shows another face";
        screenshot(named(c.name));
        ASSERT_NO_FATAL_FAILURE(tapNode(shown("btn_close")));
        step(2);
    }
}

TEST_P(ScreenshotTest, VoiceGetBannerAndTheSharedPicture) {
    push(VoiceEventLayer::scene(0, true));
    advance(0.5f);
    untilWritten();
    advance(1.3f);
    EXPECT_EQ(shown("VoiceGET")->getOpacity(), 255);
    screenshot(named("voice_get"));
    // The shared JPEG, decoded and kept as a PNG to look at.
    SDL_Surface* shared = IMG_Load((env.writableDir() + "screenshot.jpg").c_str());
    ASSERT_NE(shared, nullptr) << IMG_GetError();
    EXPECT_EQ(shared->w, 640);
    EXPECT_EQ(IMG_SavePNG(shared, (std::string(AFFECTION_SCREENSHOT_DIR) + "/" + named("shared_jpeg") + ".png").c_str()), 0);
    SDL_FreeSurface(shared);
}

TEST_P(ScreenshotTest, NamakoLineOfTheEncyclopedia) {
    GameSettings::sharedSettings()->setBodyTypeNo(1);
    push(VoiceEventLayer::scene(100, 28, GetParam() ? "海参" : "マナマコ", 50));
    advance(0.5f);
    untilWritten();
    advance(0.3f);
    // The next mark blinks: take the picture while it is on.
    eng::Sprite* mark = event()->getSerifu()->getNextMark();
    for (int frame = 0; frame < 60 && !mark->isVisible(); ++frame) step();
    EXPECT_TRUE(mark->isVisible());
    screenshot(named("voice_namako_line"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
