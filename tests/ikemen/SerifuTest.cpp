/*
 * Checks how speech and voice lines are looked up, written out character by character, coloured by
 * keyword and matched with the mouth of the figure. SetUp() writes small tables of its own, so the
 * expected texts, ids and lengths depend on this code alone. A test first makes either a
 * typewriter box or a box of three rows, then shows a line and advances frames until it is
 * complete. Keywords and the mouth's movement outlast a line, so tests that show several lines
 * reset them in between where they matter.
 */
#include <functional>

#include "FixturePlist.h"
#include "IkemenFixture.h"
#include "core/GameSettings.h"
#include "core/SerifuDM.h"
#include "core/VoiceDM.h"
#include "engine/base/Log.h"
#include "ikemen/Ikemen.h"
#include "ikemen/Serifu.h"

using namespace ikemenfixture;

namespace {

const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kNameColor{252, 177, 25};

eng::ValueMap keyword(const std::string& word, int r, int g, int b) {
    return {{"strong_word", eng::Value(word)},
            {"color_r", eng::Value(r)},
            {"color_g", eng::Value(g)},
            {"color_b", eng::Value(b)}};
}

eng::ValueMap line(int id, const std::string& word, int love = 40) {
    return {{"id", eng::Value(id)}, {"love", eng::Value(love)}, {"word", eng::Value(word)}};
}

eng::ValueMap voice(int id, int typeno, const std::string& word) {
    return {{"id", eng::Value(id)}, {"typeno", eng::Value(typeno)}, {"word", eng::Value(word)}};
}

// Each child of the label is one character, spaces included, and all of them exist from the start.
// Writing a line out only makes them visible, so this count is the progress.
size_t visibleCharacters(const eng::Node* label) {
    size_t visible = 0;
    for (const auto& character : label->getChildren()) visible += character->isVisible() ? 1 : 0;
    return visible;
}

std::vector<eng::Color3B> colors(const eng::Node* label) {
    std::vector<eng::Color3B> out;
    for (const auto& character : label->getChildren()) out.push_back(character->getColor());
    return out;
}

}  // namespace

namespace eng {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of Color3B. The casts make a failed comparison show the channels as numbers.
inline void PrintTo(const Color3B& c, std::ostream* os) { *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")"; }
}  // namespace eng

class SerifuTest : public IkemenFixture {
protected:
    // The base goes first because it provides the environment and the layer. The tables must be
    // written before the two DM objects are created at the end, since those are what the lines are
    // read through.
    void SetUp() override {
        IkemenFixture::SetUp();
        // Two keywords with different colours show that each is applied to its own part of the
        // line, with the space between them left white.
        eng::ValueMap everyday = line(1, "Hi ABC");
        everyday["keyword"] = eng::Value(eng::ValueVector{eng::Value(keyword("Hi", 255, 0, 0)),
                                                          eng::Value(keyword("ABC", 0, 0, 255))});
        // The ids are chosen for the lookups: 100000 is the record dispSerifu2 takes when it is
        // given number 0, while the others are asked for directly.
        env.writeResource("SerifuItem.plist",
                          FixturePlist::table("serifu", {everyday, line(100000, "Second set"), line(1000, "Narration"),
                                                         line(2000, "Bye"), line(1010, "First row"),
                                                         line(1011, "Second row")}));
        env.writeResource("SerifuItem_ch.plist", FixturePlist::table("serifu", {line(1000, "你好海参")}));
        // Voice 3 is found by its id in dispVoice and by its type 100 in dispVoice1. Type 1001 is
        // what dispVoice2 reaches when asked for 1. Two placeholders in one text show that only
        // the first is filled.
        env.writeResource("VoiceItem.plist",
                          FixturePlist::table("voice", {voice(3, 100, "%s and %s"), voice(4, 1001, "Group %s"),
                                                        voice(5, 200, "Plain voice")}));
        box = eng::Sprite::create("HmSerifuBox100.png");
        layer->addChild(box);
        rig = Ikemen::create();
        rig->initIkemen(layer);
        serifuDM = SerifuDM::create();
        voiceDM = VoiceDM::create();
    }
    void TearDown() override {
        // The objects built on the layer are released before the base takes its environment down.
        serifu.reset();
        rig.reset();
        box.reset();
        IkemenFixture::TearDown();
    }

