#pragma once
#include <memory>

#include "Canvas.h"
#include "SpriteSheet.h"

// The 32 namako, the four stones and the bucket halves (Namako_NamakoSheet), plus a namako
// drawing that other pictures reuse.
class NamakoArt {
public:
    static constexpr int kKinds = 32;
    // Frame size of a namako in points.
    static constexpr double kWidth = 96, kHeight = 72;

    static void addFrames(SpriteSheet& sheet);
    // Draws namako `kind` (0…31) fitted into the box centred on (cx, cy) with width w.
    static void draw(Canvas& c, int kind, double cx, double cy, double w);
    static std::unique_ptr<Canvas> picture(int kind);
    static std::unique_ptr<Canvas> stone(int n);
    static std::unique_ptr<Canvas> bucket(bool front);
};
