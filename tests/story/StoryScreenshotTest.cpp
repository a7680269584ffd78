/*
 * Plays each story frame by frame to chosen moments and, at each, checks the labels on stage
 * before the picture is saved. The tests move by fixed spans of time or by the story's own step
 * counter, so a later picture need not depend on how long the earlier steps took. The boolean
 * parameter sets the language before the story starts, and it also decides the expected font and
 * the ending of the picture's name, which keeps the two languages in separate files.
 */
#include "StoryFixture.h"
#include "core/GameSettings.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"

// Every narration text and the moments worth seeing of the three stories, drawn from the
// generated asset pack into build/screenshots/story/, in Japanese and in Chinese. Each picture
// also checks that every text shown lies inside the window and, in a box, inside its box.
namespace {

class StoryScreenshotTest : public StoryFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The language first, so that the splash's loading takes the Chinese interface sheet.
    void SetUp() override {
        GameSettings::sharedSettings()->setChinaFlg(GetParam());
        StoryFixture::SetUp();
    }
    void shoot(const std::string& name) {
        const eng::Rect window(0, 0, 320, 480);
        // Labels that are hidden, fully transparent or empty are passed over, as they draw no text
        // that could lie outside.
        for (eng::Node* node : harness.allNodes()) {
            auto* label = dynamic_cast<eng::LabelBMFont*>(node);
            if (!label || !label->isVisibleOnStage() || label->getDisplayedOpacity() == 0 ||
                label->getString().empty())
                continue;
            const eng::Rect text = windowRect(label);
            EXPECT_TRUE(inside(text, window)) << name << ": " << label->getString();
            EXPECT_EQ(label->getFntFile(), GetParam() ? "FontGameCH.fnt" : "FontGame.fnt") << name;
            StoryLayer* story = StoryLayer::sharedScene();
            // The story is looked up again for each label and may be gone by then. Only direct
            // children of the speech box must fit the box; other texts need only fit the window.
            if (story && story->getSerifuSpr() && label->getParent() == story->getSerifuSpr()) {
                EXPECT_TRUE(inside(text, windowRect(story->getSerifuSpr()))) << name << ": " << label->getString();
            }
        }
        ASSERT_NO_FATAL_FAILURE(screenshot(name + (GetParam() ? "_zh" : "_ja")));
    }
    static bool inside(const eng::Rect& inner, const eng::Rect& outer) {
        // Shared edges count as inside, so a text ending exactly at x = 320 still fits the window.
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    float advanceUntilStep(StoryLayer* story, int n) {
        int frames = 0;
        // The pointer comparison comes first, so a story that has ended is not asked for its step.
        // The loop leaves once the step is above n, or after 3600 frames, which is 60 s; running
        // out of time records no failure by itself.
        while (StoryLayer::sharedScene() == story && story->getActionStep() <= n && frames < 60 * 60) {
            step(1);
            ++frames;
        }
        return frames / 60.0f;
    }
};

TEST_P(StoryScreenshotTest, Prologue) {
    StoryLayer* story = startStory(1);
    advance(3.1f);
    shoot("prologue_1_p1");
    advance(2.0f);
    shoot("prologue_2_p2");
    // The waits add up: this picture comes 3.1 + 2.0 + 7.4 = 12.5 s after startStory returned.
    advance(7.4f);
    shoot("prologue_3_speaker");
    advanceUntilStep(story, 10);
    advance(1.4f);
    EXPECT_EQ(story->getIkemenSpr()->getFaceSpr()->getShownName(), "C_000_000_003.png");
    shoot("prologue_4_figure_change");
    advanceUntilStep(story, 11);
    advance(1.1f);
    shoot("prologue_5_white_p3");
    advanceUntilStep(story, 12);
    advance(1.1f);
    shoot("prologue_6_white_p4");
}

TEST_P(StoryScreenshotTest, FirstMeeting) {
    StoryLayer* story = startStory(2);
    advance(0.5f);
    shoot("meeting_1_door_closed");
    advance(2.4f);
    shoot("meeting_2_door_open");
    advance(3.5f);
    const eng::Rect box = windowRect(story->getSerifuSpr());
    const eng::Rect bar = windowRect(visibleShowing("navi_01_on"));
    EXPECT_GE(box.getMinY(), bar.getMaxY()) << "the speech box sits above the bar";
    shoot("meeting_3_first_line");
}

TEST_P(StoryScreenshotTest, Ending) {
    // Set before the ending is pushed, so the flag already holds when the story starts.
    GameSettings::sharedSettings()->setVoiceCompFlg(true);
    StoryLayer* story = pushEndingOverTwoScenes();
    advance(3.1f);
    shoot("ending_1_e1");
    advanceUntilStep(story, 2);
    advance(1.1f);
    shoot("ending_2_e2");
    advanceUntilStep(story, 8);
    advance(1.0f);
    shoot("ending_3_three_line_box");
    advanceUntilStep(story, 10);
    advance(1.0f);
    shoot("ending_4_last_line");
    advanceUntilStep(story, 11);
    advance(3.5f);
    shoot("ending_5_zoom_into_white");
    advanceUntilStep(story, 12);
    advance(1.5f);
    shoot("ending_6_closing_picture");
}

// The generator puts the language into the test name instead of an index, so one language can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Languages, StoryScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