    // Returns what initSerifu() gives back, which is the same object as the one held in serifu.
    Serifu* typewriterBox() {
        serifu = Serifu::create();
        return serifu->initSerifu(box);
    }
    // The mouth counts as moving while its sprite has an action running.
    bool talking() const { return rig->getMouthSpr()->getNumberOfRunningActions() > 0; }
    // Frames from now until the line is complete.
    int framesUntilComplete() {
        int frames = 0;
        // The limit ends the loop for a line that never completes, so the test fails on the checks
        // that follow instead of hanging.
        while (!serifu->isFinish() && frames < 10000) {
            step();
            ++frames;
        }
        return frames;
    }

    eng::RefPtr<eng::Sprite> box;
    eng::RefPtr<Ikemen> rig;
    eng::RefPtr<SerifuDM> serifuDM;
    eng::RefPtr<VoiceDM> voiceDM;
    eng::RefPtr<Serifu> serifu;
};

TEST_F(SerifuTest, TypewriterBoxPlacesItsLabelAtTheTopLeftAndAHiddenNextMark) {
    Serifu* made = typewriterBox();
    EXPECT_EQ(made, serifu.get());
    LabelAttributedBMFont* font = serifu->getFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getParent(), box.get());
    EXPECT_EQ(font->getString(), "");
    EXPECT_EQ(font->getFntFile(), "FontGame.fnt");
    // A left edge at 15 and a width of 270 leave the same margin of 15 on the right of a box 300
    // wide.
    EXPECT_EQ(font->getWidth(), 270);
    EXPECT_EQ(font->getAlignment(), eng::TextAlignment::Left);
    EXPECT_TRUE(font->isLineBreakWithoutSpace());
    EXPECT_EQ(font->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_EQ(font->getPosition(), eng::Vec2(15, 100));
    EXPECT_EQ(font->getScale(), 1);

    eng::Sprite* mark = serifu->getNextMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), box.get());
    EXPECT_EQ(mark->getShownName(), "nextmark100");
    EXPECT_EQ(mark->getPosition(), eng::Vec2(300 * 0.94f, 100 * 0.3f));
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(serifu->getLabel1(), nullptr);
}

TEST_F(SerifuTest, ThreeLineBoxPlacesThreeLabels) {
    serifu = Serifu::create();
    serifu->initForceSerifu(box);
    EXPECT_EQ(serifu->getFont(), nullptr);
    struct Row {
        eng::LabelBMFont* label;
        eng::Vec2 position;
    };
    // The rows hang from their top left corner, 22 points apart: 100, 78, 56.
    for (const Row& row : {Row{serifu->getLabel1(), {15, 100}}, Row{serifu->getLabel2(), {15, 78}},
                           Row{serifu->getLabel3(), {15, 56}}}) {
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->getParent(), box.get());
        EXPECT_EQ(row.label->getPosition(), row.position);
        EXPECT_EQ(row.label->getAnchorPoint(), eng::Vec2(0, 1));
        EXPECT_EQ(row.label->getWidth(), 270);
        EXPECT_TRUE(row.label->isLineBreakWithoutSpace());
        EXPECT_EQ(row.label->getFntFile(), "FontGame.fnt");
    }
    EXPECT_FALSE(serifu->getNextMark()->isVisible());
}

TEST_F(SerifuTest, ChineseSettingTakesTheChineseFontAndTable) {
    GameSettings::sharedSettings()->setChinaFlg(true);
    // SetUp() made its table object under the Japanese setting, so a new one is needed after the
    // switch to read the Chinese table.
    serifuDM = SerifuDM::create();
    typewriterBox();
    EXPECT_EQ(serifu->getFont()->getFntFile(), "FontGameCH.fnt");
    serifu->dispSerifu(serifuDM, 1000);
    EXPECT_EQ(serifu->getFont()->getString(), "你好海参");
    eng::RefPtr<Serifu> rows = Serifu::create();
    rows->initForceSerifu(box);
    EXPECT_EQ(rows->getLabel3()->getFntFile(), "FontGameCH.fnt");
}

