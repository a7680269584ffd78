/*
 * Draws sea cucumbers, stones and a two-part bucket as cairo vector pictures and registers them as
 * named frames in a sprite sheet. Each sea cucumber comes from one row of a look table, painted
 * back to front in a space centred on the body: glow, shadow, bumps, body, clipped markings,
 * outline, face, accessory, sparkles. Markings and sparkles share one generator seeded from the
 * kind, so a change in how many numbers a pattern draws also moves the sparkles after it. The
 * bucket reuses the same drawing for its sticker.
 */
#include "NamakoArt.h"

#include <cmath>
#include <string>

#include "Palette.h"
#include "Rng.h"

namespace {

// Markings laid over the body fill while the body clip is active, so they may run past its edge.
enum Pattern { Plain, Spots, Stripes, Polka, Hearts, Stars, Zigzag, Rings, Marble };
enum Accessory { NoHat, Crown, Bow, Leaf, Halo, Glasses, Flower, Hat, Horn };
// Gold, Rainbow and Cosmic change the body fill and add both a glow and sparkles. Crystal changes
// the fill and adds light streaks and sparkles, Glow adds only the glow, and Sparkle only the
// sparkles.
enum Special { Normal, Sparkle, Gold, Rainbow, Glow, Crystal, Cosmic };

// Colours are packed as 0xRRGGBB. The mark colour also tints the halo of the Glow special, so
// changing it affects more than the pattern.
struct Look {
    unsigned body, belly, mark;
    Pattern pattern;
    Accessory accessory;
    Special special;
    double chubby;  // 0.85 slim … 1.15 round
};

// Kinds 0–15 everyday, 16–27 unusual, 28–31 legendary.
const Look kLooks[NamakoArt::kKinds] = {
    {0x9a7b62, 0xd9c2a8, 0x6e5442, Spots, NoHat, Normal, 1.0},     // 0 classic brown
    {0x6f8f5a, 0xc9dcb0, 0x4d6a3c, Spots, NoHat, Normal, 0.95},    // 1 green
    {0xd9826a, 0xf7c9b5, 0xb35a44, Plain, NoHat, Normal, 1.05},    // 2 red
    {0x5b6f91, 0xb9c8e3, 0x3f5070, Stripes, NoHat, Normal, 0.9},   // 3 navy stripes
    {0x2f2f38, 0x7b7b8a, 0x56566a, Spots, NoHat, Normal, 1.0},     // 4 black
    {0xe8d9b8, 0xfff7e4, 0xc7ae83, Polka, NoHat, Normal, 1.1},     // 5 white sea
    {0xe7b24f, 0xfbe3a8, 0xc4862b, Stripes, NoHat, Normal, 1.0},   // 6 tiger
    {0x8e6bb5, 0xd6c5ec, 0x6a4a8f, Spots, NoHat, Normal, 1.0},     // 7 purple
    {0xf19ab7, 0xfdd5e2, 0xd66f92, Hearts, NoHat, Normal, 1.05},   // 8 pink hearts
    {0x58b7c9, 0xbfe9f1, 0x2f8ea1, Zigzag, NoHat, Normal, 0.95},   // 9 cyan zigzag
    {0xa4703f, 0xe2bf93, 0x7a4f28, Rings, NoHat, Normal, 1.0},     // 10 leopard
    {0x7fc77f, 0xd3f0c4, 0x4f9a55, Plain, Leaf, Normal, 1.0},      // 11 leaf sprout
    {0xf2a65a, 0xffe0b8, 0xd27a2f, Polka, Bow, Normal, 1.1},       // 12 orange bow
    {0xc9c2b8, 0xf1ece4, 0x9c958b, Marble, NoHat, Normal, 0.9},    // 13 stone marble
    {0x4f7fd0, 0xb9d0f5, 0x2e5aa8, Stars, NoHat, Normal, 1.0},     // 14 night blue
    {0xd1604f, 0xf7b7a8, 0xffffff, Polka, Hat, Normal, 1.05},      // 15 mushroom cap
    {0xffc0d8, 0xfff0f6, 0xff7fb0, Hearts, Flower, Sparkle, 1.1},  // 16 sakura
    {0x3fbf9f, 0xc2f2e3, 0xffffff, Stripes, Glasses, Normal, 0.95},// 17 cool glasses
    {0xb0e0ff, 0xeef9ff, 0x6fb8e8, Marble, NoHat, Crystal, 1.0},   // 18 ice
    {0x6a4fb0, 0xb7a6e8, 0xffe680, Stars, Horn, Sparkle, 1.0},     // 19 unicorn
    {0xff9d3c, 0xffe0a0, 0xd9531e, Zigzag, NoHat, Glow, 1.0},      // 20 flame
    {0x9be870, 0xeaffd6, 0x53b536, Polka, Flower, Normal, 1.1},    // 21 meadow
    {0xf5f0e6, 0xffffff, 0xffc6d9, Plain, Bow, Sparkle, 1.05},     // 22 pearl
    {0x335577, 0x7799bb, 0x99ddff, Rings, NoHat, Glow, 0.95},      // 23 deep sea glow
    {0xffe27a, 0xfff5c8, 0xff9a3c, Spots, Hat, Normal, 1.05},      // 24 chick hat
    {0xd04f7a, 0xf5b0c8, 0xffd1e0, Hearts, Crown, Normal, 1.0},    // 25 heart princess
    {0x7a7a7a, 0xc8c8c8, 0x3a3a3a, Stripes, Glasses, Sparkle, 1.0},// 26 zebra star
    {0xa0d8ef, 0xf0fbff, 0xffffff, Stars, Halo, Sparkle, 1.0},     // 27 angel
    {0xf4c542, 0xfff0a8, 0xd49a16, Plain, Crown, Gold, 1.05},      // 28 golden king
    {0xff6f91, 0xffffff, 0xffffff, Plain, Halo, Rainbow, 1.05},    // 29 rainbow
    {0x9ad9ff, 0xf4fcff, 0xffffff, Marble, Crown, Crystal, 1.0},   // 30 diamond
    {0x2a1f5c, 0x5a4aa0, 0xfff3a0, Stars, Halo, Cosmic, 1.05},     // 31 galaxy
};

// A sea cucumber: long, slightly tapered towards the tail (left), round head (right).
void bodyPath(cairo_t* cr, double chubby) {
    // The y axis points down, so t is the back and b the belly. Chubbiness stretches the height
    // only: 1.1 gives -16.5 and 18.7, while the ends stay at x = -43 and 43.
    double t = -15 * chubby, b = 17 * chubby;
    cairo_new_path(cr);
    cairo_move_to(cr, -43, 4);
    cairo_curve_to(cr, -44, t * 0.35, -30, t * 0.95, -8, t);
    cairo_curve_to(cr, 16, t * 1.08, 42, t * 0.9, 43, 1);
    cairo_curve_to(cr, 43, b * 0.85, 26, b * 1.05, 0, b);
    cairo_curve_to(cr, -20, b * 1.0, -40, b * 0.75, -43, 4);
    cairo_close_path(cr);
}

// Leaves a left-to-right gradient as the current source for the next fill. The six stops sit at 0,
// 0.2, 0.4, 0.6, 0.8 and 1, so the divisor must stay one less than the number of colours.
void rainbowSource(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(-42, 0, 42, 0);
    const unsigned colors[] = {0xff6f91, 0xffa552, 0xffe066, 0x7fd98a, 0x6cc7f0, 0x9b7fe6};
    for (int i = 0; i < 6; ++i) {
        Rgb c = hex(colors[i]);
        cairo_pattern_add_color_stop_rgb(p, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(p);
}

// Expects the caller to have clipped to the body, and to pass the generator that later places the
// sparkles.
void drawPattern(Canvas& c, const Look& look, Rng& rng) {
    cairo_t* cr = c.cr();
    Rgb mark = hex(look.mark);
    switch (look.pattern) {
        case Plain: break;
        case Spots:
            for (int i = 0; i < 9; ++i) {
                c.ellipse(rng.range(-36, 30), rng.range(-14, 8), rng.range(2, 3.5), rng.range(1.6, 2.8));
                c.fill(withAlpha(mark, 0.8));
            }
            break;
        case Stripes:
            // Seven stripes spaced 10 apart, drawn from -24 to 24 so that they overshoot back and
            // belly and the clip trims them to the outline.
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(cr, i * 10.0 - 3, -24);
                cairo_curve_to(cr, i * 10.0 + 2, -8, i * 10.0 - 4, 6, i * 10.0 + 1, 24);
                c.stroke(withAlpha(mark, 0.75), 3.2);
            }
            break;
        case Polka:
            // Dots alternate between a lower row at y = 3 and an upper one at -8, with up to 2
            // units of jitter so the rows don't look ruled.
            for (int i = 0; i < 6; ++i) {
                c.ellipse(-30 + i * 11 + rng.range(-2, 2), (i % 2 ? -8 : 3) + rng.range(-2, 2), 4, 3.6);
                c.fill(withAlpha(mark, 0.85));
            }
            break;
        case Hearts:
            for (int i = 0; i < 5; ++i) {
                c.heart(-30 + i * 12, (i % 2 ? -8 : 2), 7);
                c.fill(withAlpha(mark, 0.9));
            }
            break;
        case Stars:
            for (int i = 0; i < 7; ++i) {
                c.star(rng.range(-34, 26), rng.range(-13, 8), 3.6, 1.5, 5, rng.range(0, 1));
                c.fill(withAlpha(mark, 0.95));
            }
            break;
        case Zigzag:
            cairo_move_to(cr, -42, -4);
            // The points run from x = -38 to 38 in steps of 9.5, with even ones at 0 and odd ones
            // at -10.
            for (int i = 0; i < 9; ++i) cairo_line_to(cr, -38 + i * 9.5, (i % 2) ? -10 : 0);
            c.stroke(withAlpha(mark, 0.85), 3);
            break;
        case Rings:
            for (int i = 0; i < 8; ++i) {
                c.ellipse(rng.range(-36, 28), rng.range(-13, 8), 3.2, 2.6);
                c.stroke(withAlpha(mark, 0.9), 1.6);
            }
            break;
        case Marble:
            // The veins cross the whole body, with random heights at both ends and at both control
            // points.
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, -40, rng.range(-14, 10));
                cairo_curve_to(cr, -15, rng.range(-20, 15), 10, rng.range(-20, 15), 40, rng.range(-14, 10));
                c.stroke(withAlpha(mark, 0.55), 1.4);
            }
            break;
    }
}

