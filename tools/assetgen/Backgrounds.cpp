/*
 * Paints the 320 by 480 background pictures with cairo, where y grows downwards. Each picture
 * function creates a canvas, paints from back to front and hands the canvas to its caller, so the
 * order of the blocks decides what covers what. Filling, stroking or clipping consumes the current
 * path, which is why a shape needed again is traced again. Scattered details come from generators
 * with constant seeds, and adding or removing a draw shifts the ones after it.
 */
#include "Backgrounds.h"

#include <cmath>

#include "IkemenArt.h"
#include "NamakoArt.h"
#include "Palette.h"
#include "Rng.h"
#include "Widgets.h"

namespace {

// Only adds to the path and leaves it open, so a caller can either stroke it as a line or close it
// into an area. It runs 10 units past both sides: for a width of 320 the steps of 4 go from -10 to
// exactly 330, where callers continue with their closing corners.
void waveLine(cairo_t* cr, double y, double amplitude, double period, double phase, double width) {
    cairo_move_to(cr, -10, y);
    for (double x = -10; x <= width + 10; x += 4) cairo_line_to(cr, x, y + amplitude * std::sin((x + phase) * 2 * M_PI / period));
}

// The inner radius is 0.45 of the outer, so a size of 11 gives about 5. The round line join set
// here is not restored afterwards.
void starfish(Canvas& c, double x, double y, double r, double angle, Rgb color) {
    c.star(x, y, r, r * 0.45, 5, angle);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    c.fillStroke(color, mix(color, hex(0x000000), 0.3), 1.5);
    c.ellipse(x, y, r * 0.15, r * 0.15);
    c.fill(hex(0xffffff, 0.6));
}

void shell(Canvas& c, double x, double y, double r, Rgb color) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, x, y + r * 0.6);
    // With y downwards, the angles from 1.1 to 1.9 pi sweep over the top. The arc is joined to the
    // point set before it, and closing the path gives a fan with its hinge at the bottom.
    cairo_arc(cr, x, y + r * 0.2, r, M_PI * 1.1, M_PI * 1.9);
    cairo_close_path(cr);
    c.fillStroke(color, mix(color, hex(0x000000), 0.3), 1.2);
    // The five ribs all start at the hinge and are gathered in one path, so a single stroke draws
    // them.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, x, y + r * 0.6);
        cairo_line_to(cr, x + i * r * 0.35, y - r * 0.6);
    }
    c.stroke(mix(color, hex(0x000000), 0.25), 0.8);
}

// The four puffs are filled one by one, so with an alpha below 1 the places where they overlap
// come out denser.
void cloud(Canvas& c, double x, double y, double s, double alpha) {
    for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, {-1.1, 0.35, 0.7}, {1.1, 0.3, 0.75}, {0.5, -0.45, 0.7}}) {
        c.ellipse(x + dx * s, y + dy * s, r * s, r * s * 0.8);
        c.fill(hex(0xffffff, alpha));
    }
}

// Takes the caller's generator by reference, so the number of grains also affects what the caller
// draws from it later, such as the ripples in field().
void sandTexture(Canvas& c, Rng& rng, double top, Rgb dark, Rgb light) {
    for (int i = 0; i < 420; ++i) {
        double x = rng.range(0, 320), y = rng.range(top, 480);
        c.ellipse(x, y, rng.range(0.5, 1.3), rng.range(0.4, 1.0));
        c.fill(rng.chance(0.5) ? dark : light);
    }
}