TEST_F(SerifuTest, SpeechLineIsWrittenOnceFromTheStartWithBothKeywordsColoured) {
    typewriterBox();
    LabelAttributedBMFont* font = serifu->getFont();
    serifu->dispSerifu1(serifuDM, rig);
    EXPECT_EQ(font->getString(), "Hi ABC");
    EXPECT_EQ(font->getKeywords().size(), 2u);
    EXPECT_EQ(font->getDispIndex(), 0u);
    EXPECT_EQ(visibleCharacters(font), 0u);
    // One entry for each character of "Hi ABC": two red, the white space, three blue. The colours
    // are already set while nothing is visible yet.
    std::vector<eng::Color3B> expected = {{255, 0, 0}, {255, 0, 0}, kWhite, {0, 0, 255}, {0, 0, 255}, {0, 0, 255}};
    EXPECT_EQ(colors(font), expected);
    EXPECT_TRUE(talking());

    // Written out in order, never restarted, every character in its colour as it appears.
    size_t shown = 0;
    // Six characters at one per four frames are complete after at most (6 + 1) * 4 = 28 frames, so
    // 40 are enough. A count that drops would mean that the line was started again.
    for (int i = 0; i < 40; ++i) {
        step();
        size_t now = visibleCharacters(font);
        EXPECT_GE(now, shown);
        shown = now;
        for (size_t c = 0; c < now; ++c) EXPECT_EQ(font->getCharacterSprite(c)->getColor(), expected[c]);
    }
    EXPECT_TRUE(serifu->isFinish());
}

TEST_F(SerifuTest, LineOperationsPickTheirRecordSpeedAndMouth) {
    struct Case {
        const char* name;
        std::function<void(Serifu&)> show;
        const char* text;
        unsigned cycle;
        bool mouth;
    };
    Ikemen* ikemen = rig;
    // Passing nullptr as the rig keeps the normal cycle of 4 and only leaves the mouth still.
    // Leaving the argument out selects the slow cycle of 10, also without the mouth.
    const std::vector<Case> cases = {
        {"dispSerifu1", [&](Serifu& s) { s.dispSerifu1(serifuDM, ikemen); }, "Hi ABC", 4, true},
        {"dispSerifu2 no", [&](Serifu& s) { s.dispSerifu2(serifuDM, 2000, ikemen); }, "Bye", 4, true},
        {"dispSerifu2 0", [&](Serifu& s) { s.dispSerifu2(serifuDM, 0, ikemen); }, "Second set", 4, true},
        {"dispSerifu rig", [&](Serifu& s) { s.dispSerifu(serifuDM, 2000, ikemen); }, "Bye", 4, true},
        {"dispSerifu no rig", [&](Serifu& s) { s.dispSerifu(serifuDM, 2000, nullptr); }, "Bye", 4, false},
        {"dispSerifu slow", [&](Serifu& s) { s.dispSerifu(serifuDM, 1000); }, "Narration", 10, false},
        {"dispVoice", [&](Serifu& s) { s.dispVoice(voiceDM, 5, ikemen); }, "Plain voice", 4, true},
        {"dispVoice1", [&](Serifu& s) { s.dispVoice1(voiceDM, 200, ikemen, ""); }, "Plain voice", 4, true},
        {"dispVoice2", [&](Serifu& s) { s.dispVoice2(voiceDM, 1, ikemen, ""); }, "Group %s", 4, true},
    };
    typewriterBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mouth and box are put back before each case, so that a movement or keyword of the
        // previous one can't pass for the result of this one.
        rig->stopMouth();
        serifu->resetSerifu();
        c.show(*serifu);
        LabelAttributedBMFont* font = serifu->getFont();
        EXPECT_EQ(font->getString(), c.text);
        EXPECT_EQ(font->getDispCycle(), c.cycle);
        EXPECT_EQ(font->getDispSpeed(), 1u);
        EXPECT_EQ(talking(), c.mouth);
        // One character per cycle: n characters take n steps after the empty first one.
        size_t characters = font->getCharacterCount();
        int frames = framesUntilComplete();
        // For "Bye", with 3 characters at a cycle of 4, this allows 13 to 16 frames; for
        // "Narration", with 9 at a cycle of 10, it allows 91 to 100. The range leaves room for
        // where in its cycle the label starts.
        EXPECT_GE(frames, int(characters * c.cycle) + 1);
        EXPECT_LE(frames, int((characters + 1) * c.cycle));
    }
}

