/*
 * Checks the text helpers and the label that writes its characters out step by step and colours or
 * scales registered keywords. The label counts in characters, not bytes, and keyword ranges,
 * sprite indexes and the display index share that count. On each update that sees a multiple of
 * the display cycle it shows the characters up to its display index and then moves the index on by
 * the display speed. The first reveal step thus shows nothing, and completion comes one step after
 * the index has reached the end when the speed is 1. New text or a new keyword starts the writing
 * again from the beginning.
 */
#include "IkemenFixture.h"
#include "engine/base/Log.h"
#include "ikemen/LabelAttributedBMFont.h"

namespace {

const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kRed{255, 0, 0};
const eng::Color3B kBlue{0, 0, 255};

// The label's children are its character sprites. The typewriter works by switching their
// visibility, so counting the visible ones measures its progress.
size_t visibleCharacters(const LabelAttributedBMFont* label) {
    size_t visible = 0;
    for (const auto& character : label->getChildren()) visible += character->isVisible() ? 1 : 0;
    return visible;
}

std::vector<eng::Color3B> colors(const LabelAttributedBMFont* label) {
    std::vector<eng::Color3B> out;
    for (const auto& character : label->getChildren()) out.push_back(character->getColor());
    return out;
}

// Each pair is a half-open range: the first character of the occurrence and the one after its
// last. An unknown keyword gives an empty list, the same as a keyword that does not occur in the
// text.
std::vector<std::pair<unsigned, unsigned>> occurrences(const LabelAttributedBMFont* label, const std::string& keyword) {
    std::vector<std::pair<unsigned, unsigned>> out;
    if (KeywordData* data = label->getKeywordData(keyword))
        for (const auto& index : data->getKeyWordIndexes()) out.emplace_back(index->getStartIndex(), index->getEndIndex());
    return out;
}

}  // namespace

namespace eng {
// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in eng
// and not in the unnamed namespace above. The casts to int make the channels print as numbers
// rather than as characters.
inline void PrintTo(const Color3B& c, std::ostream* os) { *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")"; }
}  // namespace eng

// The length of a character is decided by its first byte alone; the bytes after it are not
// checked. In "\x81xyz" the first character takes x and y with it and z is the second. A newline
// counts as a character here, unlike in the label's keyword indexes. 0xC3 counts as a single byte,
// since otherwise it would swallow 0xA9 and the result would be 1.
TEST(MultiByteTextTest, CountsCharactersByTheirLeadingByte) {
    struct Case {
        const char* text;
        unsigned characters;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"あいう", 3},
        {"aあ。b\n", 5},
        {"\xE3\x81", 1},          // cut short at the end: still one character
        {"\x81xyz", 2},           // 0x81 starts three bytes
        {"\xC3\xA9", 2},          // two-byte UTF-8 is not supported: two characters
        {"\xFC\x80\x80\xFD", 2},  // 0xFC starts three bytes, 0xFD one
    };
    for (const Case& c : cases) EXPECT_EQ(getMuitiByteStringLength(c.text), c.characters) << testing::PrintToString(c.text);
}

// After a replacement the search goes on at the start of the inserted text, or behind it if `to`
// contains `from`. So "abb" becomes "ab" and then "a", while "aabb" becomes "ab" with the search
// already at index 1, past the a that would complete a match. An empty `from` leaves the text as
// it is.
TEST(MultiByteTextTest, ReplaceChangesTheTextInPlaceAndSearchesAgainAtTheReplacement) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"ab\ncd\n", "\n", "", "abcd"},
        {"\n\n", "\n", "", ""},
        {"aaa", "a", "aa", "aaaaaa"},  // `to` contains `from`: goes on after it, so it ends
        {"abab", "ab", "b", "bb"},
        {"abb", "ab", "a", "a"},        // the replacement forms a new match with what follows
        {"aabb", "ab", "", "ab"},       // but not with what comes before it
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // The function changes its argument and returns the result as well, so both are compared.
        EXPECT_EQ(replace(text, c.from, c.to), c.result) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

class LabelAttributedBMFontTest : public IkemenFixture {
protected:
    // Adds the label to the layer, because its typewriter does not advance off stage. A cycle
    // passed to stepToReveal must not be 0, since it is used as a divisor.
    eng::RefPtr<LabelAttributedBMFont> label(const std::string& text) {
        eng::RefPtr<LabelAttributedBMFont> made = LabelAttributedBMFont::create(text, "FontGame.fnt");
        layer->addChild(made);
        return made;
    }
    // Steps to the frame before the next reveal step of the cycle (the next update sees a
    // multiple of it).
    void stepToReveal(unsigned cycle) {
        while (frame() % cycle != 0) step();
    }
};

