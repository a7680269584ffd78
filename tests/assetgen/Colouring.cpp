/*
 * Turns a rectangle of pixels into a few numbers that tests can compare with a colour name. Each
 * sufficiently opaque pixel is converted to HSV and put into one of fifteen bins, and the fullest
 * bin becomes the dominant class whose mean is taken. The hue query and the text description then
 * work on that stored result alone, without going back to the surface.
 */
#include "tests/assetgen/Colouring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Takes channels from 0 to 1. For 1, 0.5, 0 the spread is 1 and red is highest, so the hue is 60 *
// 0.5 = 30 degrees.
Hsv hsvOf(double r, double g, double b) {
    double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    Hsv out{0, hi > 0 ? d / hi : 0, hi};
    // Without a spread there is no hue; returning here also avoids a division by zero.
    if (d <= 0) return out;
    if (hi == r)
        out.h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
        out.h = 60 * ((b - r) / d + 2);
    else
        out.h = 60 * ((r - g) / d + 4);
    return out;
}

}  // namespace

Colouring Colouring::of(cairo_surface_t* sheet, int x0, int y0, int w, int h) {
    const unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    std::array<std::vector<Hsv>, Colouring::Bins> bins;
    int drawn = 0, partial = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const unsigned char* p = data + y * stride + x * 4;  // premultiplied B, G, R, A
            const int a = p[3];
            // Alpha below 40 counts as not drawn. Alpha 100 counts as drawn and partial but gets
            // no colour bin, while 150 counts as partial and is binned too.
            if (a < 40) continue;
            ++drawn;
            if (a < 200) ++partial;
            if (a < 128) continue;
            // Dividing by alpha undoes the premultiplication: a stored 64 at alpha 128 is 0.5.
            Hsv c = hsvOf(p[2] / double(a), p[1] / double(a), p[0] / double(a));
            // Darkness is tested before saturation, so a very dark red is Dark. Hue 200 falls in
            // sector 6.
            int bin = c.v < 0.3 ? Colouring::Dark
                    : c.s < 0.25 ? (c.v >= 0.85 ? Colouring::Light : Colouring::Grey)
                                 : static_cast<int>(c.h / 30) % 12;
            bins[bin].push_back(c);
        }
    Colouring out;
    out.seeThrough = drawn ? double(partial) / drawn : 0;
    size_t colourful = 0;
    for (int b = 0; b < 12; ++b) colourful += bins[b].size();
    for (int b = 0; b < 12; ++b) out.hueShare[b] = colourful ? double(bins[b].size()) / colourful : 0;
    // Only a strictly larger bin wins, so a tie with the initial Dark stays Dark, as does an empty
    // rectangle.
    for (int b = 0; b < Colouring::Bins; ++b)
        if (bins[b].size() > bins[out.dominant].size()) out.dominant = b;
    const std::vector<Hsv>& chosen = bins[out.dominant];
    // Hues are summed as unit vectors because they wrap: 350 and 10 average to 0, not 180.
    double sx = 0, sy = 0;
    for (const Hsv& c : chosen) {
        sx += std::cos(c.h * M_PI / 180);
        sy += std::sin(c.h * M_PI / 180);
        out.mean.s += c.s / chosen.size();
        out.mean.v += c.v / chosen.size();
    }
    out.mean.h = std::fmod(std::atan2(sy, sx) * 180 / M_PI + 360, 360);
    return out;
}

bool Colouring::hueIn(double from, double to) const {
    if (dominant >= 12) return false;
    // When from is greater than to the range crosses 360: (345, 15) accepts 350 and 5.
    return from <= to ? mean.h >= from && mean.h < to : mean.h >= from || mean.h < to;
}


std::string Colouring::describe() const {
    char text[160];
    const char* kind = dominant == Dark ? "dark" : dominant == Grey ? "grey" : dominant == Light ? "light" : "colour";
    std::snprintf(text, sizeof text, "dominant %s, mean hue %.0f° saturation %.2f value %.2f, %.0f%% see-through", kind,
                  mean.h, mean.s, mean.v, 100 * seeThrough);
    return text;
}