// Takes the height of the back so that headwear follows the chubbiness. Glasses ignore it and use
// fixed positions, because the eyes do not move either.
void drawAccessory(Canvas& c, const Look& look, double top) {
    cairo_t* cr = c.cr();
    Rgb ink = palette::ink();
    // The anchor sits above the head, 2 units below the back line so the base overlaps the body.
    // With chubbiness 1, top is -15 and y is -13.
    double x = 26, y = top + 2;
    switch (look.accessory) {
        case NoHat: break;
        case Crown:
            cairo_move_to(cr, x - 10, y);
            cairo_line_to(cr, x - 11, y - 11);
            cairo_line_to(cr, x - 5, y - 6);
            cairo_line_to(cr, x, y - 14);
            cairo_line_to(cr, x + 5, y - 6);
            cairo_line_to(cr, x + 11, y - 11);
            cairo_line_to(cr, x + 10, y);
            cairo_close_path(cr);
            c.linear(0, y - 14, 0, y, hex(0xfff1a0), hex(0xf0b020));
            // Filling with preserve keeps the path so that the outline can reuse it.
            cairo_fill_preserve(cr);
            c.stroke(ink, 1.3);
            c.ellipse(x, y - 4, 1.8, 1.8);
            c.fill(hex(0xff5f8f));
            break;
        case Bow:
            c.ellipse(x - 6, y - 3, 6, 4);
            c.ellipse(x + 6, y - 3, 6, 4);
            c.fillStroke(hex(0xff6f9f), ink, 1.2);
            // The knot comes after the loops so that it covers the place where they meet.
            c.ellipse(x, y - 3, 2.5, 2.5);
            c.fillStroke(hex(0xffa0c0), ink, 1.0);
            break;
        case Leaf:
            cairo_move_to(cr, x - 2, y + 1);
            cairo_curve_to(cr, x - 2, y - 6, x - 12, y - 12, x - 14, y - 6);
            cairo_curve_to(cr, x - 10, y - 4, x - 6, y - 2, x - 2, y + 1);
            // Starts a second leaf in the same path, so one call fills and outlines both.
            cairo_move_to(cr, x - 1, y + 1);
            cairo_curve_to(cr, x, y - 8, x + 12, y - 14, x + 14, y - 8);
            cairo_curve_to(cr, x + 10, y - 4, x + 4, y - 1, x - 1, y + 1);
            c.fillStroke(hex(0x7ed957), ink, 1.2);
            break;
        case Halo:
            c.ellipse(x - 4, y - 9, 11, 3.2);
            c.stroke(hex(0xffe680), 2.4);
            break;
        case Glasses:
            c.roundRect(15, -8, 10, 7, 2.5);
            c.roundRect(28, -8, 10, 7, 2.5);
            c.fillStroke(hex(0x222233, 0.85), hex(0x222233), 1.2);
            cairo_move_to(cr, 25, -5);
            cairo_line_to(cr, 28, -5);
            c.stroke(hex(0x222233), 1.2);
            break;
        case Flower:
            for (int i = 0; i < 5; ++i) {
                // Five petals 72 degrees apart on a circle of radius 4.5. The centre is drawn
                // afterwards, over their inner edges.
                double a = i * 2 * M_PI / 5;
                c.ellipse(x + 4.5 * std::cos(a), y - 5 + 4.5 * std::sin(a), 3.4, 3.4);
                c.fillStroke(hex(0xffffff), ink, 0.8);
            }
            c.ellipse(x, y - 5, 2.6, 2.6);
            c.fill(hex(0xffcf40));
            break;
        case Hat:
            c.ellipse(x, y, 12, 3);
            c.fillStroke(hex(0x5a6acf), ink, 1.2);
            // The crown goes over the brim, and the band over both, so this order must hold.
            c.roundRect(x - 7, y - 11, 14, 11, 3);
            c.fillStroke(hex(0x5a6acf), ink, 1.2);
            cairo_rectangle(cr, x - 7, y - 4, 14, 2.5);
            c.fill(hex(0xffd45c));
            break;
        case Horn:
            cairo_move_to(cr, x - 4, y);
            cairo_line_to(cr, x + 1, y - 15);
            cairo_line_to(cr, x + 5, y);
            cairo_close_path(cr);
            c.linear(0, y - 15, 0, y, hex(0xfff6c0), hex(0xffb8e0));
            cairo_fill_preserve(cr);
            c.stroke(ink, 1.1);
            break;
    }
}