void roomBase(Canvas& c, bool evening, const NamakoLooks& looks) {
    cairo_t* cr = c.cr();
    Rgb wallA = evening ? hex(0xe9c9b8) : hex(0xfdf1e2);
    Rgb wallB = evening ? hex(0xe0b7a6) : hex(0xe8f6ef);
    cairo_rectangle(cr, 0, 0, 320, 330);
    c.fill(wallA);
    // Stripes 12 wide start every 28 units from x 8; the last one begins at 316 and is cut off by
    // the canvas edge.
    for (int i = 0; i < 12; ++i) {
        cairo_rectangle(cr, i * 28 + 8, 0, 12, 330);
        c.fill(wallB);
    }
    // Little hearts and dots on the wallpaper.
    Rng rng(77);
    // The hearts are scattered without regard to the furniture; the wainscot, window and shelf are
    // painted later and cover those beneath them.
    for (int i = 0; i < 26; ++i) {
        c.heart(rng.range(10, 310), rng.range(10, 300), 5);
        c.fill(evening ? hex(0xffffff, 0.25) : hex(0xffb3c9, 0.4));
    }
    // Wainscot and floor.
    cairo_rectangle(cr, 0, 290, 320, 40);
    c.fill(evening ? hex(0xb88a70) : hex(0xf0d9bd));
    // The rail runs from 286 to 292 and so overlaps the wainscot's upper edge at 290, hiding the
    // seam.
    cairo_rectangle(cr, 0, 286, 320, 6);
    c.fill(evening ? hex(0x9a6f58) : hex(0xd9b48f));
    for (int i = 0; i < 8; ++i) {
        c.roundRect(i * 40 + 6, 298, 28, 26, 4);
        c.stroke(evening ? hex(0x9a6f58, 0.7) : hex(0xd9b48f), 1.2);
    }
    cairo_rectangle(cr, 0, 330, 320, 150);
    c.linear(0, 330, 0, 480, evening ? hex(0xa87456) : hex(0xe4b98a), evening ? hex(0x7f563f) : hex(0xc99466));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, 0, 340 + i * 17);
        cairo_line_to(cr, 320, 340 + i * 17);
    }
    c.stroke(evening ? hex(0x6a4a38, 0.5) : hex(0xb07f55, 0.5), 1);
    // Rug.
    c.ellipse(160, 420, 130, 34);
    c.fillStroke(evening ? hex(0xd88aa0) : hex(0xffc2d2), evening ? hex(0xb06a80) : hex(0xf29ab4), 3);
    c.ellipse(160, 420, 104, 24);
    c.stroke(hex(0xffffff, 0.6), 2);

    // Window on the left with the sea.
    c.roundRect(14, 40, 78, 96, 8);
    c.fillStroke(hex(0xffffff), palette::ink(), 2.5);
    c.roundRect(20, 46, 66, 84, 5);
    if (evening)
        c.linear(0, 46, 0, 130, hex(0x3a3f7a), hex(0xff9a7a));
    else
        c.linear(0, 46, 0, 130, hex(0x8fd8ff), hex(0xd8f4ff));
    cairo_fill(cr);
    // The sea covers the lower part of the pane and the crossbars come after it, so they lie over
    // both sky and water.
    cairo_rectangle(cr, 20, 100, 66, 30);
    c.fill(evening ? hex(0x5a4f8a) : hex(0x4fb8e0));
    if (evening) {
        for (int i = 0; i < 6; ++i) {
            c.star(26 + i * 11, 54 + (i % 2) * 12, 2.2, 0.8, 4);
            c.fill(hex(0xfff3a0));
        }
    } else {
        cloud(c, 40, 66, 8, 0.95);
    }
    cairo_move_to(cr, 53, 46);
    cairo_line_to(cr, 53, 130);
    cairo_move_to(cr, 20, 88);
    cairo_line_to(cr, 86, 88);
    c.stroke(hex(0xffffff), 3);
    // Curtains.
    for (int side : {-1, 1}) {
        // The two curtains mirror each other about x 53, the middle of the window. The first
        // control point, for example, is at 12 on the left and 94 on the right, each 41 away from
        // the middle.
        double x = side < 0 ? 10 : 96;
        cairo_move_to(cr, x, 34);
        cairo_curve_to(cr, x + side * -2, 80, x - side * 8, 110, x + (side < 0 ? 6 : -6), 146);
        cairo_line_to(cr, x + (side < 0 ? 16 : -16), 146);
        cairo_curve_to(cr, x + (side < 0 ? 12 : -12), 100, x + (side < 0 ? 14 : -14), 70, x + (side < 0 ? 14 : -14), 34);
        cairo_close_path(cr);
        c.fillStroke(evening ? hex(0xd8708a) : hex(0xff9fb8), palette::ink(), 1.6);
    }
    // Shelf on the right with namako plushies and a frame.
    c.roundRect(226, 120, 84, 8, 3);
    c.fillStroke(hex(0xc98f5f), palette::ink(), 2);
    NamakoArt::draw(c, looks.of(8), 248, 108, 34);
    NamakoArt::draw(c, looks.of(11), 288, 108, 32);
    c.roundRect(240, 40, 52, 60, 4);
    c.fillStroke(hex(0xffffff), hex(0xc98f5f), 4);
    c.roundRect(246, 46, 40, 48, 2);
    c.fill(hex(0xbfe8ff));
    starfish(c, 266, 70, 12, 0.2, hex(0xffa552));
    // Plant at the right floor corner.
    for (int i = 0; i < 5; ++i) {
        // The five leaves fan out from straight up in steps of 0.5 radians, from -1 to +1. Turning
        // by the same angle points the long axis of each ellipse outwards, and the middle leaf is
        // centred at 289, 288.
        double a = -M_PI / 2 + (i - 2) * 0.5;
        cairo_save(cr);
        cairo_translate(cr, 289 + 14 * std::cos(a), 306 + 18 * std::sin(a));
        cairo_rotate(cr, a + M_PI / 2);
        c.ellipse(0, 0, 6.5, 13);
        cairo_restore(cr);
        c.fillStroke(hex(0x7fcf7f), palette::ink(), 1.4);
    }
    // The pot is painted after the leaves so that it covers their lower ends.
    c.roundRect(273, 304, 32, 34, 6);
    c.fillStroke(hex(0xffd08a), palette::ink(), 2);
    c.ellipse(289, 340, 20, 3);
    c.fill(hex(0x3a2a20, 0.15));
    // Lamp light.
    c.radial(160, 60, 200, evening ? hex(0xffd08a, 0.35) : hex(0xffffff, 0.25), hex(0xffffff, 0));
    cairo_paint(cr);
}

