#pragma once
#include <cairo.h>

#include <array>
#include <string>

struct Hsv {
    double h = 0, s = 0, v = 0;  // degrees, 0…1, 0…1
};

// What a picture's pixels add up to: its dominant colour class (one of twelve hue sectors for
// colourful pixels, or dark, grey, light) with the mean colour of that class, the share of each
// hue sector among the colourful pixels, and how see-through the drawn pixels are.
struct Colouring {
    enum Bin { Dark = 12, Grey = 13, Light = 14, Bins = 15 };
    int dominant = Dark;
    Hsv mean;
    std::array<double, 12> hueShare{};
    double seeThrough = 0;  // share of drawn pixels that are only partly opaque

    // The pixel rectangle (x, y, w, h) of an ARGB32 surface.
    static Colouring of(cairo_surface_t* surface, int x, int y, int w, int h);
    // Whether the dominant class is a hue sector whose mean hue lies in [from, to) (wrapping at 360).
    bool hueIn(double from, double to) const;
    std::string describe() const;
};