TEST_F(SerifuTest, IsFinishWithTheRigClosesTheMouthOnlyOnceTheLineIsComplete) {
    typewriterBox();
    serifu->dispSerifu(serifuDM, 2000, rig);
    // "Bye" needs at least 13 frames, so after 5 it is still being written.
    step(5);
    EXPECT_FALSE(serifu->isFinish(rig));
    EXPECT_TRUE(talking());
    framesUntilComplete();
    EXPECT_TRUE(talking());  // isFinish() alone leaves the mouth moving
    EXPECT_TRUE(serifu->isFinish(rig));
    EXPECT_FALSE(talking());
    EXPECT_EQ(rig->getMouthSpr()->getShownName(), kRestingMouth);
}

TEST_F(SerifuTest, AllSerifuDispCompletesALineBeingWrittenAndLeavesACompleteOneAlone) {
    typewriterBox();
    serifu->dispSerifu(serifuDM, 1000);
    step(3);
    serifu->allSerifuDisp();
    EXPECT_TRUE(serifu->isFinish());
    EXPECT_EQ(visibleCharacters(serifu->getFont()), serifu->getFont()->getCharacterCount());

    // A character is hidden by hand as a marker: if the second call touched the completed line, it
    // would become visible again.
    serifu->getFont()->getCharacterSprite(0)->setVisible(false);
    serifu->allSerifuDisp();
    EXPECT_FALSE(serifu->getFont()->getCharacterSprite(0)->isVisible());
}

TEST_F(SerifuTest, VoiceWithANameFillsItsPlaceholderColouredAndKeepsTheText) {
    typewriterBox();
    LabelAttributedBMFont* font = serifu->getFont();
    serifu->dispVoice(voiceDM, 3, rig, "Bob");
    // Only the first placeholder takes the name; the second stays in the text as it is.
    EXPECT_EQ(font->getString(), "Bob and %s");
    EXPECT_EQ(GameSettings::sharedSettings()->getSerifuStr(), "Bob and %s");
    std::vector<eng::Color3B> expected(font->getCharacterCount(), kWhite);
    // The name is coloured as a keyword, so the first three characters differ and the rest stay
    // white.
    expected[0] = expected[1] = expected[2] = kNameColor;
    EXPECT_EQ(colors(font), expected);
    EXPECT_EQ(font->getKeywordData("Bob")->getFontScale(), 1);
    EXPECT_TRUE(talking());

    // The name is text, never a format: its own "%s" or "%n" stay as they are.
    serifu->removeAllKeyword();
    serifu->dispVoice(voiceDM, 3, rig, "%n%s");
    EXPECT_EQ(font->getString(), "%n%s and %s");

    // dispVoice1 and dispVoice2 do not keep their text.
    serifu->removeAllKeyword();
    serifu->dispVoice1(voiceDM, 100, rig, "Kai");
    EXPECT_EQ(font->getString(), "Kai and %s");
    serifu->dispVoice2(voiceDM, 1, rig, "Kai");
    EXPECT_EQ(font->getString(), "Group Kai");
    // The kept text is still that of the last dispVoice call, although two other lines have been
    // shown since.
    EXPECT_EQ(GameSettings::sharedSettings()->getSerifuStr(), "%n%s and %s");
    // "Group " takes up characters 0 to 5, so character 6 is the first of the name.
    EXPECT_EQ(font->getCharacterSprite(6)->getColor(), kNameColor);
}

