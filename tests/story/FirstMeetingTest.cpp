/*
 * Plays story 2, where the door opens, three voiced lines are tapped through, and the door closes
 * before the hunt. The waits add up along the script, and the helpers that sample the mouth or
 * finish a line spend simulated time too, so moving one shifts the checks after it. A second
 * fixture runs the same story on a speech table without voice lengths, where the mouth has no end
 * time to go by.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "StoryFixture.h"
#include "core/GameSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"

namespace fs = std::filesystem;

namespace {

class FirstMeetingTest : public StoryFixture {
protected:
    // Door open (1 s, then a 1.2 s turn), the ikemen and the box faded in (2 s): the first line.
    StoryLayer* startAtTheFirstLine() {
        StoryLayer* story = startStory(2);
        // 1 s, 1.2 s and 2 s make 4.2 s, so the first line has been writing for about 0.1 s and is
        // not yet complete.
        advance(4.3f);
        return story;
    }
    // Whether the mouth shows more than one frame while the time passes.
    bool mouthMovesDuring(StoryLayer* story, float seconds) {
        // Collects the distinct frame names seen, one sample before each step: 0.3 s gives 18
        // samples. A still mouth leaves one name in the set. The sampling itself moves the time on
        // by the given seconds.
        std::set<std::string> shown;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            shown.insert(story->getIkemenSpr()->getMouthSpr()->getShownName());
            step(1);
        }
        return shown.size() > 1;
    }
    bool nextMarkBlinking(StoryLayer* story) const {
        // Asks for running actions and not for visibility, because a blinking mark can be
        // invisible at the moment of the question.
        return story->getSerifu()->getNextMark()->getNumberOfRunningActions() > 0;
    }
    // Taps until the current line is complete, waits for the tick, then taps on.
    void finishLineAndTapOn(StoryLayer* story) {
        // A line that is already complete must not get this tap: it would lead on at once, and the
        // second tap would hit the following line.
        if (!story->getSerifu()->isFinish()) tap({160, 300});
        advance(0.2f);
        tap({160, 300});
    }
};

TEST_F(FirstMeetingTest, TheDoorOpensOnTheIkemenBehindAGreyedBarThatTakesNoTouches) {
    StoryLayer* story = startStory(2);
    EXPECT_EQ(env.host().callsNamed("dispAdFooter"),
              (std::vector<RecordingHost::Call>{{"dispAdFooter", {"false"}}, {"dispAdFooter", {"true"}}}));
    EXPECT_EQ(env.host().callsNamed("sendGAIEvent"),
              (std::vector<RecordingHost::Call>{{"sendGAIEvent", {"ストーリー画面", "オープニング２", ""}}}));
    for (const char* frame : {"navi_01_on", "navi_02_off", "navi_03_off", "navi_04_off", "navi_05_off"}) {
        eng::Node* item = visibleShowing(frame);
        ASSERT_NE(item, nullptr) << frame;
        EXPECT_EQ(item->getDisplayedColor(), (eng::Color3B{166, 166, 166})) << frame;
    }
    tap(windowCenter(visibleShowing("navi_02_off")));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{}) << "the dummy bar does nothing";

    // 0.9 s and then 1.1 s enclose the door's sound at 1 s.
    advance(0.9f);
    EXPECT_EQ(effectCount("Sound_DoorOpen"), 0u);
    advance(0.2f);
    EXPECT_EQ(effectCount("Sound_DoorOpen"), 1u);
    advance(1.3f);  // the wings turned edge-on; the ikemen fades in
    EXPECT_FLOAT_EQ(story->getDoorSprL()->getOrbitAngleZ(), 90);
    EXPECT_FLOAT_EQ(story->getDoorSprR()->getOrbitAngleZ(), -90);
    EXPECT_GT(story->getIkemenSpr()->getFaceSpr()->getOpacity(), 0);
    EXPECT_EQ(effectCount("Vo_52"), 0u);
    // 4.4 s in all, past the 4.2 s at which the voice of the first line begins.
    advance(2.0f);
    EXPECT_EQ(effectCount("Vo_52"), 1u);
    EXPECT_EQ(story->getIkemenSpr()->getFaceSpr()->getOpacity(), 255);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
}

TEST_F(FirstMeetingTest, TapsCompleteEachLineThenLeadOnAndTheThirdClosesTheDoorBeforeTheHunt) {
    StoryLayer* story = startAtTheFirstLine();
    ASSERT_FALSE(story->getSerifu()->isFinish());
    tap({160, 300});
    EXPECT_TRUE(story->getSerifu()->isFinish()) << "a tap during writing shows the whole line";
    EXPECT_FALSE(story->getSerifu()->getNextMark()->isVisible());
    EXPECT_EQ(effectCount("Sound_Next"), 0u);
    // The tap completes the text, but the mark waits for a later tick, hence the pause before
    // looking for it.
    advance(0.15f);
    EXPECT_TRUE(nextMarkBlinking(story)) << "the next mark shows once the line is complete";

    // Each tap after completion: the next voice and line, the previous voice stopped and unloaded.
    const int firstVoice = env.audio().callsOf("playEffect").back().effectId;
    tap({160, 300});
    EXPECT_EQ(effectCount("Sound_Next"), 1u);
    EXPECT_EQ(effectCount("Vo_53"), 1u);
    ASSERT_FALSE(env.audio().callsOf("stopEffect").empty());
    EXPECT_EQ(env.audio().callsOf("stopEffect").back().effectId, firstVoice);
    EXPECT_EQ(audioFiles("unloadEffect"), (std::vector<std::string>{"Vo_52"}));
    EXPECT_FALSE(story->getSerifu()->isFinish());
    EXPECT_FALSE(nextMarkBlinking(story));
    EXPECT_FALSE(story->getSerifu()->getNextMark()->isVisible());

    // The mouth follows the voice (4.5 s for this line), not the text, which ends sooner.
    advance(4.0f);
    EXPECT_TRUE(story->getSerifu()->isFinish());
    // These samples cover 4.0 to 4.3 s of the 4.5 s voice, when the text has long ended.
    EXPECT_TRUE(mouthMovesDuring(story, 0.3f));
    // 4.0, 0.3 and 0.4 s make 4.7 s, past the end of the voice.
    advance(0.4f);
    EXPECT_FALSE(mouthMovesDuring(story, 0.5f));
    EXPECT_TRUE(story->getVoiceDoneFlg());

    tap({160, 300});
    EXPECT_EQ(effectCount("Vo_54"), 1u);
    // The third line has just begun, so the helper taps twice: once to complete it and once to
    // leave it, which makes the third Sound_Next.
    finishLineAndTapOn(story);
    EXPECT_EQ(effectCount("Sound_Next"), 3u);
    EXPECT_FALSE(story->getTouchFlg());
    EXPECT_EQ(audioFiles("unloadEffect"), (std::vector<std::string>{"Vo_52", "Vo_53", "Vo_54"}));
    tap({160, 300});
    EXPECT_EQ(effectCount("Sound_Next"), 3u) << "taps end with the third line";
    // Besides checking the mouth, this uses up 0.5 s, so the door's closing is checked 1.05 s
    // after the last tap.
    EXPECT_FALSE(mouthMovesDuring(story, 0.5f));

    advance(0.55f);  // the box faded out: the door closes
    EXPECT_EQ(effectCount("Sound_DoorClose"), 1u);
    EXPECT_TRUE(story->getDoorSprL()->isVisible());
    // Long enough for the 1.2 s turn that brings both wings back to angle 0.
    advance(1.25f);
    EXPECT_FLOAT_EQ(story->getDoorSprL()->getOrbitAngleZ(), 0);
    EXPECT_FLOAT_EQ(story->getDoorSprR()->getOrbitAngleZ(), 0);
    EXPECT_EQ(story->getIkemenSpr()->getFaceSpr()->getOpacity(), 0);
    advance(2.0f);
    EXPECT_EQ(audioFiles("unloadEffect").back(), "BGMRoom");
    advance(0.6f);
    EXPECT_NE(dynamic_cast<HuntLayer*>(runningLayer()), nullptr) << "the first meeting leads to the hunt";
    EXPECT_EQ(StoryLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 1u);
}

// The pack's lines with their voice lengths taken out: a copy of the pack's folder whose files
// link to the pack's, with its own speech table.
class TimelessLinesTest : public FirstMeetingTest {
protected:
    void SetUp() override {
        FirstMeetingTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for again
        // here. Without this, an unset variable would give a null pointer to the path below.
        if (IsSkipped()) return;
        const fs::path pack = std::getenv("NAMAKO_RESOURCES");
        const fs::path copy = env.writableDir() + "timeless-pack";
        fs::create_directories(copy);
        // The speech table is left out of the links on purpose: writing to a linked one would go
        // through the link and change the pack itself.
        for (const fs::directory_entry& entry : fs::directory_iterator(pack))
            if (entry.path().filename() != "SerifuItem.plist")
                fs::create_symlink(fs::absolute(entry.path()), copy / entry.path().filename());
        std::ifstream in(pack / "SerifuItem.plist");
        std::stringstream table;
        table << in.rdbuf();
        // Removes the time key together with its real number, for instance 4.5, and leaves the
        // other keys. The stream is a temporary, closed at the end of the statement, so the table
        // is complete before the game reads it.
        std::ofstream(copy / "SerifuItem.plist")
            << std::regex_replace(table.str(), std::regex("<key>time</key>\\s*<real>[^<]*</real>"), "");
        // Done in SetUp so that the story, created later in the test body, reads the copied table.
        eng::FileUtils::getInstance().setResourceRoot(copy.string() + "/");
    }
};

TEST_F(TimelessLinesTest, TheMouthMovesUntilTheLastTap) {
    StoryLayer* story = startAtTheFirstLine();
    EXPECT_FLOAT_EQ(story->getVoiceCountFin(), 0);
    for (int line = 1; line <= 3; ++line) {
        // Long enough for the text to complete by itself, so one tap is enough to lead on from
        // each line.
        advance(5.8f);
        EXPECT_TRUE(story->getSerifu()->isFinish()) << "line " << line;
        EXPECT_TRUE(mouthMovesDuring(story, 0.3f)) << "line " << line;
        tap({160, 300});
    }
    EXPECT_FALSE(mouthMovesDuring(story, 0.5f)) << "the last tap stops the mouth";
}

}  // namespace
