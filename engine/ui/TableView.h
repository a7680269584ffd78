#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace eng {

class TableViewDataSource;
class TableViewDelegate;

// A scroll view showing a list of cells from a data source, one per row (vertical) or column
// (horizontal). Only the cells in view exist as children; a cell scrolled out is recycled into a
// free list, from which the data source takes cells again through dequeueCell(). A tap on a cell
// (lifted on it, without scrolling) reaches the delegate's tableCellTouched.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static RefPtr<TableView> create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    TableView();
    ~TableView() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDelegate* getDelegate() const { return _tableDelegate; }
    void setDelegate(TableViewDelegate* delegate);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    // Lays the cells out again in the new order.
    void setVerticalFillOrder(VerticalFillOrder order);
    void setDirection(ScrollViewDirection direction) override;

    // Asks the data source again for the count, the sizes and the visible cells. The distance
    // scrolled from the start of the list is kept (within the new bounds); a new table starts at
    // its first cell.
    void reloadData();
    // The cell now showing index, or nullptr when that index is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Asks the data source for the cell of index again when it is in view.
    void updateCellAtIndex(unsigned idx);
    // A recycled cell, taken off the free list; nullptr when the list is empty.
    RefPtr<TableViewCell> dequeueCell();

    size_t getFreeCellCount() const { return _cellsFreed.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Leaving the stage ends the touch: a held row is unhighlighted.
    void onExit() override;

protected:
    void onContentOffsetChanged() override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    void updateCellPositions();
    void updateContentSize();
    float distanceFromStart() const;
    Vec2 offsetForDistanceFromStart(float distance) const;
    // Lower-left corner of the cell of idx in the container.
    Vec2 offsetFromIndex(unsigned idx) const;
    // Index of the cell holding a container point; kInvalidIndex outside the cells.
    unsigned indexFromOffset(const Vec2& point) const;
    unsigned indexFromFillDistance(float distance) const;
    void layoutVisibleCells();
    void recycleCell(const RefPtr<TableViewCell>& cell);
    void recycleAllCells();
    void placeCell(unsigned idx);
    void unhighlightTouchedCell();

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::BottomUp;
    // Order and direction of the last layout, to keep the scrolled distance across a new one.
    VerticalFillOrder _layoutFillOrder = VerticalFillOrder::BottomUp;
    bool _layoutVertical = false;
    bool _laidOut = false;
    std::vector<float> _cellsPositions;  // start of each cell along the fill direction, then the end
    std::vector<RefPtr<TableViewCell>> _cellsUsed;  // sorted by index
    std::vector<RefPtr<TableViewCell>> _cellsFreed;
    RefPtr<TableViewCell> _touchedCell;
};

}  // namespace eng
