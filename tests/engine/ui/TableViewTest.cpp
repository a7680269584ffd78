#include <gtest/gtest.h>

#include <set>

#include "UiTestSupport.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

using namespace eng;

namespace {

// 43 rows of 320 × 72, made on demand from the free list; records what the table tells it.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    unsigned count = 43;
    int created = 0;
    std::set<unsigned> shown;
    std::vector<std::string> events;

    Size cellSizeForTable(TableView*) override { return {320, 72}; }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) override {
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        shown.insert(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { note("unhighlight", cell); }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { note("recycle", cell); }

private:
    void note(const char* what, TableViewCell* cell) { events.push_back(std::string(what) + " " + std::to_string(cell->getIdx())); }
};

// A top-down table of 320 × 300 at (0, 100): rows 0 … 4 in view at first.
class TableViewTest : public uitest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        table = TableView::create(&rows, Size(320, 300));
        table->setDirection(ScrollViewDirection::Vertical);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition(0, 100);
        scene->addChild(table);
        table->reloadData();
        rows.events.clear();
    }
    std::vector<unsigned> visibleIndices() const {
        std::vector<unsigned> found;
        for (unsigned i = 0; i < rows.count; ++i)
            if (table->cellAtIndex(i)) found.push_back(i);
        return found;
    }

    Rows rows;
    RefPtr<TableView> table;
};

TEST_F(TableViewTest, RowsFillFromTheTop) {
    EXPECT_EQ(table->getContentSize(), Size(320, 43 * 72));
    EXPECT_EQ(visibleIndices(), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    // Row 0's top edge is the view's top edge (window y 400).
    TableViewCell* first = table->cellAtIndex(0);
    EXPECT_FLOAT_EQ(first->convertToWorldSpace(Vec2(0, 72)).y, 400);
    EXPECT_EQ(first->getIdx(), 0u);
}

TEST_F(TableViewTest, ScrollingThroughAllRowsReusesAboutAViewfulOfCells) {
    // Drag the list up through its whole length, 30 points a frame.
    for (int drags = 0; drags < 12; ++drags) {
        drag({160, 110}, {160, 390}, 10);
        touchEnded();
        seconds(1);
    }
    EXPECT_EQ(table->getContentOffset().y, 0);  // at the end of the list
    EXPECT_EQ(visibleIndices(), (std::vector<unsigned>{38, 39, 40, 41, 42}));
    EXPECT_EQ(rows.shown.size(), 43u);
    EXPECT_LE(rows.created, 6) << rows.created;  // five in view, six while rows are cut at both edges
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 5u);
    for (unsigned idx : visibleIndices()) EXPECT_EQ(table->cellAtIndex(idx)->getParent(), table->getContainer());
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderTheFinger) {
    tap(160, 390);  // row 0
    tap(160, 200);  // row 2: 400 − 200 = 200 from the top
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0", "highlight 2",
                                                     "unhighlight 2", "touched 2"}));
}

TEST_F(TableViewTest, ADragUnhighlightsWithoutTouching) {
    touchBegan(160, 390);
    touchMoved(160, 380);
    touchEnded();
    seconds(1);
    ASSERT_GE(rows.events.size(), 2u);
    EXPECT_EQ(rows.events[0], "highlight 0");
    EXPECT_EQ(rows.events[1], "unhighlight 0");
    for (const std::string& e : rows.events) EXPECT_NE(e.rfind("touched", 0), 0u) << e;
}

// A scene pushed over the table while a row is held ends that press: the row is unhighlighted
// and is not touched when the finger lifts later.
TEST_F(TableViewTest, LeavingTheStageUnhighlightsTheHeldRow) {
    touchBegan(160, 390);  // row 0
    eng::Director::getInstance().pushScene(Scene::create());
    step();
    eng::Director::getInstance().popScene();
    step();
    touchEnded();
    tap(160, 200);  // row 2
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 0", "unhighlight 0", "highlight 2", "unhighlight 2",
                                                     "touched 2"}));
}

TEST_F(TableViewTest, CellsLeavingTheViewAreRecycledAndReloadKeepsThePlace) {
    table->setContentOffset(Vec2(0, table->getContentOffset().y + 144));  // two rows further
    EXPECT_EQ(rows.events, (std::vector<std::string>{"recycle 0", "recycle 1"}));
    EXPECT_EQ(visibleIndices(), (std::vector<unsigned>{2, 3, 4, 5, 6}));
    EXPECT_EQ(table->getFreeCellCount(), 0u);  // both reused for rows 5 and 6

    table->reloadData();
    EXPECT_EQ(visibleIndices(), (std::vector<unsigned>{2, 3, 4, 5, 6}));

    rows.count = 4;  // now shorter than the view: it rests at the top
    table->reloadData();
    EXPECT_EQ(visibleIndices(), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 72)).y, 400);

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(visibleIndices().empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

}  // namespace