// The optional arguments affect the layout only. The typewriter starts from the same values
// whichever form is used, with the characters laid out but hidden.
TEST_F(LabelAttributedBMFontTest, CreationValuesAndEveryCreateForm) {
    std::vector<eng::RefPtr<LabelAttributedBMFont>> labels = {
        LabelAttributedBMFont::create("AB", "FontGame.fnt"),
        LabelAttributedBMFont::create("AB", "FontGame.fnt", 100),
        LabelAttributedBMFont::create("AB", "FontGame.fnt", 100, eng::TextAlignment::Center),
        LabelAttributedBMFont::create("AB", "FontGame.fnt", 100, eng::TextAlignment::Right, eng::Vec2(1, 1)),
    };
    for (const auto& made : labels) {
        EXPECT_EQ(made->getDispIndex(), 0u);
        EXPECT_EQ(made->getDispCycle(), 5u);
        EXPECT_EQ(made->getDispSpeed(), 1u);
        EXPECT_FALSE(made->getIsAllCharDisplayed());
        EXPECT_FALSE(made->getHideFlg());
        EXPECT_TRUE(made->getKeywords().empty());
        EXPECT_EQ(made->getCharacterCount(), 2u);
        EXPECT_EQ(visibleCharacters(made), 0u);
    }
    EXPECT_EQ(labels[1]->getWidth(), 100);
    EXPECT_EQ(labels[2]->getAlignment(), eng::TextAlignment::Center);
    EXPECT_EQ(labels[3]->getAlignment(), eng::TextAlignment::Right);
}

TEST_F(LabelAttributedBMFontTest, TenCharactersAtCycleFourAreCompleteOnTheEleventhRevealStep) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABCDEFGHIJ");
    text->setDispCycle(4);
    text->setDispSpeed(1);
    stepToReveal(4);
    // The update of the next step sees this frame number, so reveal step n happens on frame
    // firstReveal + 4 × (n − 1).
    unsigned firstReveal = frame();
    std::vector<size_t> shownAfterStep;
    int completeOnStep = 0;
    unsigned completeFrame = 0;
    for (int reveal = 1; reveal <= 12; ++reveal) {
        ASSERT_EQ(frame() % 4, 0u);
        step();
        shownAfterStep.push_back(visibleCharacters(text));
        if (text->getIsAllCharDisplayed() && !completeOnStep) {
            completeOnStep = reveal;
            // step() has already moved the counter on, so the frame that the update saw is one
            // less.
            completeFrame = frame() - 1;
        }
        // Nothing changes between reveal steps.
        size_t shown = visibleCharacters(text);
        // Together with the step() above this makes one full cycle of 4, which keeps the ASSERT at
        // the top of the loop true.
        step(3);
        EXPECT_EQ(visibleCharacters(text), shown);
    }
    // Reveal step n shows n − 1 characters. The tenth shows 9, the eleventh shows the last one and
    // sets the complete flag, and later steps change nothing. Ten cycles of 4 frames lie between
    // the first and the eleventh, hence 40.
    EXPECT_EQ(shownAfterStep, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    EXPECT_EQ(completeOnStep, 11);
    EXPECT_EQ(completeFrame - firstReveal, 40u);
    EXPECT_EQ(text->getDispIndex(), 10u);
}

TEST_F(LabelAttributedBMFontTest, EmptyTextIsCompleteOnTheFirstRevealFrame) {
    eng::RefPtr<LabelAttributedBMFont> text = label("AB");
    text->setDispCycle(4);
    step();
    // Emptying the text does not complete the label by itself. The flag is set by a reveal step,
    // so a caller waiting for it still has to let the frames run up to the next multiple of the
    // cycle.
    text->setString("");
    stepToReveal(4);
    EXPECT_FALSE(text->getIsAllCharDisplayed());
    step();
    EXPECT_TRUE(text->getIsAllCharDisplayed());
}

