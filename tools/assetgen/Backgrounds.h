#pragma once
#include <memory>

#include "Canvas.h"
#include "NamakoLooks.h"

// Full-screen pictures (320 × 480 points): field, secret ground, room, seaside, evening sea,
// splash and title.
class Backgrounds {
public:
    static std::unique_ptr<Canvas> field();
    static std::unique_ptr<Canvas> secretGround();
    static std::unique_ptr<Canvas> room(bool evening, const NamakoLooks& looks);
    static std::unique_ptr<Canvas> seaside();
    static std::unique_ptr<Canvas> eveningSea();
    static std::unique_ptr<Canvas> splash(const NamakoLooks& looks);
    static std::unique_ptr<Canvas> title(bool chinese, const NamakoLooks& looks);
    // The beach picture without decorations, reused by other pictures.
    static void drawBeach(Canvas& c, double seaBottom);
};