void drawFace(Canvas& c, const Look& look) {
    // Only blue and green are tested, each against 0x60; red is ignored. 0x2f2f38 counts as dark
    // and gets white eyes with dark glints, while 0x9a7b62 misses because its blue is 0x62.
    bool dark = (look.body & 0xff) < 0x60 && ((look.body >> 8) & 0xff) < 0x60;
    Rgb eye = dark ? hex(0xffffff) : hex(0x2b2320);
    // Both eyes are placed around x = 28, the centre of the mouth, towards the head end on the
    // right.
    for (double ex : {23.0, 33.0}) {
        c.ellipse(ex, -3, 2.4, 2.9);
        c.fill(eye);
        c.ellipse(ex + 0.8, -4.2, 0.9, 0.9);
        c.fill(dark ? hex(0x2b2320) : hex(0xffffff));
    }
    cairo_t* cr = c.cr();
    // With y pointing down, this range of angles covers the lower part of the circle, so the mouth
    // curves into a smile.
    cairo_arc(cr, 28, 2.2, 2.6, 0.15 * M_PI, 0.85 * M_PI);
    c.stroke(eye, 1.2);
    c.ellipse(18.5, 3.5, 3, 1.8);
    c.ellipse(37.5, 3.5, 3, 1.8);
    c.fill(hex(0xff7f9f, 0.55));
}