// The numbers fit a check of index plus speed against the character count. At 9 shown, 9 + 3 is
// above 10 and the flag is set with one character still hidden. With speed 1, 9 + 1 is not above
// 10, so there the flag waits for the last character.
TEST_F(LabelAttributedBMFontTest, AFasterTypewriterCompletesOneStepBeforeTheLastCharactersShow) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABCDEFGHIJ");
    text->setDispCycle(1);
    text->setDispSpeed(3);
    std::vector<std::pair<size_t, bool>> steps;
    for (int i = 0; i < 6; ++i) {
        step();
        steps.emplace_back(visibleCharacters(text), text->getIsAllCharDisplayed());
    }
    EXPECT_EQ(steps, (std::vector<std::pair<size_t, bool>>{
                         {0, false}, {3, false}, {6, false}, {9, true}, {10, true}, {10, true}}));
}

// A cycle of 0 cannot be used as a divisor and acts like a cycle of 1. Four steps show 0, 1, 2 and
// 3 characters, and the fourth also sets the complete flag.
TEST_F(LabelAttributedBMFontTest, CycleZeroRevealsOnEveryFrame) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABC");
    text->setDispCycle(0);
    step(4);
    EXPECT_EQ(visibleCharacters(text), 3u);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
}

// In "ab\ncd" the newline is skipped, so c is character 2 and the range is {2, 4}. Occurrences do
// not overlap: "aa" in "aaa" gives {0, 2} and no {1, 3}. Characters of three bytes count as one,
// which puts the second なまこ at {5, 8}.
TEST_F(LabelAttributedBMFontTest, KeywordIndexesCountCharactersWithoutNewlines) {
    struct Case {
        const char* text;
        const char* keyword;
        std::vector<std::pair<unsigned, unsigned>> found;
    };
    const std::vector<Case> cases = {
        {"ab\ncd", "cd", {{2, 4}}},
        {"aXbXcX", "X", {{1, 2}, {3, 4}, {5, 6}}},
        {"aaa", "aa", {{0, 2}}},
        {"あい\nうえお", "うえ", {{2, 4}}},
        {"Aなまこ\nBなまこ", "なまこ", {{1, 4}, {5, 8}}},
        {"abc", "z", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::RefPtr<LabelAttributedBMFont> text = label(c.text);
        text->addKeyWord(c.keyword, kRed, 1);
        EXPECT_EQ(occurrences(text, c.keyword), c.found);
        // Builds the expected colours from the ranges, so the test also shows that no character
        // outside an occurrence is touched.
        std::vector<eng::Color3B> expected(text->getCharacterCount(), kWhite);
        for (auto [start, end] : c.found)
            for (unsigned i = start; i < end; ++i) expected[i] = kRed;
        EXPECT_EQ(colors(text), expected);
        // A keyword that was found nowhere still has its data object, with an empty list, so the
        // loop also works for "z".
        for (const auto& occurrence : text->getKeywordData(c.keyword)->getKeyWordIndexes()) {
            ASSERT_EQ(occurrence->getKeyWordSprites().size(), occurrence->getEndIndex() - occurrence->getStartIndex());
            // The occurrence refers to the label's own character sprites, not to copies, so
            // changing one changes what the label draws.
            EXPECT_EQ(occurrence->getKeyWordSprites().front().get(), text->getCharacterSprite(occurrence->getStartIndex()));
        }
    }
}

// "b" is registered first but "ab" sorts before it, so "ab" colours a and b red and then "b" turns
// the shared character blue. The order of the addKeyWord calls has no influence on the result.
TEST_F(LabelAttributedBMFontTest, KeywordsAreDrawnInByteOrderSoTheLaterOneWinsASharedCharacter) {
    eng::RefPtr<LabelAttributedBMFont> text = label("abc");
    text->addKeyWord("b", kBlue, 1);
    text->addKeyWord("ab", kRed, 1);
    EXPECT_EQ(colors(text), (std::vector<eng::Color3B>{kRed, kBlue, kWhite}));
    std::vector<std::string> order;
    for (const auto& [keyword, data] : text->getKeywords()) order.push_back(keyword);
    EXPECT_EQ(order, (std::vector<std::string>{"ab", "b"}));
}

// The keyword text is the key, so a second registration does not leave the first one behind to be
// drawn over or under it.
TEST_F(LabelAttributedBMFontTest, RegisteringAKeywordAgainReplacesIt) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ab");
    text->addKeyWord("a", kRed, 1);
    text->addKeyWord("a", kBlue, 1);
    EXPECT_EQ(text->getKeywords().size(), 1u);
    EXPECT_EQ(colors(text), (std::vector<eng::Color3B>{kBlue, kWhite}));
}

