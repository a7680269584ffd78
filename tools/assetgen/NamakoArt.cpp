/*
 * Draws the namako, the stones and the two halves of the bucket as cairo vector pictures and adds
 * them to a sprite sheet under fixed names. A namako is drawn around the origin with its head to
 * the right, and draw() moves and scales that drawing to where it is wanted. Its layers go from
 * back to front: glow, ground shadow, stretched body, face, accessory, sparkles. One random
 * generator, seeded from the look, is passed first to the body's marks and then to the sparkles,
 * so a change in how many numbers the marks take also moves the sparkles.
 */
#include "NamakoArt.h"

#include <cmath>
#include <string>

#include "Palette.h"
#include "Rng.h"

namespace {

using Look = NamakoLook;
using Pattern = NamakoLook::Pattern;
using Accessory = NamakoLook::Accessory;
using Finish = NamakoLook::Finish;
using Shape = NamakoLook::Shape;
using Face = NamakoLook::Face;

// How the body of a shape is stretched from the plain one (the face and what it wears move with
// the head but keep their size).
struct Stretch {
    double sx, sy;
};

// The factors apply to a body about 86 wide and 32 high: Round becomes about 64 by 40 and Long
// about 91 by 23. Square gets no stretch because bodyPath gives it an outline of its own.
Stretch stretchOf(Shape shape) {
    switch (shape) {
        case Shape::Round: return {0.74, 1.25};
        case Shape::Long: return {1.06, 0.72};
        default: return {1, 1};
    }
}

// A sea cucumber: long, slightly tapered towards the tail (left), round head (right); or a box.
void bodyPath(Canvas& c, Shape shape) {
    cairo_t* cr = c.cr();
    // Drops any leftover path, so that what the caller fills, clips or strokes next is the body
    // alone.
    cairo_new_path(cr);
    if (shape == Shape::Square) {
        c.roundRect(-43, -15, 86, 32, 8);
        return;
    }
    // Top and bottom of the body. The curves run from the tail at x -43 over the back to the head
    // at x 43, then return along the underside.
    const double t = -15, b = 17;
    cairo_move_to(cr, -43, 4);
    cairo_curve_to(cr, -44, t * 0.35, -30, t * 0.95, -8, t);
    cairo_curve_to(cr, 16, t * 1.08, 42, t * 0.9, 43, 1);
    cairo_curve_to(cr, 43, b * 0.85, 26, b * 1.05, 0, b);
    cairo_curve_to(cr, -20, b * 1.0, -40, b * 0.75, -43, 4);
    cairo_close_path(cr);
}

// Height of the back at x (the papillae sit on it).
double backAt(Shape shape, double x) {
    if (shape == Shape::Square) return -15;
    // A parabola that is highest at x 4, a little towards the head. At x 4 it gives -15, and at x
    // -34 it gives -15 * (1 - 0.5776 * 0.7), about -8.9, which is lower on the picture because y
    // points down.
    return -15 * (1.0 - std::pow((x - 4) / 50.0, 2) * 0.7);
}

// Leaves a six-colour gradient from tail to head as the current source, with stops at 0, 0.2 and
// so on up to 1. It is fixed in the coordinates in force at this call, so it stretches together
// with the body.
void rainbowSource(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(-42, 0, 42, 0);
    const unsigned colors[] = {0xff5f7e, 0xffa040, 0xffe04a, 0x5fd27a, 0x4fb8f0, 0x9b6fe6};
    for (int i = 0; i < 6; ++i) {
        Rgb c = hex(colors[i]);
        cairo_pattern_add_color_stop_rgb(p, i / 5.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this gives up ours without losing the
    // source.
    cairo_pattern_destroy(p);
}

void blossom(Canvas& c, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart, the first one pointing up. Their centres are about 1.06 r
        // apart and each is 1.24 r wide, so neighbours overlap and leave no gaps.
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        c.ellipse(x + r * 0.9 * std::cos(a), y + r * 0.9 * std::sin(a), r * 0.62, r * 0.62);
        c.fill(petal);
    }
    c.ellipse(x, y, r * 0.42, r * 0.42);
    c.fill(hex(0xffc93c));
}

// Expects the clip set by drawBody: several marks start or reach outside the body and rely on
// being cut at its edge. Patterns take different amounts from the generator; Plain and Stripes
// take nothing.
void drawPattern(Canvas& c, const Look& look, Rng& rng) {
    cairo_t* cr = c.cr();
    Rgb mark = hex(look.mark);
    switch (look.pattern) {
        case Pattern::Plain: break;
        case Pattern::Spots:
            for (int i = 0; i < 9; ++i) {
                c.ellipse(rng.range(-36, 30), rng.range(-14, 8), rng.range(2, 3.5), rng.range(1.6, 2.8));
                c.fill(withAlpha(mark, 0.8));
            }
            break;
        case Pattern::Stripes:
            for (int i = -3; i <= 3; ++i) {
                // The seven stripes start at y -24, well above the back, so the clip ends them
                // exactly on the body's edge whatever its curve.
                cairo_move_to(cr, i * 11.0 - 3, -24);
                cairo_curve_to(cr, i * 11.0 + 3, -10, i * 11.0 - 4, 2, i * 11.0 + 1, 10);
                c.stroke(withAlpha(mark, 0.85), 3.4);
            }
            break;
        case Pattern::Eyespots:
            for (int i = 0; i < 4; ++i) {
                // Even spots sit low and odd ones high, from x -32 to 7 before the jitter, which
                // keeps them behind the face that starts near x 18.
                double x = -32 + i * 13 + rng.range(-1.5, 1.5), y = (i % 2 ? -7 : -1) + rng.range(-1, 1);
                c.ellipse(x, y, 4.6, 3.9);
                c.fill(hex(look.belly));
                c.ellipse(x, y, 4.6, 3.9);
                c.stroke(mark, 1.6);
                c.ellipse(x + 0.6, y, 1.9, 1.9);
                c.fill(hex(0x2b2320));
            }
            break;
        case Pattern::Blossoms:
            // The petals ignore the look's mark colour. One pink body colour gets white petals and
            // the others get pale pink ones.
            for (int i = 0; i < 5; ++i)
                blossom(c, -32 + i * 12 + rng.range(-1.5, 1.5), (i % 2 ? -8 : -1) + rng.range(-1, 1), 3.6,
                        look.body == 0xf7a6c2 ? hex(0xffffff, 0.95) : hex(0xffe4ee, 0.95));
            break;
        case Pattern::Stars:
            // Positions are free, so stars may overlap each other or lose a point at the body's
            // edge.
            for (int i = 0; i < 8; ++i) {
                c.star(rng.range(-36, 26), rng.range(-13, 8), 3.6, 1.5, 5, rng.range(0, 1));
                c.fill(withAlpha(mark, 0.95));
            }
            break;
        case Pattern::Cracks:
            // The cracks start near x -28, -8 and 12, just above the back, so they appear to run
            // in from the edge.
            for (int i = 0; i < 3; ++i) {
                double x = -28 + i * 20 + rng.range(-3, 3);
                cairo_move_to(cr, x, -16);
                cairo_line_to(cr, x + 3, -9);
                cairo_line_to(cr, x - 1, -4);
                cairo_line_to(cr, x + 4, 3);
                c.stroke(withAlpha(mark, 0.8), 1.4);
            }
            break;
    }
}

void drawAccessory(Canvas& c, const Look& look) {
    cairo_t* cr = c.cr();
    Rgb ink = palette::ink();
    // Anchor for what sits on the head: the back's height at x 26, lowered by 2 so that the base
    // sinks into the body. For a curved body that is about -13 + 2 = -11, for a square one -13.
    // Glasses and mustache use the face's fixed coordinates instead.
    const double x = 26, y = backAt(look.shape, x) + 2;
    switch (look.accessory) {
        case Accessory::None: break;
        case Accessory::Crown:
            cairo_move_to(cr, x - 10, y);
            cairo_line_to(cr, x - 11, y - 11);
            cairo_line_to(cr, x - 5, y - 6);
            cairo_line_to(cr, x, y - 14);
            cairo_line_to(cr, x + 5, y - 6);
            cairo_line_to(cr, x + 11, y - 11);
            cairo_line_to(cr, x + 10, y);
            cairo_close_path(cr);
            c.linear(0, y - 14, 0, y, hex(0xfff1a0), hex(0xf0b020));
            // Filling with preserve keeps the path for the ink outline that follows.
            cairo_fill_preserve(cr);
            c.stroke(ink, 1.3);
            c.ellipse(x, y - 4, 1.8, 1.8);
            c.fill(hex(0xff5f8f));
            break;
        case Accessory::Horn:
            cairo_move_to(cr, x - 4, y);
            cairo_line_to(cr, x + 1, y - 15);
            cairo_line_to(cr, x + 5, y);
            cairo_close_path(cr);
            c.linear(0, y - 15, 0, y, hex(0xfff6c0), hex(0xffb8e0));
            cairo_fill_preserve(cr);
            c.stroke(ink, 1.1);
            break;
        case Accessory::Glasses:
            c.ellipse(23, -3, 5.2, 4.6);
            c.ellipse(34, -3, 5.2, 4.6);
            c.stroke(hex(0x222233), 1.6);
            // The bridge closes the gap between the lenses: 23 + 5.2 = 28.2 on one side and 34 -
            // 5.2 = 28.8 on the other.
            cairo_move_to(cr, 28.2, -3.5);
            cairo_line_to(cr, 28.8, -3.5);
            c.stroke(hex(0x222233), 1.4);
            break;
        case Accessory::Bow:
            c.ellipse(x - 6, y - 3, 6, 4);
            c.ellipse(x + 6, y - 3, 6, 4);
            c.fillStroke(hex(0xd58cff), ink, 1.2);
            c.ellipse(x, y - 3, 2.5, 2.5);
            c.fillStroke(hex(0xf0c8ff), ink, 1.0);
            break;
        case Accessory::Mustache:
            // Builds two halves mirrored about x 28 as one path, which is why the fill comes after
            // the loop.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, 28, 1.6);
                cairo_curve_to(cr, 28 + side * 3, -0.5, 28 + side * 7, 0.5, 28 + side * 8, 3.5);
                cairo_curve_to(cr, 28 + side * 6, 2.8, 28 + side * 3, 3.6, 28, 2.6);
                cairo_close_path(cr);
            }
            // Picks a light mustache for dark bodies by the sum of red and green; blue is ignored.
            // For 0x2b2320 the sum is about 0.17 + 0.14 = 0.31, below 0.6, so it is cream.
            c.fill(hex(look.body).r + hex(look.body).g < 0.6 ? hex(0xf4ead8) : hex(0x1a1414));
            break;
        case Accessory::Headband:
            // The band starts at a knot at x 12, follows the back to the front of the head, and
            // the two tails below leave from the same knot.
            cairo_move_to(cr, 12, backAt(look.shape, 12) + 4.5);
            cairo_curve_to(cr, 22, backAt(look.shape, 22) + 3.5, 34, backAt(look.shape, 34) + 3.5, 42, -6);
            c.stroke(hex(0x2f3d6b), 4.2);
            for (double dy : {-3.0, 3.0}) {
                cairo_move_to(cr, 12, backAt(look.shape, 12) + 4.5);
                cairo_line_to(cr, 4, backAt(look.shape, 12) + 2 + dy);
                c.stroke(hex(0x2f3d6b), 2.4);
            }
            break;
        case Accessory::Dumbbell: {
            // Lifted above the back, as a strong namako does every morning.
            const double bx = -6, by = backAt(look.shape, bx) - 7;
            // The bar is stroked twice along the same line: 3.4 wide in ink, then 1.8 wide in
            // grey, which leaves an outline of 0.8 on each side.
            cairo_move_to(cr, bx - 14, by);
            cairo_line_to(cr, bx + 14, by);
            c.stroke(ink, 3.4);
            cairo_move_to(cr, bx - 14, by);
            cairo_line_to(cr, bx + 14, by);
            c.stroke(hex(0xc8ccd4), 1.8);
            for (double side : {-1.0, 1.0}) {
                c.roundRect(bx + side * 14 - 3, by - 6, 6, 12, 2);
                c.fillStroke(hex(0x4a4f5c), ink, 1.2);
            }
            // Arms from the bar to 3 below the back, using the same two-stroke outline: 4.4 under
            // 2.6 leaves 0.9 of ink on each side. They end inside the body so that no gap shows at
            // the back.
            for (double side : {-1.0, 1.0}) {
                cairo_move_to(cr, bx + side * 8, by + 1);
                cairo_line_to(cr, bx + side * 9, backAt(look.shape, bx + side * 9) + 3);
                c.stroke(ink, 4.4);
                cairo_move_to(cr, bx + side * 8, by + 1);
                cairo_line_to(cr, bx + side * 9, backAt(look.shape, bx + side * 9) + 3);
                c.stroke(mix(hex(look.body), hex(0xffffff), 0.1), 2.6);
            }
            break;
        }
    }
}

void drawFace(Canvas& c, const Look& look) {
    // Chooses white eyes from blue and green alone, leaving red out: 0xff2020 counts as dark
    // because both of its 0x20 parts are under their limits.
    bool dark = (look.body & 0xff) < 0x80 && ((look.body >> 8) & 0xff) < 0x60;
    Rgb eye = dark ? hex(0xffffff) : hex(0x2b2320);
    cairo_t* cr = c.cr();
    for (double ex : {23.0, 33.0}) {
        if (look.face == Face::Sleepy) {
            // With y pointing down, angles between 0 and pi trace the lower half of the circle, so
            // this is a closed lid that bulges downwards. The continue then skips the pupil and
            // its glint.
            cairo_arc(cr, ex, -3.5, 2.4, 0.1 * M_PI, 0.9 * M_PI);
            c.stroke(eye, 1.3);
            continue;
        }
        c.ellipse(ex, -3, 2.4, 2.9);
        c.fill(eye);
        c.ellipse(ex + 0.8, -4.2, 0.9, 0.9);
        c.fill(dark ? hex(0x2b2320) : hex(0xffffff));
    }
    // A hungry face gets an open mouth with a drop beside it; the others, sleepy included, get the
    // smile arc.
    if (look.face == Face::Hungry) {
        c.ellipse(28, 3.4, 2.6, 2.2);
        c.fillStroke(hex(0x8a2e3a), eye, 1.0);
        c.ellipse(33.5, 6.4, 1.1, 1.6);
        c.fill(hex(0x9fdcf7));
    } else {
        cairo_arc(cr, 28, 2.2, 2.6, 0.15 * M_PI, 0.85 * M_PI);
        c.stroke(eye, 1.2);
    }
    if (look.face == Face::Sleepy) {
        for (int i = 0; i < 2; ++i) {
            // Two Z strokes rise to the upper right and grow: the first is centred at (38, -17)
            // with half size 2.2, the second at (42.5, -22) with 2.8.
            double zx = 38 + i * 4.5, zy = -17 - i * 5, s = 2.2 + i * 0.6;
            cairo_move_to(cr, zx - s, zy - s);
            cairo_line_to(cr, zx + s, zy - s);
            cairo_line_to(cr, zx - s, zy + s);
            cairo_line_to(cr, zx + s, zy + s);
            c.stroke(hex(0x5a6acf), 1.2);
        }
    }
    c.ellipse(18.5, 3.5, 3, 1.8);
    c.ellipse(37.5, 3.5, 3, 1.8);
    c.fill(hex(0xff7f9f, 0.55));
}

void drawSparkles(Canvas& c, Rng& rng, Rgb color, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rng.range(-44, 44), y = rng.range(-32, 30);
        // Stars that would land on the body are pushed above or below it: (10, -5) becomes (10,
        // -26). The box is that of the unstretched body.
        if (std::fabs(x) < 36 && std::fabs(y) < 16) y = y < 0 ? -26 : 26;
        double r = rng.range(2.5, 5);
        c.star(x, y, r, r * 0.3, 4);
        c.fill(color);
    }
}

