/*
 * Compares two drawings of the running scene that differ only in the label's visibility. drawnBox
 * reads the same box of pixels both times, and of turns each pair of pixels into a brightness
 * change, keeps the strongest changes and ranks their contrast. No frame is stepped between the
 * two drawings, since movement behind the label would count as a stroke.
 */
#include "TextContrast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/LabelBMFont.h"

namespace {

// A stroke pixel changes at least this share of the most changed pixel: the glyphs' cores, not
// their soft edges.
constexpr double kStrokeShare = 0.8;

// Undoes the sRGB curve, which is straight near black: channel 10 is 0.039 and is divided, 11 is
// 0.043 and takes the power.
double linear(unsigned char channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1; alpha plays no part.
double luminance(const eng::Color4B& p) {
    return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

std::vector<eng::Color4B> drawnBox(eng::LabelBMFont* label, bool shown, int& x, int& y, int& w, int& h) {
    const bool wasVisible = label->isVisible();
    label->setVisible(shown);
    eng::RefPtr<eng::RenderTexture> frame = eng::RenderTexture::create();
    frame->drawRunningScene();
    // The label gets its own visibility back as soon as the frame is drawn, so measuring leaves
    // the scene unchanged.
    label->setVisible(wasVisible);
    const float pixelsPerPoint = static_cast<float>(frame->getPixelsWide()) / frame->getSize().width;
    const eng::Size size = label->getContentSize();
    const eng::Vec2 low = label->convertToWorldSpace({0, 0});
    const eng::Vec2 high = label->convertToWorldSpace({size.width, size.height});
    // Rounds the origin down and the size up to whole pixels: at 2 pixels per point, 10.3 points
    // start at pixel 20 and a width of 15.2 takes 31.
    x = static_cast<int>(std::floor(std::min(low.x, high.x) * pixelsPerPoint));
    y = static_cast<int>(std::floor(std::min(low.y, high.y) * pixelsPerPoint));
    w = static_cast<int>(std::ceil(std::fabs(high.x - low.x) * pixelsPerPoint));
    h = static_cast<int>(std::ceil(std::fabs(high.y - low.y) * pixelsPerPoint));
    return frame->readPixels(x, y, w, h);
}

}  // namespace

double TextContrast::of(eng::LabelBMFont* label) {
    int x, y, w, h;
    const std::vector<eng::Color4B> with = drawnBox(label, true, x, y, w, h);
    const std::vector<eng::Color4B> without = drawnBox(label, false, x, y, w, h);
    if (with.empty() || with.size() != without.size()) return 1.0;
    std::vector<double> change(with.size());
    double most = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        change[i] = std::fabs(luminance(with[i]) - luminance(without[i]));
        most = std::max(most, change[i]);
    }
    // A label that changes nothing scores 1, no contrast. Past this point the most changed pixel
    // always passes the share test, so ratios cannot be empty.
    if (most <= 0) return 1.0;
    std::vector<double> ratios;
    for (size_t i = 0; i < with.size(); ++i) {
        if (change[i] < kStrokeShare * most) continue;
        const double a = luminance(with[i]), b = luminance(without[i]);
        // The 0.05 keeps the divisor above zero; white on black gives 1.05 / 0.05 = 21.
        ratios.push_back((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    std::sort(ratios.begin(), ratios.end());
    // Of 50 sorted ratios this is the sixth lowest; with fewer than ten it is the lowest.
    return ratios[ratios.size() / 10];
}