void titleLogo(Canvas& c, bool zh, double cy) {
    TextStyle s;
    s.family = familyFor(zh);
    s.size = 54;
    s.color = hex(0xff7fa3);
    s.outline = hex(0xffffff);
    s.outlineWidth = 5;
    s.maxWidth = 300;
    s.maxLines = 1;
    // Shadow text, then the logo.
    TextStyle shadow = s;
    shadow.color = hex(0xc94a70);
    shadow.outline = hex(0xc94a70);
    c.text(pick(zh, "なまこ王子", "海参王子"), 162, cy + 4, shadow);
    c.text(pick(zh, "なまこ王子", "海参王子"), 160, cy, s);
    TextStyle sub = Widgets::outlined(zh, 15, hex(0x3b8fc4), hex(0xffffff), 3);
    sub.maxWidth = 280;
    sub.maxLines = 1;
    c.text(pick(zh, "〜ドアの向こうの恋〜", "〜门后的恋情〜"), 160, cy + 42, sub);
    c.star(48, cy - 30, 9, 3, 5);
    c.fill(hex(0xffd45c));
    c.star(276, cy - 26, 7, 2.5, 5);
    c.fill(hex(0xffd45c));
    c.heart(282, cy + 20, 14);
    c.fill(hex(0xff7fa3));
}

}  // namespace

// Sand fills the whole canvas first and the sea is laid over it from the top down to seaBottom, so
// the wavy edge always has sand behind it. The ripples are spaced by a seventh of that depth: with
// 62 they run from y 10 to about 54, staying inside the water.
void Backgrounds::drawBeach(Canvas& c, double seaBottom) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 320, 480);
    c.linear(0, 0, 0, 480, hex(0xfbe9c4), hex(0xf1cf94));
    cairo_fill(cr);
    // Sea with its shore foam.
    waveLine(cr, seaBottom, 5, 90, 0, 320);
    cairo_line_to(cr, 330, -10);
    cairo_line_to(cr, -10, -10);
    cairo_close_path(cr);
    c.linear(0, 0, 0, seaBottom, hex(0x3fb0e0), hex(0x9fe6f2));
    cairo_fill(cr);
    // The fill above used up the path, so the same wave is traced again; identical values keep the
    // foam on the edge of the water.
    waveLine(cr, seaBottom, 5, 90, 0, 320);
    c.stroke(hex(0xffffff, 0.95), 5);
    waveLine(cr, seaBottom + 9, 3, 70, 20, 320);
    c.stroke(hex(0xe8d2a8, 0.9), 2.5);
    for (int i = 0; i < 6; ++i) {
        waveLine(cr, 10 + i * seaBottom / 7, 2, 40, i * 13, 320);
        c.stroke(hex(0xffffff, 0.3), 1.2);
    }
}

