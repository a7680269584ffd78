/*
 * Drives the voice event by taps and simulated time, then looks at its sounds, pictures, flags and
 * the number of scenes on the stack. An event is built by one of the scene() overloads, pushed
 * over the fixture's scene, left to write its line and closed by a tap. Events opened through the
 * encyclopedia say a namako line first and move on to the voice line at the next tap. Other tests
 * only build scenes, without pushing them, to see which face picture is chosen. The last test
 * follows the event that completes the collection into the ending.
 */
#include <filesystem>
#include <set>

#include "VoiceEventFixture.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Director.h"
#include "ikemen/PanelLayer.h"
#include "story/StoryLayer.h"

// The voice event in its four variants, played by taps.
namespace {

const int kFaceOneVoice = 0;  // "face" 1, 3.2 s
const int kPlainVoice = 1;    // no "face"
const int kFaceTwoVoice = 5;  // "face" 2
// Passed as the first argument, this selects the event that opens with the namako line; the voice
// index then moves to the second argument.
const int kNamakoLineType = 100;
const char* const kNamakoName = "マナマコ";

class VoiceEventTest : public VoiceEventFixture {
protected:
    static GameSettings& settings() { return *GameSettings::sharedSettings(); }
    // Recognises the fade by its type and z order: a colour layer at 200 anywhere in the tree
    // counts.
    bool blackFadeShown() const {
        return harness.findNode([](eng::Node* node) {
                   auto* colour = dynamic_cast<eng::LayerColor*>(node);
                   return colour && colour->getZOrder() == 200;
               }) != nullptr;
    }
    // base is the digit after "C_00" in the face picture's name. outfits is the exact set that
    // must turn up, so a missing outfit fails just as an extra one does.
    struct ReplayCase {
        int voice, love, base;
        std::set<int> outfits;
    };
    // The encyclopedia's replay, built again and again: the outfits drawn for each case.
    template <size_t N>
    void runReplayCases(const ReplayCase (&cases)[N]) {
        for (const ReplayCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "voice " << c.voice << ", love " << c.love);
            settings().setLoveValue(c.love);
            std::set<int> seen;
            // The outfit can differ from one build to the next, so the scene is built 24 times and
            // the results collected. If two outfits are equally likely, one of them stays unseen
            // in about one run in eight million.
            for (int draw = 0; draw < 24; ++draw) {
                eng::RefPtr<eng::Scene> made = VoiceEventLayer::scene(kNamakoLineType, c.voice, kNamakoName);
                std::string face = facePicture();
                // In "C_006_000_002.png" the first ten characters are "C_006_000_" and the next
                // three, "002", are the outfit.
                ASSERT_EQ(face.substr(0, 10), "C_00" + std::to_string(c.base) + "_000_") << face;
                seen.insert(std::stoi(face.substr(10, 3)));
            }
            EXPECT_EQ(seen, c.outfits);
        }
    }
    // A running action on the mark is taken as the sign that it blinks; its visibility is not
    // looked at.
    bool nextMarkBlinking() const {
        eng::Sprite* mark = event()->getSerifu()->getNextMark();
        return mark->getNumberOfRunningActions() > 0;
    }
};