TEST_F(LabelAttributedBMFontTest, ScaledKeywordMovesItsCharactersByTheCorrection) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABC");
    // The positions are noted before any keyword is added, because the correction is measured from
    // the plain layout.
    std::vector<eng::Vec2> laidOut;
    for (const auto& character : text->getChildren()) laidOut.push_back(character->getPosition());
    text->addKeyWord("BC", kRed, 2, 1, eng::Vec2(0, 0), eng::Vec2(3, 4), 0.5f);
    KeywordData* data = text->getKeywordData("BC");
    EXPECT_EQ(data->getFontScale(), 2);
    EXPECT_EQ(data->getFontOrgScale(), 1);
    EXPECT_EQ(data->getFontAnchor(), eng::Vec2(0, 0));
    EXPECT_EQ(data->getFontHosei(), eng::Vec2(3, 4));
    EXPECT_EQ(data->getFontScaleHosei(), 0.5f);
    EXPECT_EQ(text->getCharacterSprite(0)->getPosition(), laidOut[0]);
    EXPECT_EQ(text->getCharacterSprite(0)->getScale(), 1);
    // The factors are chosen to cancel out, 2 × 1 × 0.5 = 1, which leaves x + 3. Character 0 lies
    // outside the keyword and must keep both its place and its scale.
    for (size_t i : {1u, 2u}) {
        // x × 2 × |2 − 1| × 0.5 + 3, y + 4
        EXPECT_EQ(text->getCharacterSprite(i)->getPosition(), eng::Vec2(laidOut[i].x + 3, laidOut[i].y + 4));
        EXPECT_EQ(text->getCharacterSprite(i)->getScale(), 2);
    }

    // The same scale as laid out: no move.
    text->addKeyWord("A", kBlue, 1);
    EXPECT_EQ(text->getKeywordData("A")->getFontAnchor(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(text->getKeywordData("A")->getFontScaleHosei(), 1);
    EXPECT_EQ(text->getCharacterSprite(0)->getPosition(), laidOut[0]);
}

TEST_F(LabelAttributedBMFontTest, KeywordAddedToACompleteLabelWritesItOutAgainColoured) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABCD");
    text->setDispCycle(1);
    // Four characters at cycle 1 need five reveal steps: 0, 1, 2, 3 and 4 shown, the fifth setting
    // the complete flag.
    step(6);
    ASSERT_TRUE(text->getIsAllCharDisplayed());
    ASSERT_EQ(visibleCharacters(text), 4u);

    // The keyword is applied through a new layout, which hides the characters again and sets the
    // index back to 0. A caller that wants the text to stay readable has to complete it again
    // afterwards.
    text->addKeyWord("CD", kRed, 1);
    EXPECT_FALSE(text->getIsAllCharDisplayed());
    EXPECT_EQ(text->getDispIndex(), 0u);
    EXPECT_EQ(visibleCharacters(text), 0u);
    EXPECT_EQ(colors(text), (std::vector<eng::Color3B>{kWhite, kWhite, kRed, kRed}));
    // The restarted writing shows 0, 1, 2 and then 3 characters, so C is the first keyword
    // character to appear and already has its colour.
    step(4);
    EXPECT_EQ(visibleCharacters(text), 3u);
    EXPECT_EQ(text->getCharacterSprite(2)->getColor(), kRed);
    step(2);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
}

TEST_F(LabelAttributedBMFontTest, HiddenLabelStopsAndItsNextTextIsWrittenWithoutKeywords) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABCD");
    text->setDispCycle(1);
    text->addKeyWord("AB", kRed, 1);
    step(3);
    // Hiding does three things together: it hides the characters, forgets the keywords and sets a
    // flag that stops the typewriter. The index stays where it was, and the ten steps below must
    // not move it.
    text->hideAllCharacters();
    EXPECT_TRUE(text->getHideFlg());
    EXPECT_TRUE(text->getKeywords().empty());
    EXPECT_EQ(visibleCharacters(text), 0u);
    unsigned index = text->getDispIndex();
    step(10);
    EXPECT_EQ(visibleCharacters(text), 0u);
    EXPECT_EQ(text->getDispIndex(), index);
    EXPECT_FALSE(text->getIsAllCharDisplayed());

    // dispAllCharacters shows the text but leaves the typewriter stopped.
    text->dispAllCharacters();
    EXPECT_EQ(visibleCharacters(text), 4u);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
    EXPECT_TRUE(text->getHideFlg());

    // Setting a text clears the hide flag and starts the writing again, even when the text is the
    // same as before. The keywords went with the hiding, so all four characters are white.
    text->setString("ABCD");
    EXPECT_FALSE(text->getHideFlg());
    EXPECT_EQ(colors(text), std::vector<eng::Color3B>(4, kWhite));
    step(6);
    EXPECT_EQ(visibleCharacters(text), 4u);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
}

