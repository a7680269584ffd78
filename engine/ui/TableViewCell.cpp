/*
 * Makes a cell that holds kInvalidIndex until setIdx() is called.
 */
#include "engine/ui/TableViewCell.h"

namespace eng {

RefPtr<TableViewCell> TableViewCell::create() {
    return makeRef<TableViewCell>();
}

}  // namespace eng