std::unique_ptr<Canvas> Backgrounds::field() {
    auto c = std::make_unique<Canvas>(320, 480);
    drawBeach(*c, 62);
    Rng rng(300);
    sandTexture(*c, rng, 70, hex(0xd9b47a, 0.5), hex(0xffffff, 0.5));
    starfish(*c, 26, 380, 11, 0.3, hex(0xff8f6f));
    starfish(*c, 296, 170, 9, 1.1, hex(0xffb84f));
    shell(*c, 292, 330, 8, hex(0xffd2dc));
    shell(*c, 34, 150, 7, hex(0xfff0d0));
    shell(*c, 150, 100, 5, hex(0xffe0c0));
    // Soft sand ripples.
    for (int i = 0; i < 10; ++i) {
        double y = 110 + i * 36;
        cairo_move_to(c->cr(), rng.range(10, 120), y);
        // The four x ranges follow one another without overlapping, so each ripple runs from left
        // to right and never doubles back.
        cairo_curve_to(c->cr(), rng.range(120, 180), y - 6, rng.range(180, 240), y + 6, rng.range(240, 310), y);
        c->stroke(hex(0xe6c283, 0.45), 1.5);
    }
    return c;
}

std::unique_ptr<Canvas> Backgrounds::secretGround() {
    auto c = std::make_unique<Canvas>(320, 480);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 320, 480);
    c->linear(0, 0, 0, 480, hex(0x2a2f7a), hex(0x5a3f9a));
    cairo_fill(cr);
    // Glowing sea at the top.
    waveLine(cr, 64, 5, 90, 0, 320);
    cairo_line_to(cr, 330, -10);
    cairo_line_to(cr, -10, -10);
    cairo_close_path(cr);
    c->linear(0, 0, 0, 64, hex(0x1f8fbf), hex(0x6fe8f0));
    cairo_fill(cr);
    waveLine(cr, 64, 5, 90, 0, 320);
    c->stroke(hex(0xb0fff8), 4);
    // Sand of the secret ground: violet with a magic circle in the middle.
    c->radial(160, 290, 190, hex(0xff9fe0, 0.45), hex(0xff9fe0, 0));
    cairo_paint(cr);
    // The rings are flattened to 0.55 of their width, as if seen lying on the ground. The two
    // outer ones share the stronger alpha, and only the 130 ring gets the thick line.
    for (double r : {130.0, 112.0, 70.0}) {
        c->ellipse(160, 290, r, r * 0.55);
        c->stroke(hex(0xfff3a0, r > 100 ? 0.55 : 0.4), r > 120 ? 2.5 : 1.5);
    }
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The twelve stars stand 30 degrees apart, midway between the outer rings: 121 is halfway
        // from 112 to 130, and 66.5 is about 0.55 of it.
        c->star(160 + 121 * std::cos(a), 290 + 66.5 * std::sin(a), 5, 1.8, 4);
        c->fill(hex(0xfff3a0, 0.8));
    }
    cairo_save(cr);
    cairo_translate(cr, 160, 290);
    cairo_scale(cr, 1, 0.55);
    c->star(0, 0, 68, 36, 6);
    // The path survives the restore, so the star keeps its flattened shape while the stroke is
    // drawn at an even width. Stroking under the scale would make the horizontal lines thinner
    // than the upright ones.
    cairo_restore(cr);
    c->stroke(hex(0xfff3a0, 0.35), 1.5);
    Rng rng(310);
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, 320), y = rng.range(70, 480), r = rng.range(1, 3.5);
        // The halo reaches four times the sparkle's radius and fades to clear, so painting the
        // whole canvas changes only the area around it.
        c->radial(x, y, r * 4, hex(0xffffff, 0.6), hex(0xffffff, 0));
        cairo_paint(cr);
        c->star(x, y, r * 1.6, r * 0.4, 4);
        c->fill(hex(0xffffff, 0.9));
    }
    for (int i = 0; i < 8; ++i) {
        double x = rng.range(20, 300), y = rng.range(100, 460);
        c->radial(x, y, 26, hex(0x9ff0ff, 0.35), hex(0x9ff0ff, 0));
        cairo_paint(cr);
    }
    return c;
}

