#pragma once

namespace eng {
class LabelBMFont;
}

// How well a label stands out from what lies behind it, measured on the drawn frame: the running
// scene is drawn with the label and without it, and the pixels the label changes most are its
// strokes. The answer is the contrast ratio (1 … 21, the measure of web text guidelines) between
// a stroke pixel and the same pixel without the label, taken at the worst tenth of the strokes,
// so that text over a busy picture is judged where it is hardest to read.
class TextContrast {
public:
    static double of(eng::LabelBMFont* label);
};
