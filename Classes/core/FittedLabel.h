#pragma once

#include <string>

#include "engine/render/LabelBMFont.h"

// A one-line label that keeps to a width: every text it shows takes the label's full scale, or
// the smaller one at which it is that wide. For counters whose numbers grow, whoever sets them.
class FittedLabel : public eng::LabelBMFont {
public:
    static eng::RefPtr<FittedLabel> create(const std::string& text, const std::string& fntFile, float maxWidth,
                                           float fullScale);

    void setString(const std::string& text) override;

private:
    float _maxWidth = 0;
    float _fullScale = 1;
};