TEST_F(LabelAttributedBMFontTest, DispAllCharactersCompletesALineBeingWritten) {
    eng::RefPtr<LabelAttributedBMFont> text = label("ABCDEF");
    // A long cycle leaves the line unfinished after two steps, so it is dispAllCharacters() that
    // completes it.
    text->setDispCycle(60);
    step(2);
    text->dispAllCharacters();
    EXPECT_EQ(visibleCharacters(text), 6u);
    EXPECT_EQ(text->getDispIndex(), 6u);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
    // 130 frames contain at least two reveal steps at cycle 60. Neither may hide characters again
    // or write the line anew.
    step(130);
    EXPECT_EQ(visibleCharacters(text), 6u);
}

// Newlines are not counted as characters, so a newline keyword could have no range. The refusal
// has to come before any restart: index, visible characters and colours are compared with their
// values from before the calls.
TEST_F(LabelAttributedBMFontTest, NewlineKeywordIsRefusedWithoutAnyChange) {
    eng::RefPtr<LabelAttributedBMFont> text = label("AB\nCD");
    text->setDispCycle(1);
    text->addKeyWord("CD", kRed, 1);
    step(3);
    unsigned index = text->getDispIndex();
    size_t shown = visibleCharacters(text);
    eng::LogCapture log;
    text->addKeyWord("\n", kBlue, 1);
    // The long form has to refuse the newline as well, which is why the log line is expected
    // twice.
    text->addKeyWord("\n", kBlue, 2, 1, eng::Vec2(), eng::Vec2(), 1);
    EXPECT_EQ(log.count("LabelAttributedBMFont addKeyWord() keyword is newline character!!!"), 2u);
    EXPECT_EQ(text->getKeywords().size(), 1u);
    EXPECT_EQ(text->getString(), "AB\nCD");
    EXPECT_EQ(text->getDispIndex(), index);
    EXPECT_EQ(visibleCharacters(text), shown);
    EXPECT_EQ(colors(text), (std::vector<eng::Color3B>{kWhite, kWhite, kRed, kRed}));
}

// Removing a keyword only takes it off the list and does not lay out the text, so the writing is
// not restarted either. Removing an unknown keyword does nothing. The colour goes with the next
// setString(), even for the same text.
TEST_F(LabelAttributedBMFontTest, RemovedKeywordKeepsItsLookUntilTheNextLayout) {
    eng::RefPtr<LabelAttributedBMFont> text = label("AB");
    text->addKeyWord("A", kRed, 1);
    text->removeKeyWord("A");
    text->removeKeyWord("never registered");
    EXPECT_TRUE(text->getKeywords().empty());
    EXPECT_EQ(text->getCharacterSprite(0)->getColor(), kRed);
    text->setString("AB");
    EXPECT_EQ(text->getCharacterSprite(0)->getColor(), kWhite);
}

// An empty string matches at every position, so a plain search would never move forward. It has to
// give no occurrence at all.
TEST_F(LabelAttributedBMFontTest, EmptyKeywordHasNoOccurrences) {
    eng::RefPtr<LabelAttributedBMFont> text = label("AB");
    text->addKeyWord("", kRed, 1);
    EXPECT_TRUE(occurrences(text, "").empty());
    EXPECT_EQ(colors(text), std::vector<eng::Color3B>(2, kWhite));
}

TEST_F(LabelAttributedBMFontTest, TypewriterRunsOnlyWhileTheLabelIsOnStage) {
    eng::RefPtr<LabelAttributedBMFont> text = LabelAttributedBMFont::create("AB", "FontGame.fnt");
    text->setDispCycle(1);
    // These frames pass before the label has a parent and do not count. Once it is added, cycle 1
    // shows 0, 1 and 2 characters and the third step completes it, one step before the check.
    step(5);
    EXPECT_EQ(visibleCharacters(text), 0u);
    layer->addChild(text);
    step(4);
    EXPECT_TRUE(text->getIsAllCharDisplayed());
    EXPECT_EQ(visibleCharacters(text), 2u);
}