TEST_F(VoiceEventTest, ALevelUpVoiceIsWrittenThenClosedByATapOnceTheMarkHasBlinked) {
    settings().setLoveValue(1);
    settings().setBodyTypeNo(1);
    push(VoiceEventLayer::scene(kFaceOneVoice, true));
    // The music is already turned down while the voice has yet to start.
    EXPECT_FLOAT_EQ(env.audio().getBackgroundMusicVolume(), 0.025f);
    EXPECT_EQ(effectCount("Vo_01.ogg"), 0u);
    advance(0.5f);  // one second after building
    EXPECT_EQ(effectCount("Vo_01.ogg"), 1u);
    EXPECT_FALSE(event()->getSerifu()->isFinish());

    harness.tap({160, 300});  // the whole line at once
    EXPECT_TRUE(event()->getSerifu()->isFinish());
    EXPECT_EQ(settings().getSerifuStr(), event()->getSerifu()->getFont()->getString());
    advance(0.15f);
    EXPECT_TRUE(env.writableExists("screenshot.jpg"));
    EXPECT_NE(shown("ikemen_btn_Twitter_off"), nullptr);
    EXPECT_EQ(shown("btn_close"), nullptr);
    EXPECT_TRUE(nextMarkBlinking());
    EXPECT_NE(shown("VoiceGET"), nullptr);
    EXPECT_EQ(effectCount("Sound_Love.ogg"), 1u);

    harness.tap({160, 300});  // too early: the mark has not blinked for a quarter second
    step();
    EXPECT_EQ(stackSize(), 2u);
    // Together with the 0.15 s above, this takes the mark past the quarter second it must blink
    // before a tap counts.
    advance(0.3f);
    clearAudio();
    harness.tap({160, 300});
    step();
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Next.ogg"}));
    // The stack shrinks one step after the tap, but the event's scene is expected to be gone only
    // after another.
    step();
    EXPECT_EQ(VoiceEventLayer::sharedScene(), nullptr);
    bool unloaded = false;
    // Other effects may be unloaded as well; one call for this voice is enough.
    for (const auto& call : env.audio().callsOf("unloadEffect")) unloaded |= call.file == "Vo_01.ogg";
    EXPECT_TRUE(unloaded);
}