// Sets only the source; the caller fills the path. The default branch serves Matte, Phantom and
// Sparkle, whose special effects are drawn elsewhere.
void bodySource(Canvas& c, const Look& look) {
    Rgb body = hex(look.body);
    switch (look.finish) {
        case Finish::Rainbow: rainbowSource(c.cr()); break;
        case Finish::Gold: c.linear(0, -20, 0, 20, hex(0xfff0a0), hex(0xe3a514)); break;
        case Finish::Clear: c.linear(-40, -20, 40, 20, hex(0xffffff, 0.55), withAlpha(body, 0.45)); break;
        default: c.linear(0, -20, 0, 20, mix(body, hex(0xffffff), 0.15), body); break;
    }
}

// The body with its papillae, nubs, belly, marks and shine, in the body's own stretch.
void drawBody(Canvas& c, const Look& look, Rng& rng) {
    cairo_t* cr = c.cr();
    Rgb ink = palette::ink();
    // Flat colour for the feet, papillae and nubs, which do not use the body's gradient. Gold
    // replaces the look's own colour here so that these parts match its gradient.
    Rgb body = look.finish == Finish::Gold ? hex(0xf4c542) : hex(look.body);
    const double bodyAlpha = look.finish == Finish::Clear ? 0.5 : 1.0;
    // Feet, papillae and nubs come before the body, so its fill covers their inner ends and they
    // seem to grow out of it. The feet reach from y 15.3 to 21.7, while the underside is near 17.
    if (look.manyFeet)
        for (int i = 0; i < 13; ++i) {
            double x = -38 + i * 6.2;
            c.ellipse(x, 18.5, 1.7, 3.2);
            c.fillStroke(mix(body, hex(0xffffff), 0.2), ink, 1.0);
        }
    for (int i = 0; i < 9; ++i) {
        double x = -34 + i * 8;
        // Sinks the papillae below the back: their base lies at the back's height + 4.5, and the
        // tip sticks out about 3 above it.
        double y = backAt(look.shape, x) + 2.5;
        cairo_move_to(cr, x - 3.6, y + 2);
        cairo_curve_to(cr, x - 3, y - 3, x - 1.5, y - 5.5, x + 0.5, y - 5.5);
        cairo_curve_to(cr, x + 2, y - 5.5, x + 3.5, y - 2, x + 3.6, y + 2);
        cairo_close_path(cr);
        c.fillStroke(withAlpha(mix(body, hex(0xffffff), 0.1), bodyAlpha), ink, 1.6);
    }
    for (int i = 0; i < 6; ++i) {
        double x = -30 + i * 11;
        // The nubs follow the underside, which rises towards the ends: near y 16 in the middle and
        // about 14.4 at x -30.
        c.ellipse(x, 16 * (1.0 - std::pow(x / 52.0, 2) * 0.3), 2.4, 2.0);
        c.fillStroke(withAlpha(mix(body, hex(0x000000), 0.08), bodyAlpha), ink, 1.2);
    }
    bodyPath(c, look.shape);
    bodySource(c, look);
    // Keeps the path, because the same outline becomes the clip just below.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The marks stay inside the body; the clip takes the body's path, so the belly is its own.
    cairo_clip(cr);
    // The top of this ellipse is at y 9. Its lower part falls outside the body and is clipped
    // away, leaving a band along the underside.
    c.ellipse(0, 17, 36, 8);
    c.fill(withAlpha(hex(look.belly), look.finish == Finish::Rainbow ? 0.5 : 0.85 * bodyAlpha));
    drawPattern(c, look, rng);
    if (look.finish == Finish::Clear)
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, -36 + i * 16, -20);
            cairo_line_to(cr, -28 + i * 16, 20);
            c.stroke(hex(0xffffff, 0.6), 2);
        }
    c.ellipse(-10, -9, 16, 3.2);
    c.fill(hex(0xffffff, 0.35));
    // Lifts the clip, which cairo can only widen again through restore or a reset.
    cairo_restore(cr);
    // The path was used up by the clip and has to be built again. Stroking last, without the clip,
    // shows the line at full width and covers the cut edges of the marks.
    bodyPath(c, look.shape);
    c.stroke(ink, 2.0);
}

