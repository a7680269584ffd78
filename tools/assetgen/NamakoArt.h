#pragma once
#include <memory>

#include "Canvas.h"
#include "NamakoLook.h"
#include "NamakoLooks.h"
#include "SpriteSheet.h"

// The 32 namako, the four stones and the bucket halves (Namako_NamakoSheet), plus a namako
// drawing that other pictures reuse.
class NamakoArt {
public:
    static constexpr int kKinds = NamakoLooks::kKinds;
    // Frame size of a namako in points.
    static constexpr double kWidth = 96, kHeight = 72;

    static void addFrames(SpriteSheet& sheet, const NamakoLooks& looks);
    // Draws a namako fitted into the box centred on (cx, cy) with width w.
    static void draw(Canvas& c, const NamakoLook& look, double cx, double cy, double w);
    static std::unique_ptr<Canvas> picture(const NamakoLook& look);
    static std::unique_ptr<Canvas> stone(int n);
    // The bucket's front half wears a sticker of `sticker`.
    static std::unique_ptr<Canvas> bucket(bool front, const NamakoLook& sticker);
};