void drawSparkles(Canvas& c, Rng& rng, Rgb color, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rng.range(-44, 44), y = rng.range(-32, 30);
        // A star that would land on the body moves above or below it, on the side it was already
        // on: (10, -5) becomes (10, -26).
        if (std::fabs(x) < 36 && std::fabs(y) < 16) y = y < 0 ? -26 : 26;
        double r = rng.range(2.5, 5);
        c.star(x, y, r, r * 0.3, 4);
        c.fill(color);
    }
}

}  // namespace

void NamakoArt::draw(Canvas& c, int kind, double cx, double cy, double w) {
    // Kinds of 32 and up wrap to an existing look, so 33 borrows look 1, but the seed below uses
    // the full number and places its marks differently. A negative kind would give a negative
    // index and must not be passed.
    const Look& look = kLooks[kind % kKinds];
    cairo_t* cr = c.cr();
    Rng rng(static_cast<uint64_t>(kind) * 131 + 7);
    // Saves the caller's transform; the matching restore at the end lets pictures be combined on
    // one canvas.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // One factor serves both axes, so the height follows the width: w = 40 yields a box 30 high.
    cairo_scale(cr, w / kWidth, w / kWidth);
    Rgb ink = palette::ink();
    Rgb body = hex(look.body);

    if (look.special == Glow || look.special == Cosmic || look.special == Gold || look.special == Rainbow) {
        Rgb halo = look.special == Gold ? hex(0xffe680, 0.7) : look.special == Cosmic ? hex(0xb08cff, 0.6)
                 : look.special == Rainbow ? hex(0xffc0e0, 0.6) : withAlpha(hex(look.mark), 0.55);
        c.radial(0, 0, 34, halo, withAlpha(halo, 0));
        // Paints the gradient everywhere the clip allows. The halo's outer colour is fully
        // transparent, so no hard edge shows.
        cairo_paint(cr);
    }
    // Shadow.
    c.ellipse(2, 22 * look.chubby, 38, 5);
    c.fill(hex(0x3a2a20, 0.18));
    // Papillae along the back.
    double top = -15 * look.chubby;
    for (int i = 0; i < 9; ++i) {
        double x = -34 + i * 8;
        // A parabola that follows the back, highest at x = 4 and falling towards the ends. With
        // chubbiness 1, the bump at x = -34 sits near -6.4 and the one at x = 6 near -12.5. They
        // are drawn before the body so its fill hides their bases.
        double y = top * (1.0 - std::pow((x - 4) / 50.0, 2) * 0.7) + 2.5;
        cairo_move_to(cr, x - 3.6, y + 2);
        cairo_curve_to(cr, x - 3, y - 3, x - 1.5, y - 5.5, x + 0.5, y - 5.5);
        cairo_curve_to(cr, x + 2, y - 5.5, x + 3.5, y - 2, x + 3.6, y + 2);
        cairo_close_path(cr);
        c.fillStroke(mix(body, hex(0xffffff), 0.1), ink, 1.6);
    }
    // Small nubs along the belly line.
    for (int i = 0; i < 6; ++i) {
        double x = -30 + i * 11;
        // The same idea for the underside: the nubs rise slightly towards the ends, and the body
        // drawn later covers their upper halves.
        c.ellipse(x, 16 * look.chubby * (1.0 - std::pow(x / 52.0, 2) * 0.3), 2.4, 2.0);
        c.fillStroke(mix(body, hex(0x000000), 0.08), ink, 1.2);
    }
    bodyPath(cr, look.chubby);
    // Picks only the paint; the outline built just before remains the current path for the fill
    // that follows.
    if (look.special == Rainbow)
        rainbowSource(cr);
    else if (look.special == Gold)
        c.linear(0, -20, 0, 20, hex(0xfff3a6), hex(0xe0a01e));
    else if (look.special == Cosmic)
        c.linear(-40, -20, 40, 20, hex(0x2a1f5c), hex(0x7a3fa8));
    else if (look.special == Crystal)
        c.linear(-40, -20, 40, 20, hex(0xe8f8ff), body);
    else
        c.linear(0, -20, 0, 20, mix(body, hex(0xffffff), 0.15), body);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // Confines belly, markings, streaks and shine to the body. The surrounding save and restore
    // end the clip before the outline, face and accessory, which may reach beyond it.
    cairo_clip_preserve(cr);
    // Belly.
    c.ellipse(0, 17 * look.chubby, 36, 8 * look.chubby);
    // The belly is more see-through on a rainbow body so that the colour bands still show.
    c.fill(withAlpha(hex(look.belly), look.special == Rainbow ? 0.5 : 0.85));
    drawPattern(c, look, rng);
    if (look.special == Crystal) {
        // Five parallel slanted streaks, 16 apart, each leaning 8 units to the right on the way
        // down.
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, -36 + i * 16, -20);
            cairo_line_to(cr, -28 + i * 16, 20);
            c.stroke(hex(0xffffff, 0.6), 2);
        }
    }
    // Shine on the back.
    c.ellipse(-10, -9 * look.chubby, 16, 3.2);
    c.fill(hex(0xffffff, 0.35));
    cairo_restore(cr);
    // The path is built again because the shapes in between replaced it. Stroking outside the clip
    // keeps the full line width and covers the cut edges of the markings.
    bodyPath(cr, look.chubby);
    c.stroke(ink, 2.0);
    drawFace(c, look);
    drawAccessory(c, look, top);
    if (look.special == Sparkle || look.special == Gold || look.special == Rainbow || look.special == Crystal ||
        look.special == Cosmic)
        drawSparkles(c, rng, look.special == Gold ? hex(0xfff3a0) : hex(0xffffff), look.special == Sparkle ? 4 : 6);
    cairo_restore(cr);
}

