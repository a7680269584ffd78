#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace eng {

class TableView;
class TableViewCell;

// Supplies the cells of a TableView. Override either cell-size operation: the per-index one
// answers the shared size by default.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }
    // A cell for the index: TableView::dequeueCell() when there is one, else a new one.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace eng