TEST_F(VoiceEventTest, TheMouthStopsWhenTheVoiceHasPlayedItsTime) {
    push(VoiceEventLayer::scene(kFaceOneVoice));
    advance(0.5f);
    eng::Sprite* mouth = event()->getIkemenSpr()->getMouthSpr();
    harness.tap({160, 300});  // the text is out, the voice goes on
    // The voice lasts 3.2 s and has started by the end of the first half second. One second on,
    // the mouth must still move; after 2.3 s more, 3.3 s have passed and it must have stopped.
    advance(1.0f);
    EXPECT_GT(mouth->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(event()->getVoiceDoneFlg());
    advance(2.3f);
    EXPECT_TRUE(event()->getVoiceDoneFlg());
    EXPECT_EQ(mouth->getNumberOfRunningActions(), 0u);
}

TEST_F(VoiceEventTest, TheEncyclopediasNewVoiceNamesTheNamakoThenFadesToTheVoiceLine) {
    settings().setBodyTypeNo(2);
    // The fourth argument is the collection rate. With it the voice counts as new and "VoiceGET"
    // appears at the end; the replay below leaves it out and must not show it.
    push(VoiceEventLayer::scene(kNamakoLineType, kFaceTwoVoice, kNamakoName, 12));
    // The opening wears the plain expression, 001, in the outfit of the body type set above, 002.
    EXPECT_EQ(facePicture(), "C_001_000_002.png");
    advance(0.5f);
    LabelAttributedBMFont* font = event()->getSerifu()->getFont();
    EXPECT_NE(font->getString().find(kNamakoName), std::string::npos);
    EXPECT_EQ(font->getKeywords().count(kNamakoName), 1u);

    harness.tap({160, 300});
    advance(0.15f);
    // Raised once the first line is out while the voice line is still to come.
    ASSERT_TRUE(event()->getSerifuNo2Flg());
    EXPECT_TRUE(nextMarkBlinking());
    clearAudio();
    harness.tap({160, 300});
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Next.ogg"}));
    EXPECT_TRUE(blackFadeShown());
    EXPECT_FALSE(event()->getSerifu()->getNextMark()->isVisible());
    std::string firstLine = font->getString();

    // The two taps fall about 0.3 s and 0.6 s into the fade. Neither may add a sound or change the
    // text, while the face behind the black has been swapped by the second one.
    advance(0.3f);
    harness.tap({160, 300});  // ignored during the fade
    advance(0.3f);
    harness.tap({160, 300});
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Next.ogg"}));
    EXPECT_EQ(font->getString(), firstLine);
    EXPECT_EQ(facePicture(), "C_006_000_002.png");  // changed while black

    // About 1.1 s after the tap the black is gone and the voice line has begun.
    advance(0.5f);
    EXPECT_FALSE(blackFadeShown());
    EXPECT_EQ(effectCount("Vo_06.ogg"), 1u);
    // The name was a highlighted keyword of the first line only, so it must not carry over into
    // the voice line.
    EXPECT_EQ(font->getKeywords().count(kNamakoName), 0u);
    EXPECT_EQ(event()->getSerifuWkNo2(), kFaceTwoVoice);
    untilWritten();
    advance(0.2f);
    EXPECT_NE(shown("VoiceGET"), nullptr);
}

TEST_F(VoiceEventTest, TheEncyclopediasReplayGoesStraightToTheVoiceLine) {
    push(VoiceEventLayer::scene(kNamakoLineType, kPlainVoice, kNamakoName));
    advance(0.5f);
    untilWritten();
    advance(0.15f);
    ASSERT_TRUE(event()->getSerifuNo2Flg());
    // One tap starts the voice line with no black layer and no waiting, unlike the new voice
    // above.
    harness.tap({160, 300});
    EXPECT_FALSE(blackFadeShown());
    EXPECT_EQ(effectCount("Vo_02.ogg"), 1u);
    untilWritten();
    advance(0.2f);
    EXPECT_EQ(shown("VoiceGET"), nullptr);
    EXPECT_NE(shown("ikemen_btn_Twitter_off"), nullptr);
    advance(0.3f);
    harness.tap({160, 300});
    step();
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(VoiceEventTest, FromTheVoiceListTheCloseButtonIsShownFromTheStart) {
    push(VoiceEventLayer::scene(kPlainVoice));
    EXPECT_NE(shown("btn_close"), nullptr);
    EXPECT_NE(shown("ikemen_btn_Twitter_off"), nullptr);
    clearAudio();
    // The button works at once, while the line is still being written; the screen tap has to wait
    // for the end.
    ASSERT_NO_FATAL_FAILURE(tapNode(shown("btn_close")));
    step();
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Sound_Tap.ogg"}));
}

// The close button and a tap on the screen in one frame: a second pop would take the screen
// below with it and, with two scenes on the stack, end the game.
TEST_F(VoiceEventTest, ClosingTwoWaysInOneFramePopsOnce) {
    // Both orders are tried because either handler may be the first to pop.
    for (bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button first" : "screen first");
        push(VoiceEventLayer::scene(kPlainVoice));
        advance(0.5f);
        untilWritten();
        advance(0.2f);
        // A tap on the screen closes the event only when it is done, so without this the test
        // might have just one way of closing and prove nothing.
        ASSERT_TRUE(event()->getVoiceEventDoneFlg());
        // The button is looked up before either tap, while the event is sure to be on show.
        eng::Node* close = shown("btn_close");
        if (buttonFirst) tapNode(close);
        harness.tap({160, 300});
        if (!buttonFirst) tapNode(close);
        step(2);
        EXPECT_EQ(stackSize(), 1u);
        EXPECT_FALSE(eng::Director::getInstance().isEnded());
        // The fixture's scene must be the one running again, which shows that only the event was
        // popped.
        EXPECT_EQ(running(), scene.get());
    }
}

TEST_F(VoiceEventTest, ALevelUpEventClosingTellsThePanel) {
    settings().setLoveValue(0);
    settings().setHoubiPoint(100);
    eng::RefPtr<PanelLayer> panel = PanelLayer::create();
    layer->addChild(panel, 60);
    step();
    // The panel pushes the event by itself, so the test waits for it to appear instead of calling
    // push.
    panel->checkLoveVoice(1);
    advance(0.6f);
    ASSERT_NE(event(), nullptr);
    advance(0.5f);
    untilWritten();
    advance(0.5f);
    harness.tap({160, 300});
    step(2);
    EXPECT_EQ(stackSize(), 1u);
    // After the event has closed, the panel must still be attached to its layer.
    EXPECT_EQ(panel->getParent(), layer.get());
}

// Outfit (body) of the voice line by its record, the opener and the love value.
TEST_F(VoiceEventTest, TheVoiceLinesExpressionFollowsItsRecord) {
    // newWord is the second argument of scene(), and body -1 means that no outfit has been chosen.
    // For an old voice with body -1 the love value decides: voice 0 has outfit 1 at 39 and outfits
    // 1 and 2 at 40, while voice 5 gains outfit 3 at 95. A chosen body overrides this, so voice 5
    // with body 3 gives outfit 3 even at love 0. The plain voice stays in outfit 1.
    struct Case {
        int voice;
        bool newWord;
        int body, love;
        int base;
        std::set<int> outfits;
    };
    const Case cases[] = {
        {kFaceOneVoice, true, 2, 0, 4, {2}},      {kFaceOneVoice, true, -1, 0, 4, {1}},
        {kFaceOneVoice, false, 3, 0, 4, {1, 2}},  {kFaceOneVoice, false, -1, 39, 4, {1}},
        {kFaceOneVoice, false, -1, 40, 4, {1, 2}}, {kFaceTwoVoice, false, 1, 0, 6, {1}},
        {kFaceTwoVoice, false, 3, 0, 6, {3}},     {kFaceTwoVoice, true, -1, 0, 6, {2}},
        {kFaceTwoVoice, false, -1, 95, 6, {1, 2, 3}}, {kFaceTwoVoice, false, -1, 39, 6, {1}},
        {kFaceTwoVoice, false, -1, 60, 6, {1, 2}}, {kPlainVoice, false, 3, 95, 1, {1}},
        {kFaceOneVoice, false, -1, 10, 4, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice " << c.voice << ", new " << c.newWord << ", body " << c.body
                                        << ", love " << c.love);
        settings().setBodyTypeNo(c.body);
        settings().setLoveValue(c.love);
        std::set<int> seen;
        for (int draw = 0; draw < 24; ++draw) {
            // The scene is never pushed, so this pointer keeps it alive while its nodes are
            // examined.
            eng::RefPtr<eng::Scene> made = VoiceEventLayer::scene(c.voice, c.newWord);
            std::string face = facePicture();
            ASSERT_EQ(face.substr(0, 10), "C_00" + std::to_string(c.base) + "_000_") << face;
            int outfit = std::stoi(face.substr(10, 3));
            seen.insert(outfit);
            // Outfit 3 is worn in the other room.
            EXPECT_EQ(made->getChildren().front()->getChildren().front()->getShownName().find("GameBack210") !=
                          std::string::npos,
                      outfit == 3);
        }
        EXPECT_EQ(seen, c.outfits);
    }
}

TEST_F(VoiceEventTest, TheEncyclopediasReplayExpressionFollowsTheLoveBand) {
    // The bands differ from those of the voice list. Voice 5 has outfits 1 and 2 at love 20, only
    // 1 at 60, and 1 or 3 at 95.
    const ReplayCase cases[] = {
        {kFaceOneVoice, 39, 4, {1}}, {kFaceOneVoice, 40, 4, {1, 2}}, {kFaceTwoVoice, 95, 6, {1, 3}},
        {kFaceTwoVoice, 60, 6, {1}}, {kFaceTwoVoice, 20, 6, {1, 2}}, {kPlainVoice, 95, 1, {2}},
    };
    // The plain voice wears the chosen body type here, so its row expects outfit 2; the other rows
    // go by love.
    settings().setBodyTypeNo(2);
    runReplayCases(cases);
}

// Before the home screen has chosen an outfit (the encyclopedia opened from the hunt screen) the
// body type is -1: the plain expression wears outfit 1 instead of a picture that does not exist.
TEST_F(VoiceEventTest, AnOutfitNotChosenYetIsTheFirst) {
    settings().setBodyTypeNo(-1);
    const ReplayCase replay[] = {{kPlainVoice, 95, 1, {1}}};
    runReplayCases(replay);
    // The opening line of a new voice uses the plain expression too and must fall back to outfit 1
    // in the same way.
    eng::RefPtr<eng::Scene> newVoice = VoiceEventLayer::scene(kNamakoLineType, kFaceOneVoice, kNamakoName, 10);
    EXPECT_EQ(facePicture(), "C_001_000_001.png");
}

}  // namespace

namespace {

class EndingTest : public VoiceEventFixture {};

// Closing the event that completed the collection plays the ending once, instead of popping.
TEST_F(EndingTest, TheCompletingVoiceOpensTheEndingUntilItHasBeenPlayed) {
    // The collection can be completed in two ways: the encyclopedia passes a rate of 100, or a
    // level-up finds all 42 voices saved. A comp of 0 also selects the level-up event below. With
    // 41 voices, or with the ending already seen, the event simply closes.
    struct Case {
        const char* what;
        int comp;              // the rate the encyclopedia gives
        int voicesCollected;   // voices 0 … n-1 in the collection file
        bool endingPlayed;
        bool ending;
    };
    const Case cases[] = {
        {"the encyclopedia's 42nd voice", 100, 0, false, true},
        {"the encyclopedia's 42nd voice, ending seen", 100, 0, true, false},
        {"a level-up completing the file", 0, 42, false, true},
        {"one voice missing", 0, 41, false, false},
        {"complete, ending seen", 0, 42, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::RefPtr<VoiceZukanDM> collection = VoiceZukanDM::create();
        // Entries saved by an earlier case would raise the count, so the collection is emptied
        // first. It is never handed to the event; the save file carries the count, so it has to be
        // written before the push.
        collection->getDicItem().clear();
        for (int id = 0; id < c.voicesCollected; ++id) collection->getDicItem()["ZukanID_" + std::to_string(id)] = eng::Value("0");
        ASSERT_TRUE(collection->writeSaveFile());
        // The settings outlive a single case, so the flag is set anew for each one.
        GameSettings::sharedSettings()->setVoiceCompFlg(c.endingPlayed);

        push(c.comp ? VoiceEventLayer::scene(100, 0, "マナマコ", c.comp) : VoiceEventLayer::scene(0, true));
        advance(0.5f);
        const int lines = c.comp ? 2 : 1;  // the encyclopedia's opening says the namako line first
        for (int line = 0; line < lines; ++line) {
            untilWritten();
            // Takes the mark past its quarter second of blinking, so the tap that follows is
            // accepted.
            advance(0.5f);
            harness.tap({160, 300});
            if (line + 1 < lines) advance(1.2f);  // the fade to the voice line
        }
        step();
        // Three scenes are the fixture's, the event and the ending on top of it. Without an ending
        // the event has been popped and one remains.
        EXPECT_EQ(stackSize(), c.ending ? 3u : 1u);
        advance(0.6f);
        EXPECT_EQ(StoryLayer::sharedScene() != nullptr, c.ending);
        harness.tap({160, 300});  // the ending claims its taps: the event below stays
        step();
        EXPECT_EQ(stackSize(), c.ending ? 3u : 1u);
        if (c.ending) {
            // Removes the ending and then the event under it, so the next case starts again from
            // the fixture's scene alone.
            eng::Director::getInstance().popScene();
            eng::Director::getInstance().popScene();
            step(2);
        }
        ASSERT_EQ(running(), scene.get());
    }
}

}  // namespace