// Drawn at full frame width, so the scale is 1. The centre is 2 units below the middle, which
// leaves more room for headwear.
std::unique_ptr<Canvas> NamakoArt::picture(int kind) {
    auto c = std::make_unique<Canvas>(kWidth, kHeight);
    draw(*c, kind, kWidth / 2, kHeight / 2 + 2, kWidth);
    return c;
}

// n must be 0 to 3: it indexes the colour table directly, without wrapping.
std::unique_ptr<Canvas> NamakoArt::stone(int n) {
    auto c = std::make_unique<Canvas>(110, 80);
    cairo_t* cr = c->cr();
    Rng rng(static_cast<uint64_t>(n) * 977 + 3);
    const unsigned tones[4][2] = {{0xc9c4bd, 0x8f8a84}, {0xc8b8a0, 0x8e7a60}, {0xb8c4c8, 0x75868c}, {0xd0c0c8, 0x948490}};
    c->ellipse(56, 66, 44, 9);
    c->fill(hex(0x3a2a20, 0.2));
    const int points = 9;
    double rx[points], ry[points];
    for (int i = 0; i < points; ++i) {
        // Angles run from pi to 2 pi in nine points, where the sine is zero or negative, so they
        // trace the upper arc from left to right.
        double a = M_PI + i * M_PI / (points - 1);
        double r = rng.range(0.85, 1.05);
        rx[i] = 55 + 46 * r * std::cos(a);
        // Higher n makes a slightly taller stone: the factor goes from 0.9 at n = 0 to 1.0 at n =
        // 3. With r = 1, the top point lies at y = 17 and 12 respectively.
        ry[i] = 62 + 50 * r * std::sin(a) * (0.9 + 0.1 * n / 3.0);
    }
    // Kept as a lambda because the outline is needed twice, once for fill and clip and again for
    // the final stroke.
    auto outline = [&] {
        cairo_move_to(cr, 8, 62);
        for (int i = 1; i < points; ++i) {
            double mx = (rx[i - 1] + rx[i]) / 2, my = (ry[i - 1] + ry[i]) / 2;
            // Each curve ends halfway between two points and uses the earlier point as both
            // controls, which rounds off the random corners.
            cairo_curve_to(cr, rx[i - 1], ry[i - 1], rx[i - 1], ry[i - 1], mx, my);
        }
        cairo_curve_to(cr, 104, 66, 80, 70, 55, 70);
        cairo_curve_to(cr, 30, 70, 6, 68, 8, 62);
        cairo_close_path(cr);
    };
    outline();
    c->linear(0, 10, 0, 70, hex(tones[n][0]), hex(tones[n][1]));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    c->ellipse(40, 28, 20, 9);
    c->fill(hex(0xffffff, 0.35));
    // Two of the four stones get a green patch near the top, trimmed to the outline by the clip.
    if (n == 1 || n == 3) {
        c->ellipse(70, 18, 16, 7);
        c->fill(hex(0x8cc46a, 0.8));
    }
    cairo_restore(cr);
    outline();
    c->stroke(palette::ink(), 2.2);
    cairo_move_to(cr, 62, 28);
    cairo_line_to(cr, 58, 36);
    cairo_line_to(cr, 64, 42);
    cairo_line_to(cr, 60, 50);
    c->stroke(hex(0x6b5a4a, 0.6), 1.5);
    return c;
}