std::unique_ptr<Canvas> Backgrounds::room(bool evening, const NamakoLooks& looks) {
    auto c = std::make_unique<Canvas>(320, 480);
    roomBase(*c, evening, looks);
    // The wire and lights go over the finished room, so the lamp light does not tint them.
    if (evening) {
        // String lights for the special outfit.
        cairo_t* cr = c->cr();
        cairo_move_to(cr, 0, 16);
        cairo_curve_to(cr, 80, 40, 240, 40, 320, 16);
        c->stroke(hex(0x5a4030), 1.2);
        const unsigned colors[] = {0xfff3a0, 0xffb3c9, 0xa0e8ff, 0xc8ffb0};
        for (int i = 0; i < 13; ++i) {
            double t = i / 12.0;
            double x = t * 320;
            // The sine follows the sag of the wire only roughly, and the extra 3 hangs each bulb
            // below it: the middle bulb is centred at y 40.6, where the wire is at 34.
            double y = 16 + 24 * std::sin(t * M_PI) * 0.9 + 3;
            c->radial(x, y, 10, hex(colors[i % 4], 0.7), hex(colors[i % 4], 0));
            cairo_paint(cr);
            c->ellipse(x, y, 3, 3.8);
            c->fill(hex(colors[i % 4]));
        }
    }
    return c;
}

std::unique_ptr<Canvas> Backgrounds::seaside() {
    auto c = std::make_unique<Canvas>(320, 480);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 320, 270);
    c->linear(0, 0, 0, 270, hex(0x5fbff0), hex(0xcdf0ff));
    cairo_fill(cr);
    cloud(*c, 70, 90, 22, 0.95);
    cloud(*c, 250, 60, 16, 0.9);
    cloud(*c, 200, 160, 12, 0.8);
    // The sea starts at 250 while the sky reaches 270, so the overlap leaves no gap at the
    // horizon.
    cairo_rectangle(cr, 0, 250, 320, 100);
    c->linear(0, 250, 0, 350, hex(0x2f9fd8), hex(0x7fdcef));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        waveLine(cr, 262 + i * 16, 1.5, 50, i * 17, 320);
        c->stroke(hex(0xffffff, 0.45), 1.2);
    }
    waveLine(cr, 350, 5, 80, 0, 320);
    // Here the area is closed below the wave, past the bottom of the canvas, so this path is the
    // sand and not the water.
    cairo_line_to(cr, 330, 490);
    cairo_line_to(cr, -10, 490);
    cairo_close_path(cr);
    c->linear(0, 350, 0, 480, hex(0xfbe9c4), hex(0xf1cf94));
    cairo_fill(cr);
    waveLine(cr, 350, 5, 80, 0, 320);
    c->stroke(hex(0xffffff), 4);
    // Seagulls and a parasol.
    for (auto [x, y] : {std::pair{120.0, 120.0}, {150.0, 140.0}, {230.0, 110.0}}) {
        cairo_move_to(cr, x - 8, y);
        cairo_curve_to(cr, x - 4, y - 5, x - 1, y - 4, x, y);
        cairo_curve_to(cr, x + 1, y - 4, x + 4, y - 5, x + 8, y);
        c->stroke(hex(0x4a5a6a), 1.6);
    }
    cairo_move_to(cr, 250, 340);
    cairo_line_to(cr, 262, 440);
    c->stroke(hex(0x8a6a4a), 3);
    // The canopy is painted after the pole. Its straight lower edge runs from 200, 350 to 300,
    // 330, so its midpoint is exactly the pole's upper end at 250, 340.
    cairo_move_to(cr, 200, 350);
    cairo_curve_to(cr, 210, 300, 290, 290, 300, 330);
    cairo_close_path(cr);
    c->fillStroke(hex(0xff8fa8), palette::ink(), 2);
    Rng rng(100);
    sandTexture(*c, rng, 360, hex(0xd9b47a, 0.5), hex(0xffffff, 0.5));
    starfish(*c, 60, 430, 12, 0.4, hex(0xff8f6f));
    return c;
}