// Picks a glow by finish. Matte returns before anything is painted.
void drawHalo(Canvas& c, const Look& look) {
    Rgb halo;
    switch (look.finish) {
        case Finish::Gold: halo = hex(0xffe680, 0.7); break;
        case Finish::Rainbow: halo = hex(0xffc0e0, 0.6); break;
        case Finish::Phantom: halo = hex(0xb08cff, 0.55); break;
        case Finish::Sparkle: halo = hex(0xfff2b0, 0.75); break;
        case Finish::Clear: halo = hex(0xcfe6ff, 0.45); break;
        case Finish::Matte: return;
    }
    // The outer colour is the same hue at alpha 0, so the glow fades without a tint. Beyond radius
    // 36 the gradient stays transparent, so painting the whole surface adds nothing there.
    c.radial(0, 0, 36, halo, withAlpha(halo, 0));
    cairo_paint(c.cr());
}

// The whole namako, centred on the origin at the frame's scale.
void drawNamako(Canvas& c, const Look& look) {
    cairo_t* cr = c.cr();
    // Widening the seed before multiplying keeps the product from overflowing an int.
    Rng rng(static_cast<uint64_t>(look.seed) * 131 + 7);
    drawHalo(c, look);
    const Stretch s = stretchOf(look.shape);
    // The ground shadow follows the stretch in width and position but keeps its height: for Round
    // it lies at y 27.5 with a half width of about 28.
    c.ellipse(2, 22 * s.sy, 38 * s.sx, 5);
    c.fill(hex(0x3a2a20, 0.18));
    cairo_save(cr);
    // Applies to the body alone; the restore below ends the stretch before the face is drawn,
    // which would otherwise get oval eyes.
    cairo_scale(cr, s.sx, s.sy);
    drawBody(c, look, rng);
    cairo_restore(cr);
    // The face and what it wears follow the head of the stretched body at their own size.
    cairo_save(cr);
    // Moves the face's centre (28, -3) to where the stretch carried that point. For Round this is
    // 28 * -0.26 = -7.3 across and -0.75 up.
    cairo_translate(cr, 28 * (s.sx - 1), -3 * (s.sy - 1));
    drawFace(c, look);
    drawAccessory(c, look);
    cairo_restore(cr);
    // Matte ends here with neither glow nor sparkles.
    if (look.finish == Finish::Matte) return;
    // Ten sparkles for Sparkle, three for Clear, and six for Gold, Rainbow and Phantom.
    const int count = look.finish == Finish::Sparkle ? 10 : look.finish == Finish::Clear ? 3 : 6;
    const Rgb sparkle = look.finish == Finish::Gold ? hex(0xfff3a0) : look.finish == Finish::Sparkle ? hex(0xffc53a) : hex(0xffffff);
    drawSparkles(c, rng, sparkle, count);
}

}  // namespace

