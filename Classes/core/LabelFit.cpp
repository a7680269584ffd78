/*
 * Shrinks a label until it fits, either with one division (toWidth) or by trying smaller and
 * smaller scales (intoBox). Each try wraps the text anew, then fits measures the result, using
 * lineCount for the number of lines.
 */
#include "LabelFit.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"

namespace {

// Each try is this much smaller than the one before; below the floor a text is unreadable, so
// the label stays at the floor and the miss is logged.
constexpr float kScaleStep = 0.02f;
constexpr float kFloorShare = 0.5f;

// The content size is measured before scaling, so both sides are multiplied by the scale being
// tried.
bool fits(const eng::LabelBMFont* label, const eng::Size& box, float scale, int maxLines) {
    return LabelFit::lineCount(label) <= maxLines && label->getContentSize().height * scale <= box.height &&
           label->getContentSize().width * scale <= box.width;
}

}  // namespace

void LabelFit::toWidth(eng::LabelBMFont* label, float width, float scale) {
    const float textWidth = label->getContentSize().width;
    // A text 200 wide with a limit of 100 and scale 1 gets 100 / 200 = 0.5.
    label->setScale(textWidth * scale > width ? width / textWidth : scale);
}

void LabelFit::intoBox(eng::LabelBMFont* label, const eng::Size& box, float scale, int maxLines) {
    const float floor = scale * kFloorShare;
    for (float tried = scale; tried >= floor; tried -= kScaleStep) {
        // The wrap width is in unscaled units: a box 200 wide tried at 0.5 wraps at 400. It must
        // be set before fits, which reads the size after wrapping.
        label->setWidth(box.width / tried);
        label->setScale(tried);
        if (fits(label, box, tried, maxLines)) return;
    }
    label->setWidth(box.width / floor);
    label->setScale(floor);
    eng::log("LabelFit: \"%s\" does not fit %.0f x %.0f in %d lines", label->getString().c_str(), box.width,
             box.height, maxLines);
}

int LabelFit::lineCount(const eng::LabelBMFont* label) {
    const eng::BMFontConfiguration* font = label->getConfiguration();
    if (!font || label->getString().empty()) return 0;
    // Dividing by the content scale factor brings the font's line height into the units of the
    // content size.
    const float lineHeight = font->getLineHeight() / eng::Director::getInstance().getContentScaleFactor();
    return static_cast<int>(std::lround(label->getContentSize().height / lineHeight));
}
