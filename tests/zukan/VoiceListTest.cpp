/*
 * Drives the voice list screen through real taps and key presses in a headless engine and checks
 * what it shows, plays and saves. A test first writes a voice collection to the save where it
 * needs one, then shows the list, because the rows and the title rate come from the stored
 * entries. Helpers find a row's parts by tag, scrolling the row into view beforehand. Follow-up
 * screens are recognised by their shared instance and by a scene stack of two.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TabsFixture.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/ui/TableViewCell.h"
#include "story/StoryLayer.h"
#include "zukan/VoiceEventLayer.h"
#include "zukan/VoiceListLayer.h"

namespace {

class VoiceListTest : public TabsFixture {
protected:
    // Reads the shared instance, so a test has to show the list scene before it uses this or one
    // of the row helpers.
    VoiceListLayer* list() const { return VoiceListLayer::sharedScene(); }

    // Builds index and played pairs counting up from 0: collected(3, 1) gives {0,1}, {1,1}, {2,1},
    // and a count of 0 gives an empty collection. A played value of 0 is what makes the new mark
    // appear.
    std::vector<std::pair<int, int>> collected(int count, int played) const {
        std::vector<std::pair<int, int>> entries;
        for (int index = 0; index < count; ++index) entries.push_back({index, played});
        return entries;
    }

    // The row of that index, scrolled into view first.
    eng::TableViewCell* row(unsigned index) const {
        eng::TableView* table = list()->getTable();
        // A row outside the visible part has no cell, so a null result means that the table must
        // scroll.
        if (!table->cellAtIndex(index)) {
            const float fromTop = index * VoiceListLayer::kRowHeight;
            const eng::Vec2 top = table->minContainerOffset();
            // The minimum offset shows the first row; adding one row height per index raises the
            // content until the wanted row is at the top. The cap at the maximum offset keeps the
            // last rows from scrolling past the end of the table.
            table->setContentOffset({0, std::min(top.y + fromTop, table->maxContainerOffset().y)});
        }
        return table->cellAtIndex(index);
    }

    bool newMarkShown(unsigned index) const {
        return row(index)->getChildByTag(VoiceListLayer::kNewMarkTag)->isVisible();
    }

    std::string keyword(unsigned index) const {
        return static_cast<eng::LabelBMFont*>(row(index)->getChildByTag(VoiceListLayer::kKeywordTag))->getString();
    }

    // Taps the background picture rather than the cell. The extra frame lets the touch take effect
    // before the caller checks.
    void tapRow(unsigned index) {
        harness.tap(centreOf(row(index)->getChildByTag(VoiceListLayer::kBackgroundTag)));
        harness.step();
    }

    // Converts two opposite corners instead of scaling the size by hand, so the scale of the node
    // and its parents is included. The result is a true box only for nodes that are not rotated.
    static eng::Rect worldBox(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        const eng::Vec2 low = node->convertToWorldSpace({0, 0});
        const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // Must equal the title's whole text, since the test searches for a node with exactly this
    // string in the current language.
    std::string rateText(int rate) const {
        return (GameSettings::sharedSettings()->getChinaFlg() ? "语音收集率 " : "ボイスコンプリート率 ") +
               std::to_string(rate) + "%";
    }
};

TEST_F(VoiceListTest, TheTitleShowsTheWholeNumberPartOfTheCompletionRate) {
    struct Case {
        int collected;
        int rate;
    } cases[] = {{0, 0}, {21, 50}, {41, 97}, {42, 100}};
    // The rate is cut off, not rounded: 21 of 42 is 50, while 41 of 42 is 97.6 and shows as 97, so
    // 100 appears only with the full 42.
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(writeVoiceCollection(collected(c.collected, 1)));
        show(VoiceListLayer::scene());
        EXPECT_EQ(list()->completionRate(), c.rate);
        EXPECT_NE(find(rateText(c.rate)), nullptr) << c.collected;
    }
}

TEST_F(VoiceListTest, ACollectedVoiceShowsItsKeywordAndANewMarkUntilPlayedFromTheList) {
    ASSERT_NO_FATAL_FAILURE(writeVoiceCollection({{0, 0}, {1, 1}}));
    show(VoiceListLayer::scene());
    EXPECT_TRUE(newMarkShown(0));
    EXPECT_FALSE(newMarkShown(1));
    EXPECT_FALSE(newMarkShown(2));
    EXPECT_NE(keyword(0), keyword(2));
    // Row 2 is not in the collection, so it shows the question mark text in place of its keyword.
    EXPECT_EQ(keyword(2), "？？？？？？？？？？？？？？？？？？");
    screenshot(GameSettings::sharedSettings()->getChinaFlg() ? "voicelist_zh" : "voicelist_ja");

    // Empties the call log so that the next checks see only the sounds caused by the taps.
    env.audio().clearCalls();
    tapRow(2);
    EXPECT_TRUE(played("playEffect").empty()) << "an uncollected row ignores the touch";

    tapRow(0);
    EXPECT_FALSE(newMarkShown(0));
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_Tap.ogg"});
    harness.advance(1.0f);
    EXPECT_NE(VoiceEventLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
    EXPECT_EQ(GameSettings::sharedSettings()->getBodyTypeNo(), -1);

    // A newly created store shows what was saved: voice 0 went in as 0 and must now read 1,
    // although the list is still open.
    eng::RefPtr<VoiceZukanDM> saved = VoiceZukanDM::create();
    EXPECT_EQ(saved->getDicItem()["ZukanID_0"].asString(), "1") << "played is saved at once";
}

// Every keyword of both languages lies inside its row picture (within its border), before the
// play mark, below the new mark, in at most two lines and at a readable size.
TEST_F(VoiceListTest, EveryKeywordFitsItsRowClearOfTheMarks) {
    for (bool china : {false, true}) {
        GameSettings::sharedSettings()->setChinaFlg(china);
        // The data is loaded again after the language switch, so that the list shows the keywords
        // of the language being checked.
        GSUtil::sharedGSUtil()->dataInit();
        writeVoiceCollection(collected(42, 0));
        show(VoiceListLayer::scene());
        for (unsigned index = 0; index < 42; ++index) {
            eng::TableViewCell* cell = row(index);
            const eng::Rect picture = worldBox(cell->getChildByTag(VoiceListLayer::kBackgroundTag));
            const eng::Rect mark = worldBox(cell->getChildByTag(VoiceListLayer::kNewMarkTag));
            ASSERT_TRUE(cell->getChildByTag(VoiceListLayer::kNewMarkTag)->isVisible());
            auto* label = static_cast<eng::LabelBMFont*>(cell->getChildByTag(VoiceListLayer::kKeywordTag));
            const std::string where = (china ? "zh " : "ja ") + std::to_string(index) + " " + label->getString();
            const float border = 3, playMarkLeft = picture.getMinX() + 259;
            // A line ends where the next character starts left of the one before.
            size_t lines = 1;
            float previousX = -1;
            for (size_t i = 0; i < label->getCharacterCount(); ++i) {
                eng::Sprite* glyph = label->getCharacterSprite(i);
                const eng::Rect box = worldBox(glyph);
                // Characters without width draw nothing, so they neither start a line nor need to
                // fit.
                if (box.size.width <= 0) continue;
                // Left edges of 10, 20, 30, 10 count as two lines, because the fourth character
                // jumps back to the left.
                if (box.getMinX() < previousX) ++lines;
                previousX = box.getMinX();
                EXPECT_GE(box.getMinX(), picture.getMinX() + border) << where;
                EXPECT_LE(box.getMaxX(), playMarkLeft) << where;
                EXPECT_GE(box.getMinY(), picture.getMinY() + border) << where;
                EXPECT_LE(box.getMaxY(), picture.getMaxY() - border) << where;
                EXPECT_FALSE(box.intersectsRect(mark)) << where << ": character " << i << " under the new mark";
            }
            EXPECT_LE(lines, 2u) << where;
            EXPECT_GE(label->getScale(), 0.6f) << where;
        }
    }
}

TEST_F(VoiceListTest, TheEndingRowAppearsOnceTheEndingWasWatchedAndReplaysIt) {
    ASSERT_NO_FATAL_FAILURE(writeVoiceCollection(collected(42, 1)));
    show(VoiceListLayer::scene());
    EXPECT_EQ(list()->numberOfCellsInTableView(list()->getTable()), 42u);

    // The ending needs both steps here: the flag is set and entry 42 is stored, and only then is
    // the list shown again, now with 43 rows where 42 voices alone gave 42.
    GameSettings::sharedSettings()->setVoiceCompFlg(true);
    auto entries = collected(42, 1);
    entries.push_back({42, 0});
    ASSERT_NO_FATAL_FAILURE(writeVoiceCollection(entries));
    show(VoiceListLayer::scene());
    EXPECT_EQ(list()->numberOfCellsInTableView(list()->getTable()), 43u);
    EXPECT_EQ(keyword(42), GameSettings::sharedSettings()->getChinaFlg() ? "结局" : "エンディング");

    tapRow(42);
    harness.advance(1.0f);
    EXPECT_NE(StoryLayer::sharedScene(), nullptr);
    EXPECT_EQ(eng::Director::getInstance().getSceneStackSize(), 2u);
}

TEST_F(VoiceListTest, TheBackKeySavesBeforeTheExitDialog) {
    show(VoiceListLayer::scene());
    // Drops the host calls made while the scene was opening, so the count of one belongs to the
    // back key.
    env.host().clear();
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    EXPECT_TRUE(env.writableExists("jp.test.game.GameData.svd"));
}

TEST_F(VoiceListTest, AfterAStoryTheListStartsTheHuntMusicAndShowsTheBanner) {
    // The stored 10 stands for coming from a story; the list must replace it with 1 once it has
    // been shown.
    GameSettings::sharedSettings()->setBefLayerNo(10);
    show(VoiceListLayer::scene());
    harness.advance(1.2f);
    EXPECT_EQ(GameSettings::sharedSettings()->getBefLayerNo(), 1);
    EXPECT_EQ(played("playBackgroundMusic"), std::vector<std::string>{"BGM_100.ogg"});
    EXPECT_EQ(env.host().callsNamed("dispAdFooter").back().args[0], "true");
}

}  // namespace
