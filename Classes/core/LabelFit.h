#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class LabelBMFont;
}

// Fits a bitmap-font label into a box by scaling it down, never up: texts that come from tables,
// save files or the store can be longer than the box was drawn for.
class LabelFit {
public:
    // One line: the label takes `scale`, or the smaller scale at which it is `width` wide.
    static void toWidth(eng::LabelBMFont* label, float width, float scale);
    // Wrapped text: the label wraps at the box's width and takes the largest scale up to `scale`
    // at which it needs at most `maxLines` lines and fits the box's height.
    static void intoBox(eng::LabelBMFont* label, const eng::Size& box, float scale, int maxLines);
    static int lineCount(const eng::LabelBMFont* label);
};
