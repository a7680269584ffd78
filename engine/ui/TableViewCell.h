#pragma once

#include <climits>

#include "engine/scene/Node.h"

namespace eng {

// One row (or column) of a TableView. A cell scrolled out of view is reset and kept for reuse.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = UINT_MAX;

    static RefPtr<TableViewCell> create();

    unsigned getIdx() const { return _idx; }
    void setIdx(unsigned idx) { _idx = idx; }
    // Forgets the index; called when the cell goes to the free list.
    virtual void reset() { _idx = kInvalidIndex; }

private:
    unsigned _idx = kInvalidIndex;
};

}  // namespace eng