// Centres the namako on (cx, cy). w is the width the whole kWidth frame would take, not the body's
// own, and look.size scales on top of it. The caller's transform is restored at the end.
void NamakoArt::draw(Canvas& c, const NamakoLook& look, double cx, double cy, double w) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const double scale = w * look.size / kWidth;
    cairo_scale(cr, scale, scale);
    if (look.finish == Finish::Phantom) {
        // Half there: the whole namako fades into its glow.
        cairo_push_group(cr);
        // Drawn into a group first, so the fade applies to the finished picture. Fading each layer
        // by itself would let the hidden ends of the papillae show through the body.
        drawNamako(c, look);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.7);
    } else {
        drawNamako(c, look);
    }
    cairo_restore(cr);
}

std::unique_ptr<Canvas> NamakoArt::picture(const NamakoLook& look) {
    auto c = std::make_unique<Canvas>(kWidth, kHeight);
    // Passing kWidth as the width makes the scale equal look.size, so a look of size 1 is drawn at
    // the coordinates used above.
    draw(*c, look, kWidth / 2, kHeight / 2 + 2, kWidth);
    return c;
}

// n must be 0 to 3, because it indexes the tone table directly. It also seeds the generator, so
// each number has its own outline.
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
        // Nine points from pi to 2 pi, 22.5 degrees apart, run from the left over the top to the
        // right, each with its own radius factor.
        double a = M_PI + i * M_PI / (points - 1);
        double r = rng.range(0.85, 1.05);
        rx[i] = 55 + 46 * r * std::cos(a);
        // Higher numbers are slightly taller: for the middle point with r 1, stone 0 peaks at y 17
        // and stone 3 at y 12.
        ry[i] = 62 + 50 * r * std::sin(a) * (0.9 + 0.1 * n / 3.0);
    }
    auto outline = [&] {
        cairo_move_to(cr, 8, 62);
        for (int i = 1; i < points; ++i) {
            // Curves end at the midpoints between neighbouring points, with the point itself as
            // both control points. This rounds each corner and lets the curves join without a
            // kink.
            double mx = (rx[i - 1] + rx[i]) / 2, my = (ry[i - 1] + ry[i]) / 2;
            cairo_curve_to(cr, rx[i - 1], ry[i - 1], rx[i - 1], ry[i - 1], mx, my);
        }
        // Closes the shape along a nearly flat base, which the random points do not affect.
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
    // Stones 1 and 3, added to the sheet as stone2 and stone4, get a green patch near the top.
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

// Both halves use the same canvas size and rim measures, so they line up when placed at the same
// spot with something between them. The sticker is used for the front half only.
std::unique_ptr<Canvas> NamakoArt::bucket(bool front, const NamakoLook& sticker) {
    auto c = std::make_unique<Canvas>(200, 150);
    cairo_t* cr = c->cr();
    Rgb ink = palette::ink();
    const double rimY = 48, rimRx = 86, rimRy = 22;
    if (!front) {
        // Handle, back rim and the dark inside.
        cairo_move_to(cr, 100 - rimRx + 6, rimY);
        cairo_curve_to(cr, 60, -4, 140, -4, 100 + rimRx - 6, rimY);
        c->stroke(ink, 7);
        cairo_move_to(cr, 100 - rimRx + 6, rimY);
        cairo_curve_to(cr, 60, -4, 140, -4, 100 + rimRx - 6, rimY);
        c->stroke(hex(0xffd45c), 4);
        // Painted after the handle so that the rim covers its ends, which lie 6 inside the rim at
        // x 20 and 180.
        c->ellipse(100, rimY, rimRx, rimRy);
        c->fillStroke(hex(0x2f6f9f), ink, 3);
        // The inner ellipses shrink and move down step by step, which gives the opening its depth.
        c->ellipse(100, rimY + 4, rimRx - 8, rimRy - 6);
        c->fill(hex(0x1f4f7a));
        c->ellipse(100, rimY + 6, rimRx - 20, rimRy - 12);
        c->fill(hex(0x7fd0f0, 0.35));
        return c;
    }
    // Front: the body below the rim and the front half of the rim; the opening stays free.
    auto body = [&] {
        // Goes down the left side, along the bottom and up the right side, then back to the left
        // along the lower half of the rim ellipse. The area above that arc stays transparent.
        cairo_move_to(cr, 100 - rimRx, rimY);
        cairo_line_to(cr, 100 - rimRx + 16, 140);
        cairo_curve_to(cr, 80, 147, 120, 147, 100 + rimRx - 16, 140);
        cairo_line_to(cr, 100 + rimRx, rimY);
        cairo_save(cr);
        cairo_translate(cr, 100, rimY);
        // Squashes a circle of radius 86 to a height of 22. cairo's save and restore do not affect
        // the path, so the arc stays part of it while the scale is gone before anything is
        // stroked.
        cairo_scale(cr, 1, rimRy / rimRx);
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
    // The clip trims the bands, drawn across the full 200 width, to the slanted sides. It also
    // uses up the path, hence the second body() call before the outline.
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
    // The rim goes over the body's outline: ink 9 wide, then light blue 5 wide, leaving 2 of ink
    // on each side.
    frontRim();
    c->stroke(ink, 9);
    frontRim();
    c->stroke(hex(0x9fdcf7), 5);
    // Sticker with a namako.
    c->ellipse(100, 84, 26, 16);
    c->fillStroke(hex(0xfff8ec), ink, 1.8);
    // The sticker namako goes through the same draw() as the sprites, so its finish and size carry
    // over, with its frame fitted to 40 of the ellipse's 52 width.
    draw(*c, sticker, 100, 85, 40);
    return c;
}

void NamakoArt::addFrames(SpriteSheet& sheet, const NamakoLooks& looks) {
    char name[16];
    for (int k = 0; k < kKinds; ++k) {
        // The kind is padded to two digits: kind 7 becomes Nk107.
        std::snprintf(name, sizeof name, "Nk1%02d", k);
        sheet.add(name, picture(looks.of(k)));
    }
    // Names count from 1 and stone() from 0, so stone1 uses the first pair of tones.
    for (int s = 1; s <= 4; ++s) sheet.add("stone" + std::to_string(s), stone(s - 1));
    // Kind 0 is the sticker on the front; the back half takes the argument but does not draw it.
    sheet.add("baketu100", bucket(true, looks.of(0)));
    sheet.add("baketu101", bucket(false, looks.of(0)));
}