std::unique_ptr<Canvas> Backgrounds::eveningSea() {
    auto c = std::make_unique<Canvas>(320, 480);
    cairo_t* cr = c->cr();
    // The pattern is built by hand here for its third colour stop in the middle. The context holds
    // its own reference once the pattern is set as source, so this function destroys its own after
    // the fill.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 280);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, 0.98, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.8, 0.5);
    cairo_rectangle(cr, 0, 0, 320, 280);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    c->radial(160, 262, 120, hex(0xfff0a0, 0.8), hex(0xffc080, 0));
    cairo_paint(cr);
    // The sun is centred on the horizon at 262, and the sea painted next hides its lower half.
    c->ellipse(160, 262, 30, 30);
    c->fill(hex(0xffe8a0));
    cairo_rectangle(cr, 0, 262, 320, 110);
    c->linear(0, 262, 0, 372, hex(0xe07a6a), hex(0x6a4a8a));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // The bars of the reflection shrink from 50 to 18 as they come nearer, each centred on the
        // sun's x of 160.
        double w = 50 - i * 4;
        c->roundRect(160 - w / 2, 268 + i * 11, w, 3, 1.5);
        c->fill(hex(0xfff0a0, 0.75));
    }
    cloud(*c, 60, 110, 16, 0.35);
    cloud(*c, 260, 150, 12, 0.3);
    waveLine(cr, 372, 4, 80, 0, 320);
    cairo_line_to(cr, 330, 490);
    cairo_line_to(cr, -10, 490);
    cairo_close_path(cr);
    c->linear(0, 372, 0, 480, hex(0xc88a6a), hex(0x8a5a4a));
    cairo_fill(cr);
    waveLine(cr, 372, 4, 80, 0, 320);
    c->stroke(hex(0xffd0b0, 0.9), 3);
    return c;
}

std::unique_ptr<Canvas> Backgrounds::splash(const NamakoLooks& looks) {
    auto c = std::make_unique<Canvas>(320, 480);
    cairo_t* cr = c->cr();
    cairo_rectangle(cr, 0, 0, 320, 480);
    c->fill(hex(0xfffaf2));
    c->ellipse(160, 200, 62, 62);
    c->linear(0, 138, 0, 262, hex(0x9fe6f2), hex(0x3fb0e0));
    cairo_fill(cr);
    cairo_save(cr);
    // The disc is traced again as a clip that keeps the waves inside it. The restore lifts the
    // clip before the border is stroked, as otherwise the outer half of that line would be cut
    // away.
    c->ellipse(160, 200, 62, 62);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        waveLine(cr, 200 + i * 18, 6, 60, i * 20, 320);
        c->stroke(hex(0xffffff, 0.9), 4);
    }
    cairo_restore(cr);
    c->ellipse(160, 200, 62, 62);
    c->stroke(hex(0xffffff), 5);
    NamakoArt::draw(*c, looks.of(0), 160, 186, 70);
    c->text("しおさい工房", 160, 300, Widgets::label(false, 24, hex(0x3b8fc4)));
    c->text("SHIOSAI KOBO", 160, 330, Widgets::label(false, 12, hex(0x8ab8d0)));
    return c;
}

std::unique_ptr<Canvas> Backgrounds::title(bool zh, const NamakoLooks& looks) {
    auto c = std::make_unique<Canvas>(320, 480);
    cairo_t* cr = c->cr();
    drawBeach(*c, 200);
    // The sky colour fades to clear at y 150, so it passes softly into the sea, which reaches down
    // to 200.
    cairo_rectangle(cr, 0, 0, 320, 150);
    c->linear(0, 0, 0, 150, hex(0x8fd8ff), hex(0xbfeaff, 0));
    cairo_fill(cr);
    cloud(*c, 50, 40, 14, 0.9);
    cloud(*c, 270, 70, 11, 0.9);
    // The ikemen behind the logo.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 320, 480);
    cairo_clip(cr);
    // The pale glow goes between the beach and the portrait, setting the figure off from the
    // background.
    c->radial(160, 200, 140, hex(0xffffff, 0.7), hex(0xffffff, 0));
    cairo_paint(cr);
    IkemenArt::drawPortrait(*c, 160, 150, 0.78);
    cairo_restore(cr);
    // Namako around the bottom.
    NamakoArt::draw(*c, looks.of(0), 60, 400, 80);
    NamakoArt::draw(*c, looks.of(28), 262, 396, 84);
    NamakoArt::draw(*c, looks.of(8), 170, 430, 60);
    // The logo comes after the portrait and the namako, so it stays readable where they overlap.
    titleLogo(*c, zh, 92);
    TextStyle tap = Widgets::outlined(zh, 16, hex(0xffffff), hex(0xff7fa3), 3);
    c->text(pick(zh, "タップしてスタート", "点击开始"), 160, 462, tap);
    return c;
}