// Both halves use the same canvas size and rim measurements, so they line up when placed at the
// same position, and something drawn between them appears to sit in the bucket.
std::unique_ptr<Canvas> NamakoArt::bucket(bool front) {
    auto c = std::make_unique<Canvas>(200, 150);
    cairo_t* cr = c->cr();
    Rgb ink = palette::ink();
    const double rimY = 48, rimRx = 86, rimRy = 22;
    if (!front) {
        // Handle, back rim and the dark inside.
        cairo_move_to(cr, 100 - rimRx + 6, rimY);
        cairo_curve_to(cr, 60, -4, 140, -4, 100 + rimRx - 6, rimY);
        c->stroke(ink, 7);
        // The handle is traced again for a narrower stroke: 4 over 7 leaves a 1.5 unit dark edge
        // on each side.
        cairo_move_to(cr, 100 - rimRx + 6, rimY);
        cairo_curve_to(cr, 60, -4, 140, -4, 100 + rimRx - 6, rimY);
        c->stroke(hex(0xffd45c), 4);
        c->ellipse(100, rimY, rimRx, rimRy);
        c->fillStroke(hex(0x2f6f9f), ink, 3);
        // The inner ellipses shrink and shift downwards, so more of the rim shows at the back than
        // at the front.
        c->ellipse(100, rimY + 4, rimRx - 8, rimRy - 6);
        c->fill(hex(0x1f4f7a));
        c->ellipse(100, rimY + 6, rimRx - 20, rimRy - 12);
        c->fill(hex(0x7fd0f0, 0.35));
        return c;
    }
    // Front: the body below the rim and the front half of the rim; the opening stays free.
    auto body = [&] {
        cairo_move_to(cr, 100 - rimRx, rimY);
        cairo_line_to(cr, 100 - rimRx + 16, 140);
        cairo_curve_to(cr, 80, 147, 120, 147, 100 + rimRx - 16, 140);
        cairo_line_to(cr, 100 + rimRx, rimY);
        cairo_save(cr);
        cairo_translate(cr, 100, rimY);
        // The squash turns a circle into the rim ellipse. It is undone before any stroke, since
        // cairo shapes its pen by the transform in force at stroke time and the line would come
        // out uneven.
        cairo_scale(cr, 1, rimRy / rimRx);
        // From 0 to pi with y down, the arc runs from the right end along the near side to the
        // left. The body's top edge therefore dips to y = 70 in the middle and leaves the opening
        // uncovered.
        cairo_arc(cr, 0, 0, rimRx, 0, M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    auto frontRim = [&] {
        cairo_save(cr);
        cairo_translate(cr, 100, rimY);
        cairo_scale(cr, 1, rimRy / rimRx);
        cairo_arc(cr, 0, 0, rimRx, 0, M_PI);
        cairo_restore(cr);
    };
    body();
    c->linear(0, rimY, 0, 145, hex(0x6cc7f0), hex(0x3b8fc4));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // This clip uses up the path, which is why the body is traced again for its outline.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 100, 200, 12);
    c->fill(hex(0xffffff, 0.9));
    cairo_rectangle(cr, 0, 116, 200, 5);
    c->fill(hex(0xffffff, 0.6));
    cairo_rectangle(cr, 22, rimY, 14, 100);
    c->fill(hex(0xffffff, 0.25));
    cairo_restore(cr);
    body();
    c->stroke(ink, 3);
    // The rim goes on after the body outline to cover its top edge; 5 over 9 leaves 2 units of ink
    // on each side.
    frontRim();
    c->stroke(ink, 9);
    frontRim();
    c->stroke(hex(0x9fdcf7), 5);
    // Sticker with a namako.
    c->ellipse(100, 84, 26, 16);
    c->fillStroke(hex(0xfff8ec), ink, 1.8);
    // Kind 0 at width 40 is about 33 units long, which fits inside the sticker's 52.
    draw(*c, 0, 100, 85, 40);
    return c;
}

void NamakoArt::addFrames(SpriteSheet& sheet) {
    char name[16];
    for (int k = 0; k < kKinds; ++k) {
        // Two digits with zero padding give Nk100 to Nk131, which fit easily in the buffer.
        std::snprintf(name, sizeof name, "Nk1%02d", k);
        sheet.add(name, picture(k));
    }
    // Names count from 1 but stone() counts from 0, so stone1 is stone(0).
    for (int s = 1; s <= 4; ++s) sheet.add("stone" + std::to_string(s), stone(s - 1));
    sheet.add("baketu100", bucket(true));
    sheet.add("baketu101", bucket(false));
}
