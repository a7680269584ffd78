/*
 * Plays the ending on top of two other scenes and follows it step by step. The completion flag in
 * GameSettings decides between two courses: unset, there is no skip and the title replaces the
 * whole stack; set, the skip shows and the ending returns to the scene below. Tests wait on the
 * story's action step rather than on fixed times, except where the times themselves are checked.
 */
#include "StoryFixture.h"
#include "core/GameSettings.h"
#include "core/SerifuDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "start/TitleLayer.h"

namespace {

// The tests find the labels by these texts, so they must equal the shown ones, line break
// included.
const char* const kE1 = "突然、彼からあの海へと誘い出された。";
const char* const kE2 = "晩夏の黄昏どき。\n風は、とても穏やかだった......。";

class EndingTest : public StoryFixture {
protected:
    // Runs frames until step `n` has run; answers the seconds that took.
    float advanceUntilStep(StoryLayer* story, int n) {
        // Waits until the step counter has passed n, at 60 frames a second: 2550 frames answer
        // 42.5 s. It also stops when the story is gone or after 3600 frames, so a stuck script
        // costs one simulated minute and not an endless loop.
        int frames = 0;
        while (StoryLayer::sharedScene() == story && story->getActionStep() <= n && frames < 60 * 60) {
            step(1);
            ++frames;
        }
        return frames / 60.0f;
    }
    // Takes the expected line from the speech table by its number, so the tests need no copy of
    // the text.
    static std::string word(int number) {
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        return table->getSerifuInfo(number)->at("word").asString();
    }
    eng::Director& director() { return eng::Director::getInstance(); }
};

TEST_F(EndingTest, PlayedFirstItRunsWithoutSkipAndEndsAtTheTitleAsTheOnlyScene) {
    StoryLayer* story = pushEndingOverTwoScenes();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 3u);
    EXPECT_EQ(showing("PyAllSkip100"), nullptr) << "no skip control the first time";
    EXPECT_EQ(env.host().callsNamed("sendGAIEvent"),
              (std::vector<RecordingHost::Call>{{"sendGAIEvent", {"ストーリー画面", "エンディング", ""}}}));
    EXPECT_FALSE(story->getTouchFlg());

    advance(3.1f);
    ASSERT_NE(showing(kE1), nullptr);
    EXPECT_EQ(showing(kE1)->getDisplayedOpacity(), 255);
    advanceUntilStep(story, 2);
    EXPECT_EQ(showing(kE1), nullptr) << "E1 is removed once the next step started";
    advance(1.1f);
    ASSERT_NE(showing(kE2), nullptr);
    EXPECT_EQ(showing(kE2)->getDisplayedOpacity(), 255);

    // The farewell in the three-line box: lines 1 and 2, then 3 and 4, then the last in line 2.
    advanceUntilStep(story, 6);
    Serifu* box = story->getSerifu();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLabel1()->getString(), word(1010));
    EXPECT_EQ(box->getLabel2()->getString(), word(1011));
    EXPECT_EQ(effectCount("Vo_48"), 1u);
    advanceUntilStep(story, 8);
    EXPECT_EQ(box->getLabel1()->getString(), word(1012));
    EXPECT_EQ(box->getLabel2()->getString(), word(1013));
    EXPECT_EQ(effectCount("Vo_49"), 1u);
    EXPECT_EQ(audioFiles("unloadEffect"), (std::vector<std::string>{"Vo_48"}));
    const float line2Y = box->getLabel2()->getPositionY();
    advanceUntilStep(story, 10);
    EXPECT_EQ(box->getLabel2()->getString(), word(1014));
    EXPECT_FLOAT_EQ(box->getLabel2()->getPositionY(), line2Y + 5);

    // The zoom into white, then the closing picture.
    advanceUntilStep(story, 11);
    // The zoom scales the layer that holds the face and not the face sprite, so the parent is what
    // gets measured.
    eng::Node* ikemenLayer = story->getIkemenSpr()->getFaceSpr()->getParent();
    advance(6.0f);
    EXPECT_GT(ikemenLayer->getScale(), 3.0f);
    EXPECT_EQ(effectCount("Vo_49"), 1u);
    advanceUntilStep(story, 12);
    advance(1.1f);
    ASSERT_NE(showing("img_last_fin"), nullptr);
    EXPECT_EQ(showing("img_last_fin")->getDisplayedOpacity(), 255);
    // Still unset while the closing picture shows; step 13 sets it, so an ending broken off before
    // then does not count as seen.
    EXPECT_FALSE(GameSettings::sharedSettings()->getVoiceCompFlg());

    advanceUntilStep(story, 13);
    EXPECT_TRUE(GameSettings::sharedSettings()->getVoiceCompFlg());
    advance(0.6f);
    EXPECT_NE(TitleLayer::sharedScene(), nullptr);
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr);
    EXPECT_EQ(director().getSceneStackSize(), 1u) << "the title is a new root";
    EXPECT_FALSE(baseAlive) << "the screens below the ending are gone";
    EXPECT_FALSE(openerAlive);
}

// The sum of the script's fades, holds and waits: the closing picture at 42.5 s, the end at 49 s.
TEST_F(EndingTest, ItsStepsFollowTheScriptsTimes) {
    StoryLayer* story = pushEndingOverTwoScenes();
    EXPECT_NEAR(advanceUntilStep(story, 12), 42.5f, 0.1f);
    // The second call counts from where the first stopped: 42.5 s and 6.5 s make the 49 s. The
    // tolerance of 0.1 s is six frames.
    EXPECT_NEAR(advanceUntilStep(story, 13), 6.5f, 0.1f);
}

TEST_F(EndingTest, PlayedAgainItShowsTheSkipAndReturnsToTheScreenBelow) {
    // Has to be set before the ending is pushed, as it chooses the course with the skip.
    GameSettings::sharedSettings()->setVoiceCompFlg(true);
    StoryLayer* story = pushEndingOverTwoScenes();
    ASSERT_NE(visibleShowing("PyAllSkip100"), nullptr);
    advanceUntilStep(story, 13);
    // No tap was made, so the ending came to its end by itself.
    EXPECT_EQ(effectCount("Sound_Tap"), 0u);
    advance(0.6f);
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr);
    // One pop took the stack from three scenes to two, and both lower scenes are still alive.
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    EXPECT_TRUE(baseAlive);
    EXPECT_TRUE(openerAlive);
    EXPECT_EQ(TitleLayer::sharedScene(), nullptr);
}

TEST_F(EndingTest, ASkipDuringTheZoomEndsItAtOnceAndOnce) {
    GameSettings::sharedSettings()->setVoiceCompFlg(true);
    StoryLayer* story = pushEndingOverTwoScenes();
    advanceUntilStep(story, 11);
    advance(2.0f);
    ASSERT_NO_FATAL_FAILURE(tapSkip());
    // The second press comes before the fade is over; a single tap sound shows that it was
    // ignored.
    ASSERT_NO_FATAL_FAILURE(tapSkip());
    EXPECT_EQ(effectCount("Sound_Tap"), 1u);
    EXPECT_EQ(audioFiles("unloadEffect"), (std::vector<std::string>{"Vo_48", "Vo_49"}));
    advance(0.6f);
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr) << "the ending is gone after the fade";
    EXPECT_EQ(director().getSceneStackSize(), 2u);
    // Gives any step left over from the script time to run; another pop would bring the stack down
    // to one.
    advance(10.0f);
    EXPECT_EQ(director().getSceneStackSize(), 2u) << "no second pop";
    EXPECT_TRUE(openerAlive);
    EXPECT_FALSE(director().isEnded());
}

}  // namespace
