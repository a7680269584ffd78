#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace eng {

class TableView;
class TableViewCell;

// Told of taps on cells and of their highlight while a finger rests on them, and of cells leaving
// the view for the free list; hears the scroll notifications too.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace eng