TEST_F(SerifuTest, KeywordsStayUntilRemoved) {
    typewriterBox();
    LabelAttributedBMFont* font = serifu->getFont();
    serifu->dispVoice1(voiceDM, 100, rig, "Bob");
    serifu->removeKeyword("Bob");
    EXPECT_TRUE(font->getKeywords().empty());
    serifu->dispSerifu1(serifuDM, rig);
    serifu->dispSerifu(serifuDM, 2000, rig);
    // Showing another line neither adds to the registered keywords nor clears them. Whoever shows
    // an unrelated line must remove them first, or its matching words are coloured too.
    EXPECT_EQ(font->getKeywords().size(), 2u);  // the speech line's keywords are still registered

    serifu->resetSerifu();
    EXPECT_TRUE(font->getKeywords().empty());
    EXPECT_TRUE(font->getHideFlg());
    EXPECT_EQ(visibleCharacters(font), 0u);
    serifu->dispSerifu1(serifuDM, rig);
    // Like resetSerifu(), this hides the label as well as dropping the keywords, so a line has to
    // be shown again afterwards.
    serifu->removeAllKeyword();
    EXPECT_TRUE(font->getKeywords().empty());
    EXPECT_TRUE(font->getHideFlg());
}

TEST_F(SerifuTest, ForcedLinesGoIntoTheirRowAndShowAtOnce) {
    serifu = Serifu::create();
    serifu->initForceSerifu(box);
    struct Case {
        int line;
        eng::LabelBMFont* (Serifu::*row)() const;
    };
    // Line numbers other than 1 and 2 go to the third row, as 0 and 7 show.
    const Case cases[] = {{1, &Serifu::getLabel1}, {2, &Serifu::getLabel2}, {3, &Serifu::getLabel3},
                          {0, &Serifu::getLabel3}, {7, &Serifu::getLabel3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Emptied for every case, because three of them write to the same row and an old text
        // there would satisfy the checks.
        for (auto* label : {serifu->getLabel1(), serifu->getLabel2(), serifu->getLabel3()}) label->setString("");
        serifu->dispForceSerifu(serifuDM, 1010, c.line);
        eng::LabelBMFont* row = (serifu.get()->*c.row)();
        EXPECT_EQ(row->getString(), "First row");
        // Unlike the typewriter box, the row is complete without a single step.
        EXPECT_EQ(visibleCharacters(row), row->getCharacterCount());
        size_t filled = 0;
        for (auto* label : {serifu->getLabel1(), serifu->getLabel2(), serifu->getLabel3()})
            filled += label->getString().empty() ? 0 : 1;
        EXPECT_EQ(filled, 1u);
    }
}

TEST_F(SerifuTest, MissingRecordSkipsTheLineWithOneLogLine) {
    typewriterBox();
    // This line stays in the box as the text that the failed lookups must not replace. The mouth
    // is stopped afterwards so that any movement at the end would come from one of them.
    serifu->dispSerifu(serifuDM, 2000);
    rig->stopMouth();
    eng::LogCapture log;
    serifu->dispSerifu(serifuDM, 4242, rig);
    serifu->dispSerifu2(serifuDM, 4243, rig);
    serifu->dispVoice(voiceDM, 99, rig, "Bob");
    serifu->dispVoice1(voiceDM, 999, rig, "Bob");
    // Raised only now, because the message for the missing voice type above is expected to name
    // love 0. At 100 the table has no everyday line.
    GameSettings::sharedSettings()->setLoveValue(100);
    serifu->dispSerifu1(serifuDM, rig);
    EXPECT_EQ(log.lines().size(), 5u);
    EXPECT_TRUE(log.contains("no speech line 4242"));
    EXPECT_TRUE(log.contains("no speech line 4243"));
    EXPECT_TRUE(log.contains("no voice 99"));
    EXPECT_TRUE(log.contains("no voice of type 999 for love 0"));
    EXPECT_TRUE(log.contains("no everyday line for love 100"));
    EXPECT_EQ(serifu->getFont()->getString(), "Bye");
    // A voice that isn't found must not leave its name behind as a keyword either, or later lines
    // would be coloured by it.
    EXPECT_TRUE(serifu->getFont()->getKeywords().empty());
    EXPECT_FALSE(talking());
    EXPECT_EQ(GameSettings::sharedSettings()->getSerifuStr(), "");
}
