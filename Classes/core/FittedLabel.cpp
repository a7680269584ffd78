/*
 * Builds a bitmap-font label and fits its scale again after each text change, through one shared
 * fitting call for creation and update.
 */
#include "FittedLabel.h"

#include "core/LabelFit.h"

eng::RefPtr<FittedLabel> FittedLabel::create(const std::string& text, const std::string& fntFile, float maxWidth,
                                             float fullScale) {
    eng::RefPtr<FittedLabel> label = eng::makeRef<FittedLabel>();
    // The limits are stored because setString reads them on every later change.
    label->_maxWidth = maxWidth;
    label->_fullScale = fullScale;
    label->initWithString(text, fntFile, 0, eng::TextAlignment::Left, eng::Vec2());
    LabelFit::toWidth(label.get(), maxWidth, fullScale);
    return label;
}

void FittedLabel::setString(const std::string& text) {
    eng::LabelBMFont::setString(text);
    LabelFit::toWidth(this, _maxWidth, _fullScale);
}
