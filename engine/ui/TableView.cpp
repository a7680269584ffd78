/*
 * Shows a list of cells while keeping only those in view as nodes. reloadData asks the data source
 * for the sizes and adds them up into positions; after that each offset change reaches
 * layoutVisibleCells, which recycles cells outside the visible range and places the missing ones.
 * Positions are distances from the first cell along the scroll axis, and the vertical fill order
 * matters only where they are converted to or from container coordinates. Tapping rests on the
 * scroll view's touch handling: the touched cell is highlighted and loses the press once scrolling
 * starts.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace eng {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    RefPtr<TableView> table = makeRef<TableView>();
    // Set before the init call, whose reloadData already asks the data source for its cells.
    table->setDataSource(dataSource);
    table->initWithViewSize(viewSize, container);
    return table;
}

TableView::TableView() = default;

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    ScrollView::initWithViewSize(viewSize, container);
    reloadData();
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // This pointer serves the cell calls; the base class keeps its own for scrolling and zooming.
    _tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == _fillOrder) return;
    _fillOrder = order;
    // Before the first layout there is nothing to redo; initWithViewSize loads the data later.
    if (_laidOut) reloadData();
}

void TableView::setDirection(ScrollViewDirection direction) {
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    if (_laidOut) reloadData();
}

void TableView::reloadData() {
    // The distance must be read first, while the positions, content size and recorded layout still
    // belong to the old state. It keeps the user's place even if the direction or fill order has
    // changed.
    float distance = distanceFromStart();
    recycleAllCells();
    updateCellPositions();
    updateContentSize();
    _laidOut = true;
    _layoutFillOrder = _fillOrder;
    _layoutVertical = isVertical();
    // Clamped because the content may have shrunk. Setting the offset also places the visible
    // cells, through onContentOffsetChanged.
    setContentOffset(clampedOffset(offsetForDistanceFromStart(distance)));
}

float TableView::distanceFromStart() const {
    if (!_laidOut) return 0;
    Vec2 offset = getContentOffset();
    if (!_layoutVertical) return -offset.x;
    // A top-down list starts at the minimum offset: with a view 400 high and content 1000 high the
    // minimum is -600, so an offset of -500 is 100 from the start.
    if (_layoutFillOrder == VerticalFillOrder::TopDown) return offset.y - minContainerOffset().y;
    return -offset.y;
}

Vec2 TableView::offsetForDistanceFromStart(float distance) const {
    if (!isVertical()) return {-distance, 0};
    if (_fillOrder == VerticalFillOrder::TopDown) return {0, minContainerOffset().y + distance};
    return {0, -distance};
}

void TableView::updateCellPositions() {
    unsigned count = _dataSource ? _dataSource->numberOfCellsInTableView(this) : 0;
    // There is one entry more than there are cells: heights 50, 70 and 60 give 0, 50, 120, 180.
    // Cell i spans entry i up to, but not including, entry i + 1, and the last entry is the total.
    // Without a data source the single 0 remains.
    _cellsPositions.assign(count + 1, 0);
    for (unsigned i = 0; i < count; ++i) {
        Size size = _dataSource->tableCellSizeForIndex(this, i);
        _cellsPositions[i + 1] = _cellsPositions[i] + (isVertical() ? size.height : size.width);
    }
}

void TableView::updateContentSize() {
    float total = _cellsPositions.back();
    const Size& view = getViewSize();
    setContentSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

Vec2 TableView::offsetFromIndex(unsigned idx) const {
    if (!isVertical()) return {_cellsPositions[idx], 0};
    // The container's y axis points up, so top-down cells are measured from its top. With heights
    // 50, 70 and 60, cell 0 sits at 180 - 50 = 130 and cell 2 at 0.
    if (_fillOrder == VerticalFillOrder::TopDown) return {0, getContentSize().height - _cellsPositions[idx + 1]};
    return {0, _cellsPositions[idx]};
}

unsigned TableView::indexFromOffset(const Vec2& point) const {
    float distance = point.x;
    if (isVertical())
        distance = _fillOrder == VerticalFillOrder::TopDown ? getContentSize().height - point.y : point.y;
    return indexFromFillDistance(distance);
}

unsigned TableView::indexFromFillDistance(float distance) const {
    if (_cellsPositions.size() < 2 || distance < 0 || distance >= _cellsPositions.back())
        return TableViewCell::kInvalidIndex;
    // Finds the first cell end beyond the distance. With positions 0, 50, 120, 180 a distance of
    // 50 gives cell 1, since a shared edge belongs to the later cell; cells of zero size are
    // passed over.
    auto next = std::upper_bound(_cellsPositions.begin() + 1, _cellsPositions.end(), distance);
    return static_cast<unsigned>(next - (_cellsPositions.begin() + 1));
}

void TableView::onContentOffsetChanged() {
    layoutVisibleCells();
}

void TableView::layoutVisibleCells() {
    // The scroll view's own setup already changes the offset before reloadData has filled the
    // positions.
    if (!_laidOut) return;
    unsigned count = static_cast<unsigned>(_cellsPositions.size() - 1);
    float scale = getZoomScale();
    Vec2 offset = getContentOffset();
    const Size& view = getViewSize();
    // The offset is in view units and the positions are in unscaled content units, hence the
    // division by the zoom scale.
    float low = isVertical() ? -offset.y / scale : -offset.x / scale;
    float high = low + (isVertical() ? view.height : view.width) / scale;
    if (isVertical() && _fillOrder == VerticalFillOrder::TopDown) {
        float height = getContentSize().height;
        // Turns heights from the bottom into distances from the top. With content 1000 high, a
        // view 400 high and offset -600, the range 600 to 1000 becomes 0 to 400.
        std::tie(low, high) = std::pair(height - high, height - low);
    }
    bool anyVisible = count > 0 && high > 0 && low < _cellsPositions.back();
    unsigned first = 0, last = 0;
    if (anyVisible) {
        // Pulled past the start, low is negative and would give an invalid index.
        first = indexFromFillDistance(std::max(low, 0.0f));
        auto end = std::lower_bound(_cellsPositions.begin(), _cellsPositions.end() - 1, high);
        // The last visible cell is the one before the first that starts at or beyond high. With
        // positions 0, 50, 120, 180 and high = 120 that is cell 1; with high = 130 the search
        // reaches its end and gives cell 2. Since high is above 0, the subtraction cannot go below
        // 0.
        last = static_cast<unsigned>(end - _cellsPositions.begin()) - 1;
    }
    // A copy, because recycleCell erases from _cellsUsed. Recycling comes before placing, so the
    // data source can dequeue the cells just freed.
    std::vector<RefPtr<TableViewCell>> used = _cellsUsed;
    for (const RefPtr<TableViewCell>& cell : used)
        if (!anyVisible || cell->getIdx() < first || cell->getIdx() > last) recycleCell(cell);
    if (!anyVisible) return;
    for (unsigned idx = first; idx <= last; ++idx)
        if (!cellAtIndex(idx)) placeCell(idx);
}

void TableView::placeCell(unsigned idx) {
    RefPtr<TableViewCell> cell = _dataSource->tableCellAtIndex(this, idx);
    // The index stays empty and is asked for again at the next layout that finds it in view.
    if (!cell) {
        log("TableView: the data source gave no cell for index %u", idx);
        return;
    }
    Size size = _dataSource->tableCellSizeForIndex(this, idx);
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setContentSize(size);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        // Moved without cleanup, since the cell goes straight to its new parent.
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    // Keeps _cellsUsed sorted by index.
    auto at = std::lower_bound(_cellsUsed.begin(), _cellsUsed.end(), idx,
                               [](const RefPtr<TableViewCell>& c, unsigned i) { return c->getIdx() < i; });
    _cellsUsed.insert(at, cell);
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (TableViewCell* cell = cellAtIndex(idx)) {
        // Recycled first, so the data source may get this very cell back from dequeueCell. An
        // index without a placed cell is ignored.
        recycleCell(cell);
        placeCell(idx);
    }
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const RefPtr<TableViewCell>& cell : _cellsUsed)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    // Null tells the caller that no freed cell is waiting and it has to make one.
    if (_cellsFreed.empty()) return nullptr;
    RefPtr<TableViewCell> cell = _cellsFreed.back();
    _cellsFreed.pop_back();
    return cell;
}

void TableView::recycleCell(const RefPtr<TableViewCell>& cell) {
    // Holds the cell while it leaves the used list and its parent. The highlight is taken back and
    // the delegate told before reset(), while the cell is still in place.
    RefPtr<TableViewCell> hold = cell;
    if (hold == _touchedCell) unhighlightTouchedCell();
    if (_tableDelegate) _tableDelegate->tableCellWillRecycle(this, hold);
    _cellsUsed.erase(std::remove(_cellsUsed.begin(), _cellsUsed.end(), hold), _cellsUsed.end());
    hold->removeFromParentAndCleanup(true);
    hold->reset();
    _cellsFreed.push_back(hold);
}

void TableView::recycleAllCells() {
    std::vector<RefPtr<TableViewCell>> used = _cellsUsed;
    for (const RefPtr<TableViewCell>& cell : used) recycleCell(cell);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    unsigned idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (cell) {
        _touchedCell = cell;
        if (_tableDelegate) _tableDelegate->tableCellHighlight(this, cell);
    }
    // The touch is taken even where there is no cell, so a drag can start there.
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // Forgetting the cell here is also what keeps a scroll from being reported as a tap in
    // onTouchEnded.
    if (_touchedCell && isTouchMoved()) unhighlightTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    RefPtr<TableViewCell> cell = _touchedCell;
    bool liftedOnCell = false;
    if (cell) {
        unhighlightTouchedCell();
        // The finger must lift inside the view and over the same index it pressed; a small slide
        // onto the neighbouring cell does not count. The index is compared before the scroll view
        // ends the touch and may start moving the content.
        liftedOnCell = getViewRect().containsPoint(touch->getLocation()) &&
                       indexFromOffset(getContainer()->convertTouchToNodeSpace(touch)) == cell->getIdx();
    }
    ScrollView::onTouchEnded(touch);
    // Last: the delegate may reload, replace the scene or remove the table.
    if (liftedOnCell && _tableDelegate) _tableDelegate->tableCellTouched(this, cell);
}

void TableView::onTouchCancelled(Touch* touch) {
    if (_touchedCell) unhighlightTouchedCell();
    ScrollView::onTouchCancelled(touch);
}

void TableView::onExit() {
    if (_touchedCell) unhighlightTouchedCell();
    ScrollView::onExit();
}

void TableView::unhighlightTouchedCell() {
    RefPtr<TableViewCell> cell = _touchedCell;
    // Cleared before the delegate is called, so a reload from inside that call does not
    // unhighlight the cell a second time.
    _touchedCell.reset();
    if (_tableDelegate) _tableDelegate->tableCellUnhighlight(this, cell);
}

}  // namespace eng
