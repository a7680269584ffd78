#include "StoryFixture.h"
#include "core/GameSettings.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "start/TitleLayer.h"

namespace {

const char* const kP1 = "あの夏のことは\nずっと忘れない";
const char* const kP2 = "すべてをなまこに捧げた、\nあの日々を……";
const char* const kP3 = "「なまこ」とつぶやいて\n倒れた彼のことが";
const char* const kP4 = "その瞬間から\n忘れられなくなった――";

using PrologueTest = StoryFixture;

// Two paragraphs of two lines each: the boxes of their lines do not meet, so that the lower one's
// first line stands further from the upper one's last line than the lines of one paragraph do.
void expectParagraphsApart(const eng::Node* upper, const eng::Node* lower) {
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    ASSERT_EQ(upper->getParent(), lower->getParent());
    const eng::Rect top = upper->getBoundingBox(), bottom = lower->getBoundingBox();
    EXPECT_GT(top.getMinY(), bottom.getMaxY()) << "upper from " << top.getMinY() << ", lower up to " << bottom.getMaxY();
    EXPECT_FLOAT_EQ(top.getMidX(), bottom.getMidX());
}

TEST_F(PrologueTest, TellsItsStoryIgnoringTapsAndEndsAtTheTitleWithTheOpeningSeen) {
    StoryLayer* story = startStory(1);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(GameSettings::sharedSettings()->getBefLayerNo(), 10);
    EXPECT_EQ(env.host().callsNamed("dispAdFooter"), (std::vector<RecordingHost::Call>{{"dispAdFooter", {"false"}}}));
    EXPECT_EQ(env.host().callsNamed("sendGAIEvent"),
              (std::vector<RecordingHost::Call>{{"sendGAIEvent", {"ストーリー画面", "オープニング１", ""}}}));
    advance(1.1f);
    auto music = env.audio().callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "BGMOpening.ogg");
    EXPECT_TRUE(music[0].loop);

    advance(2.0f);  // 3.1 s: P1 has faded in
    ASSERT_NE(showing(kP1), nullptr);
    EXPECT_EQ(showing(kP1)->getDisplayedOpacity(), 255);
    EXPECT_EQ(showing(kP2), nullptr);
    advance(2.0f);  // 5.1 s
    ASSERT_NE(showing(kP2), nullptr);
    EXPECT_EQ(showing(kP2)->getDisplayedOpacity(), 255);
    expectParagraphsApart(showing(kP1), showing(kP2));

    advance(5.4f);  // 10.5 s: the narration made way for the young man
    EXPECT_EQ(showing(kP1), nullptr);
    EXPECT_NE(showing("C_000_000_002.png"), nullptr);
    advance(1.5f);  // 12.0 s: his line is being written, one character every 10 frames
    ASSERT_NE(story->getSerifu(), nullptr);
    EXPECT_FALSE(story->getSerifu()->isFinish());
    tap({160, 240});
    tap({160, 100});
    EXPECT_FALSE(story->getSerifu()->isFinish()) << "a tap does not complete the prologue's line";
    EXPECT_EQ(effectCount("Vo_51"), 1u);

    advance(3.5f);  // 15.5 s: the line ended, his figure changed once
    EXPECT_EQ(story->getIkemenBodyType(), 3);
    EXPECT_NE(showing("C_000_000_003.png"), nullptr);
    EXPECT_EQ(showing("C_000_000_002.png"), nullptr);

    advance(6.5f);  // 22.0 s: the white finale, the narration in black above the white
    eng::Node* p3 = showing(kP3);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->getDisplayedColor(), (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(p3->getParent()->getZOrder(), 100);
    advance(2.0f);  // 24.0 s
    ASSERT_NE(showing(kP4), nullptr);
    expectParagraphsApart(showing(kP3), showing(kP4));
    EXPECT_EQ(showing(kP4)->getDisplayedColor(), (eng::Color3B{0, 0, 0}));
    EXPECT_FALSE(GameSettings::sharedSettings()->getOpeningFlg());

    advance(3.5f);  // 27.5 s: the title, the only scene
    EXPECT_NE(TitleLayer::sharedScene(), nullptr);
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_TRUE(GameSettings::sharedSettings()->getOpeningFlg());
    EXPECT_EQ(audioFiles("stopBackgroundMusic").size(), 1u);
    EXPECT_EQ(audioFiles("unloadEffect"), (std::vector<std::string>{"BGMOpening"}));
}

// The skip control, pressed at several moments (before the narration, during the young man's
// line, during the white finale's first text): the opening counts as seen at once, the title
// follows the 0.5 s fade, and nothing of the prologue runs afterwards.
class PrologueSkipTest : public StoryFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PrologueSkipTest, EndsAtOnceAndOnlyOnce) {
    StoryLayer* story = startStory(1);
    advance(GetParam());
    ASSERT_EQ(StoryLayer::sharedScene(), story);
    eng::Sprite* skip = static_cast<eng::Sprite*>(visibleShowing("PyAllSkip100"));
    ASSERT_NE(skip, nullptr);
    const eng::Color3B normal = skip->getColor();
    harness.touchBegan(windowCenter(skip) + eng::Vec2(20, 10));  // the wide item around the picture
    EXPECT_EQ(skip->getColor(), (eng::Color3B{166, 166, 166}));
    harness.touchEnded(windowCenter(skip) + eng::Vec2(20, 10));
    EXPECT_EQ(skip->getColor(), normal);
    tapSkip();  // a second tap in the same frame
    EXPECT_EQ(effectCount("Sound_Tap"), 1u);
    EXPECT_TRUE(GameSettings::sharedSettings()->getOpeningFlg());
    for (const auto& voice : env.audio().callsOf("playEffect")) {
        if (voice.file != "Vo_51.ogg") continue;
        EXPECT_FALSE(env.audio().isEffectPlaying(voice.effectId)) << "the voice stops too";
    }

    const size_t eventsBefore = env.host().count("sendGAIEvent");
    advance(0.6f);
    TitleLayer* title = TitleLayer::sharedScene();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr) << "nothing pending keeps the prologue alive";
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    advance(10.0f);
    EXPECT_EQ(TitleLayer::sharedScene(), title) << "no second switch";
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
    EXPECT_EQ(env.host().count("sendGAIEvent"), eventsBefore);
    EXPECT_EQ(audioFiles("stopBackgroundMusic").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Moments, PrologueSkipTest, ::testing::Values(0.5f, 12.0f, 21.5f));

}  // namespace
