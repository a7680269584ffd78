/*
 * Draws a character bust on a Canvas, and the separate eye and mouth frames that are laid over it.
 * standing() turns a base and an outfit into a Bust, and drawBust() paints its parts from back to
 * front, so that later parts cover the edges of earlier ones. face() leaves the eyes and mouth
 * out, prologue() draws simple ones into the picture, and drawPortrait() puts finished frames on
 * top. The face positions in standing(), the layout inside eyes() and mouth() and the placement
 * points have to agree.
 */
#include "IkemenArt.h"

#include <cmath>
#include <cstdio>

#include "Palette.h"

namespace {

// drawEye() also paints the raised lower lid of a smiling eye with this colour, so the eye frames
// blend in only while the head is filled with it too.
const Rgb kSkin = hex(0xffe8d8);
const Rgb kSkinShade = hex(0xf7cdb8);
const Rgb kLine = hex(0x8a5a48);
const Rgb kHair = hex(0x4a3328);
const Rgb kHairLight = hex(0x7a5542);

// standing() sets the position, base and outfit, and prologue() then changes the options. Heights
// count down from the top, unlike the placement points, which count up from the bottom.
struct Bust {
    double fx;       // face centre x (points, from the left)
    double eyeY;     // eye line (points, from the top)
    double mouthY;
    int base;        // 1, 4, 6; 0 for the prologue
    int outfit;      // 1…3; 0 plain t-shirt of the prologue
    bool glasses = false;
    bool drawEyes = false;
    bool sparkle = false;
    Rgb hair = kHair;
};

// Has to be painted first, because the head, neck and torso cover its inner part. The heights are
// fixed and do not follow eyeY, and the tufts at y = −8 and −10 run past the top of the canvas.
void backHair(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Volume behind the head, with a few tufts at the crown and the nape.
    cairo_move_to(cr, x - 50, 100);
    cairo_curve_to(cr, x - 64, 70, x - 64, 24, x - 40, 8);
    cairo_curve_to(cr, x - 36, -2, x - 24, 0, x - 18, 2);
    cairo_line_to(cr, x - 10, -8);
    cairo_line_to(cr, x - 2, 0);
    cairo_line_to(cr, x + 12, -10);
    cairo_line_to(cr, x + 16, 2);
    cairo_curve_to(cr, x + 40, 0, x + 62, 20, x + 62, 56);
    cairo_curve_to(cr, x + 62, 80, x + 58, 94, x + 50, 100);
    cairo_close_path(cr);
    c.fillStroke(mix(b.hair, hex(0x000000), 0.2), kLine, 2);
}

void neckAndTorso(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Neck.
    cairo_move_to(cr, x - 16, 112);
    cairo_line_to(cr, x - 18, 160);
    cairo_line_to(cr, x + 18, 160);
    cairo_line_to(cr, x + 16, 112);
    cairo_close_path(cr);
    c.fillStroke(kSkin, kLine, 2);
    cairo_move_to(cr, x - 16, 126);
    cairo_curve_to(cr, x - 6, 138, x + 6, 138, x + 16, 126);
    cairo_line_to(cr, x + 16, 112);
    cairo_line_to(cr, x - 16, 112);
    cairo_close_path(cr);
    c.fill(withAlpha(kSkinShade, 0.9));
    // Torso outline shared by every outfit.
    auto torso = [&]() {
        // Leaves the outline as the current path and paints nothing, so that a case can either
        // fill it or clip to it. The lower edge at 480 is the bottom of the canvas, where the
        // figure is cut off.
        cairo_move_to(cr, x - 22, 150);
        cairo_curve_to(cr, x - 56, 154, x - 98, 160, x - 112, 190);
        cairo_curve_to(cr, x - 122, 220, x - 124, 380, x - 126, 480);
        cairo_line_to(cr, x + 126, 480);
        cairo_curve_to(cr, x + 124, 380, x + 122, 220, x + 112, 190);
        cairo_curve_to(cr, x + 98, 160, x + 56, 154, x + 22, 150);
        cairo_close_path(cr);
    };
    Rgb ink = kLine;
    switch (b.outfit) {
        case 0: {  // plain grey t-shirt
            torso();
            c.fillStroke(hex(0xa9a9b0), ink, 2.2);
            // The neckline is an open path: filling closes it with a straight line, while the
            // stroke follows just the curve, so no line crosses the throat.
            cairo_move_to(cr, x - 22, 150);
            cairo_curve_to(cr, x - 10, 172, x + 10, 172, x + 22, 150);
            c.fillStroke(kSkin, ink, 2);
            break;
        }
        case 1: {  // white t-shirt under an open light-blue shirt
            torso();
            c.fillStroke(hex(0xffffff), ink, 2.2);
            cairo_move_to(cr, x - 20, 150);
            cairo_curve_to(cr, x - 8, 170, x + 8, 170, x + 20, 150);
            c.fillStroke(kSkin, ink, 2);
            // side is −1 for the left half and 1 for the right, which mirrors the points about x.
            // The front edge runs from 32 to 56 points off the centre and leaves the white t-shirt
            // visible between the halves.
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 24, 150);
                cairo_curve_to(cr, x + side * 56, 154, x + side * 98, 160, x + side * 112, 190);
                cairo_curve_to(cr, x + side * 122, 220, x + side * 124, 380, x + side * 126, 480);
                cairo_line_to(cr, x + side * 56, 480);
                cairo_curve_to(cr, x + side * 52, 330, x + side * 44, 230, x + side * 32, 190);
                cairo_line_to(cr, x + side * 46, 178);
                cairo_close_path(cr);
                c.fillStroke(hex(0x9fd4f2), ink, 2.2);
                // Collar.
                cairo_move_to(cr, x + side * 24, 150);
                cairo_line_to(cr, x + side * 46, 178);
                cairo_line_to(cr, x + side * 34, 192);
                cairo_line_to(cr, x + side * 20, 158);
                cairo_close_path(cr);
                c.fillStroke(hex(0xc6e8fa), ink, 2);
            }
            for (int i = 0; i < 3; ++i) {
                c.ellipse(x + 56 + i * 1.5, 250 + i * 60, 2.5, 2.5);
                c.fill(hex(0xffffff));
            }
            break;
        }
        case 2: {  // marine stripes under a soft pink cardigan
            torso();
            c.fillStroke(hex(0xffffff), ink, 2.2);
            // The outline is built a second time because painting has used up the first one. The
            // stripes are wider than the body and are cut by the clip; without the restore the
            // clip would also trim the cardigan outline and whatever is drawn later.
            cairo_save(cr);
            torso();
            cairo_clip(cr);
            for (int i = 0; i < 14; ++i) {
                cairo_rectangle(cr, x - 160, 176 + i * 22, 320, 9);
            }
            c.fill(hex(0x3f5f9f));
            cairo_restore(cr);
            cairo_move_to(cr, x - 22, 150);
            cairo_curve_to(cr, x - 8, 166, x + 8, 166, x + 22, 150);
            c.fillStroke(kSkin, ink, 2);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 26, 150);
                cairo_curve_to(cr, x + side * 56, 154, x + side * 98, 160, x + side * 112, 190);
                cairo_curve_to(cr, x + side * 122, 220, x + side * 124, 380, x + side * 126, 480);
                cairo_line_to(cr, x + side * 64, 480);
                cairo_curve_to(cr, x + side * 56, 340, x + side * 38, 220, x + side * 26, 150);
                cairo_close_path(cr);
                c.fillStroke(hex(0xffc2d2), ink, 2.2);
            }
            for (int i = 0; i < 3; ++i) {
                c.ellipse(x + 66 + i * 2, 280 + i * 56, 3, 3);
                c.fillStroke(hex(0xffffff), ink, 1.2);
            }
            break;
        }
        case 3: {  // navy suit, white shirt, pink tie
            torso();
            c.fillStroke(hex(0x2f3f6f), ink, 2.2);
            cairo_move_to(cr, x - 24, 150);
            cairo_line_to(cr, x - 5, 292);
            cairo_line_to(cr, x + 5, 292);
            cairo_line_to(cr, x + 24, 150);
            cairo_close_path(cr);
            c.fillStroke(hex(0xffffff), ink, 2);
            // Tie.
            cairo_move_to(cr, x - 7, 170);
            cairo_line_to(cr, x + 7, 170);
            cairo_line_to(cr, x + 4, 180);
            cairo_line_to(cr, x + 10, 258);
            cairo_line_to(cr, x, 272);
            cairo_line_to(cr, x - 10, 258);
            cairo_line_to(cr, x - 4, 186);
            cairo_close_path(cr);
            c.fillStroke(hex(0xff7fa3), ink, 1.8);
            // Painted after the shirt and tie so that the lapels lie over them. They reach down to
            // y = 294, just past the lower end of the shirt at 292.
            for (int side : {-1, 1}) {
                // Shirt collar and lapels.
                cairo_move_to(cr, x + side * 22, 150);
                cairo_line_to(cr, x + side * 4, 172);
                cairo_line_to(cr, x + side * 28, 180);
                cairo_close_path(cr);
                c.fillStroke(hex(0xffffff), ink, 1.8);
                cairo_move_to(cr, x + side * 26, 150);
                cairo_line_to(cr, x + side * 54, 202);
                cairo_line_to(cr, x + side * 42, 214);
                cairo_line_to(cr, x + side * 6, 294);
                cairo_line_to(cr, x + side * 21, 162);
                cairo_close_path(cr);
                c.fillStroke(hex(0x3f5288), ink, 1.8);
            }
            c.star(x + 74, 222, 7, 3, 5);
            c.fill(hex(0xffd45c));
            for (double by : {310.0, 350.0}) {
                c.ellipse(x, by, 4, 4);
                c.fillStroke(hex(0x8a9ac8), ink, 1.2);
            }
            break;
        }
    }
}

// Inner outlines of the arms, so that the shoulders read as a body and not a cape.
void armLines(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    for (int side : {-1, 1}) {
        cairo_move_to(cr, b.fx + side * 98, 206);
        cairo_curve_to(cr, b.fx + side * 94, 280, b.fx + side * 96, 380, b.fx + side * 98, 480);
        c.stroke(kLine, 2);
        cairo_move_to(cr, b.fx + side * 104, 200);
        cairo_curve_to(cr, b.fx + side * 102, 280, b.fx + side * 104, 380, b.fx + side * 108, 480);
        c.stroke(hex(0x000000, 0.06), 8);
    }
}

void headShape(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Ears.
    for (int side : {-1, 1}) {
        // The ears come first, so that the head painted next covers their inner halves.
        c.ellipse(x + side * 47, b.eyeY + 8, 6.5, 10.5);
        c.fillStroke(kSkin, kLine, 2);
    }
    // A slimmer jaw with a defined chin.
    double chin = b.mouthY + 22;
    cairo_move_to(cr, x - 46, 36);
    cairo_curve_to(cr, x - 48, 70, x - 46, b.eyeY + 22, x - 36, b.mouthY - 2);
    cairo_curve_to(cr, x - 26, b.mouthY + 12, x - 12, chin, x + 1, chin);
    cairo_curve_to(cr, x + 14, chin, x + 28, b.mouthY + 12, x + 38, b.mouthY - 2);
    cairo_curve_to(cr, x + 48, b.eyeY + 22, x + 50, 70, x + 48, 36);
    cairo_curve_to(cr, x + 40, 8, x - 40, 8, x - 46, 36);
    cairo_close_path(cr);
    c.fillStroke(kSkin, kLine, 2.2);
}

void faceDetails(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Eyebrows, by mood.
    double lift = b.base == 4 ? -1.5 : 0;
    for (int side : {-1, 1}) {
        // The brows must sit over the eye frames: 158 + 1.5 = 159.5 is the x at which those are
        // placed for base 1 and 4, and 21 is the distance of an eye from the middle in eyes().
        double ex = (b.base == 6 ? x + 1 : x + 1.5) + side * 21;
        double inner = ex - side * 11, outer = ex + side * 11;
        // y grows downwards, so a negative lift raises the brows. For base 6 the inner ends come
        // to eyeY − 17 and the outer ones to eyeY − 14, which slopes them down towards the
        // outside.
        double innerY = b.eyeY - 15 + lift + (b.base == 6 ? -2 : 0);
        double outerY = b.eyeY - 15.5 + lift + (b.base == 6 ? 1.5 : 0);
        cairo_move_to(cr, inner, innerY);
        cairo_curve_to(cr, ex, innerY - 3, ex, outerY - 3, outer, outerY);
        c.stroke(mix(b.hair, hex(0x000000), 0.1), 2.6);
    }
    // Nose.
    cairo_move_to(cr, x + 1, b.eyeY + 12);
    cairo_curve_to(cr, x + 3, b.eyeY + 20, x + 2, b.eyeY + 24, x - 2, b.eyeY + 25);
    c.stroke(withAlpha(kLine, 0.7), 1.5);
    // Blush.
    double blush = b.base == 0 ? 0.0 : b.base == 1 ? 0.3 : 0.5;
    if (blush > 0)
        for (int side : {-1, 1}) {
            c.ellipse(x + side * 30, b.eyeY + 22, 10, 5);
            c.fill(hex(0xff9fb0, blush));
        }
}

void plainEyesAndMouth(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    for (int side : {-1, 1}) {
        double ex = x + side * 21;
        if (b.sparkle) {
            c.ellipse(ex, b.eyeY, 8, 10);
            c.fill(hex(0x5a3a2a));
            c.ellipse(ex, b.eyeY + 1, 5, 6.5);
            c.fill(hex(0x2a1a12));
            c.ellipse(ex + 2.5, b.eyeY - 4, 2.6, 2.6);
            c.fill(hex(0xffffff));
            cairo_move_to(cr, ex - 12, b.eyeY - 8);
            cairo_curve_to(cr, ex - 4, b.eyeY - 13, ex + 6, b.eyeY - 13, ex + 12, b.eyeY - 7);
            c.stroke(hex(0x2a1a12), 3);
        } else {
            c.ellipse(ex, b.eyeY, 3, 3.5);
            c.fill(hex(0x2a1a12));
        }
    }
    cairo_move_to(cr, x - 7, b.mouthY);
    cairo_curve_to(cr, x - 3, b.mouthY + (b.sparkle ? 4 : 1), x + 3, b.mouthY + (b.sparkle ? 4 : 1), x + 7, b.mouthY);
    c.stroke(kLine, 2);
    // The glasses come after the eyes because their lenses are a quarter opaque white laid over
    // them. The bridge spans −8 to 8, where the inner lens edges are (21 − 13).
    if (b.glasses) {
        for (int side : {-1, 1}) {
            c.ellipse(x + side * 21, b.eyeY, 13, 11);
            c.fillStroke(hex(0xffffff, 0.25), hex(0x3a3a44), 2.6);
        }
        cairo_move_to(cr, x - 8, b.eyeY - 1);
        cairo_line_to(cr, x + 8, b.eyeY - 1);
        c.stroke(hex(0x3a3a44), 2.2);
    }
}

void frontHair(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Side-swept fringe: its tips stay above the eye frames (top at eyeY − 12).
    double tip = b.eyeY - 16;
    struct P {
        double x, y;
    };
    // The points run from the right side over the crown to the left and back along the fringe.
    // There, the entries relative to tip are strand ends and the fixed heights between them are
    // the notches.
    const P outline[] = {
        {50, b.eyeY + 4},  {56, 40},  {46, 10}, {12, -6},  {-30, 0},   {-54, 24},  {-56, b.eyeY + 10},
        {-48, 44},         {-44, tip + 4}, {-34, 34}, {-24, tip + 8}, {-14, 30}, {-2, tip + 5}, {8, 28},
        {20, tip},         {30, 30},  {40, tip + 6}, {46, 40},
    };
    const int n = sizeof outline / sizeof outline[0];
    cairo_move_to(cr, x + outline[0].x, outline[0].y);
    // Draws from p to q, and i % n leads the last pass back to point 0. With tip = 59.5, the
    // strand from (8, 28) to (20, 59.5) gets the controls (5, 45.3) and (17, 53.2), so it first
    // drops and then swings out to its tip.
    for (int i = 1; i <= n; ++i) {
        const P& p = outline[i - 1];
        const P& q = outline[i % n];
        // Strands bend to the left as they fall.
        cairo_curve_to(cr, x + p.x - 3, p.y + (q.y - p.y) * 0.55, x + q.x + (p.x - q.x) * 0.25, q.y - (q.y - p.y) * 0.2,
                       x + q.x, q.y);
    }
    cairo_close_path(cr);
    // linear() sets the cairo source, so the fill is done directly; Canvas::fill takes a colour of
    // its own and would replace the gradient. The path is preserved for the outline.
    c.linear(0, 0, 0, 70, mix(b.hair, hex(0xffffff), 0.1), b.hair);
    cairo_fill_preserve(cr);
    c.stroke(kLine, 2.2);
    // Strand lines and a shine band.
    for (double sx : {-30.0, -8.0, 14.0}) {
        cairo_move_to(cr, x + sx + 14, 4);
        cairo_curve_to(cr, x + sx + 8, 14, x + sx + 2, 22, x + sx - 2, 34);
    }
    c.stroke(mix(b.hair, hex(0x000000), 0.35), 1.4);
    cairo_move_to(cr, x - 38, 20);
    cairo_curve_to(cr, x - 18, 11, x + 14, 11, x + 36, 18);
    c.stroke(withAlpha(kHairLight, 0.9), 4);
    cairo_move_to(cr, x - 24, 15);
    cairo_line_to(cr, x - 18, 13);
    c.stroke(hex(0xffffff, 0.55), 2.5);
    if (b.base == 4) {
        // A cheerful mood: a star hair clip on the fringe.
        c.roundRect(x - 44, 36, 16, 5, 2.5);
        c.fillStroke(hex(0xffd45c), kLine, 1.2);
        c.star(x - 30, 38, 6, 2.6, 5, 0.2);
        c.fillStroke(hex(0xffe680), kLine, 1.2);
    }
    if (b.base == 6) {
        // A loose lock falling over the forehead.
        cairo_move_to(cr, x + 24, 20);
        cairo_curve_to(cr, x + 34, 36, x + 30, 50, x + 24, tip + 5);
        c.stroke(kLine, 4.5);
        // The same curve again, thinner and in the hair colour: 2.5 over 4.5 leaves an outline of
        // 1 point on both sides.
        cairo_move_to(cr, x + 24, 20);
        cairo_curve_to(cr, x + 34, 36, x + 30, 50, x + 24, tip + 5);
        c.stroke(b.hair, 2.5);
    }
}

void sparkles(Canvas& c) {
    const double pos[][3] = {{60, 60, 10}, {262, 90, 8}, {40, 200, 7}, {280, 230, 11}, {250, 40, 6}, {80, 300, 6}};
    for (const auto& p : pos) {
        c.star(p[0], p[1], p[2], p[2] * 0.28, 4);
        c.fill(hex(0xfff3a0));
    }
}

// The order matters: the fringe has to come after the face and the glasses to hang over them, and
// the sparkles come last so that nothing covers them.
void drawBust(Canvas& c, const Bust& b) {
    backHair(c, b);
    neckAndTorso(c, b);
    armLines(c, b);
    headShape(c, b);
    faceDetails(c, b);
    if (b.drawEyes) plainEyesAndMouth(c, b);
    frontHair(c, b);
    if (b.sparkle) sparkles(c);
}

// The numbers subtracted from 480 are the heights of the eye and mouth placement points, which
// ContactSheet.cpp repeats; a change here has to be made there too. Base 6 gets 74.5 and 116.5,
// any other base 75.5 and 114.5.
Bust standing(int base, int outfit) {
    Bust b;
    b.base = base;
    b.outfit = outfit;
    if (base == 6) {
        b.fx = 162;
        b.eyeY = 480 - 405.5;
        b.mouthY = 480 - 363.5;
    } else {
        b.fx = 158;
        b.eyeY = 480 - 404.5;
        b.mouthY = 480 - 365.5;
    }
    return b;
}

// Iris colour and lid shapes per style.
struct EyeLook {
    Rgb iris;
    double droop;   // outer corner lift (negative: droopy)
    double height;  // opening
    bool smile;     // lower lid pushed up
};

EyeLook eyeLook(int style) {
    switch (style) {
        case 2: return {hex(0x7a4a2a), 0.5, 0.85, true};
        case 3: return {hex(0x4a3a5a), 2.5, 0.8, false};
        case 4: return {hex(0x8a5a3a), -0.5, 0.95, false};
        default: return {hex(0x6a4a32), -1.5, 1.0, false};
    }
}

// side is −1 for the eye on the left and 1 for the one on the right, which makes outer the corner
// away from the nose for both. n picks the state: 1 wide open, 2 normal, 3 half closed, 4 closed.
// droop is subtracted from y, so a positive value raises the outer corner.
void drawEye(Canvas& c, double ex, double ey, int side, const EyeLook& look, int n) {
    cairo_t* cr = c.cr();
    Rgb lash = hex(0x2a1a12);
    double w = 12.5, h = 9.5 * look.height;
    double outer = ex + side * w, inner = ex - side * w;
    if (n == 4) {  // closed: a gentle downward arc
        cairo_move_to(cr, inner, ey - 1);
        cairo_curve_to(cr, ex - side * 4, ey + 5, ex + side * 4, ey + 5, outer, ey - 1 - look.droop * 0.5);
        c.stroke(lash, 2.8);
        return;
    }
    // The factor moves the upper lid and leaves the lower edge alone. Style 1 has h = 9.5, so top
    // is ey − 4.3 when half closed and ey − 9.5 normally.
    double open = n == 3 ? 0.45 : n == 1 ? 1.12 : 1.0;
    double top = ey - h * open;
    // White of the eye.
    cairo_move_to(cr, inner, ey + 1);
    cairo_curve_to(cr, inner, top, outer, top - look.droop, outer, ey - look.droop * 0.5);
    cairo_curve_to(cr, outer, ey + h * 0.9, inner, ey + h * 0.9, inner, ey + 1);
    cairo_close_path(cr);
    // The path is kept because it becomes the clip. The clip trims the iris and highlights to the
    // opening, so a half-closed eye needs no iris shape of its own.
    c.fillPreserve(hex(0xffffff));
    cairo_save(cr);
    cairo_clip(cr);
    // Iris, pupil, highlights.
    double irisR = 7.2;
    c.ellipse(ex, ey + 1, irisR, irisR * 1.2);
    c.linear(0, ey - 8, 0, ey + 9, mix(look.iris, hex(0x000000), 0.3), mix(look.iris, hex(0xffffff), 0.25));
    cairo_fill(cr);
    c.ellipse(ex, ey + 1.5, 3.6, 4.6);
    c.fill(hex(0x1a0f0a));
    c.ellipse(ex + side * 2.5, ey - 3, 2.4, 2.4);
    c.fill(hex(0xffffff));
    c.ellipse(ex - side * 2.5, ey + 4.5, 1.2, 1.2);
    c.fill(hex(0xffffff, 0.85));
    if (n == 1) {
        c.star(ex - side * 2.8, ey - 1.5, 2.6, 0.8, 4);
        c.fill(hex(0xffffff));
    }
    if (look.smile) {
        cairo_move_to(cr, inner - 2, ey + h);
        cairo_curve_to(cr, inner, ey + 3, outer, ey + 3, outer + 2, ey + h);
        cairo_line_to(cr, outer + 2, ey + 20);
        cairo_line_to(cr, inner - 2, ey + 20);
        cairo_close_path(cr);
        c.fill(kSkin);
    }
    // The clip has to go before the lash line, which runs along its edge and would otherwise lose
    // its outer part.
    cairo_restore(cr);
    // Upper lash line, thicker at the outer corner.
    cairo_move_to(cr, inner - side * 0.5, ey + 1.5);
    cairo_curve_to(cr, inner, top - 1, outer, top - 1 - look.droop, outer + side * 1.5, ey - look.droop * 0.5);
    c.stroke(lash, 3.2);
    if (n == 3) {
        // Lid line of the half-closed eye.
        cairo_move_to(cr, inner, top + 0.5);
        cairo_line_to(cr, outer, top + 0.5 - look.droop * 0.3);
        c.stroke(withAlpha(kLine, 0.6), 1.2);
    }
    if (look.smile) {
        cairo_move_to(cr, inner + side * 2, ey + 6);
        cairo_curve_to(cr, inner + side * 4, ey + 3.5, outer - side * 4, ey + 3.5, outer - side * 2, ey + 6);
        c.stroke(withAlpha(kLine, 0.8), 1.3);
    } else {
        cairo_move_to(cr, ex - side * 4, ey + h * 0.88);
        cairo_line_to(cr, ex + side * 6, ey + h * 0.8);
        c.stroke(withAlpha(kLine, 0.7), 1.2);
    }
}

}  // namespace

// Gives 1 … 4 for sets that are not negative: 600007 has style 4 to itself, 1 … 3 stay as they
// are, and the others go by remainder, so 4 gives 1 + 1 = 2 and 6 gives 1. addFrames() makes
// frames for these four styles.
int IkemenArt::eyeStyle(long long set) {
    if (set == 600007) return 4;
    if (set >= 1 && set <= 3) return static_cast<int>(set);
    return static_cast<int>(1 + (set % 3));
}

// Style 2 with n = 3 gives C_002_001_003; mouthFrame() has 002 in the middle instead.
// ContactSheet.cpp spells such names out, so the format cannot be changed here alone.
std::string IkemenArt::eyeFrame(int style, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "C_%03d_001_%03d", style, n);
    return name;
}

std::string IkemenArt::mouthFrame(int style, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "C_%03d_002_%03d", style, n);
    return name;
}

std::unique_ptr<Canvas> IkemenArt::face(int base, int outfit) {
    auto c = std::make_unique<Canvas>(320, 480);
    drawBust(*c, standing(base, outfit));
    return c;
}

std::unique_ptr<Canvas> IkemenArt::prologue(int n) {
    auto c = std::make_unique<Canvas>(320, 480);
    // n = 2 takes the position of base 1 and then base 0, which switches the blush off, along with
    // the plain t-shirt, glasses and darker hair. n = 3 adds the sparkle, and another n gives the
    // base 1 figure with dot eyes.
    Bust b = standing(1, n == 2 ? 0 : 1);
    b.base = n == 2 ? 0 : 1;
    b.drawEyes = true;
    b.glasses = n == 2;
    b.sparkle = n == 3;
    if (n == 2) b.hair = hex(0x2a2a30);
    drawBust(*c, b);
    return c;
}

std::unique_ptr<Canvas> IkemenArt::eyes(int style, int n) {
    auto c = std::make_unique<Canvas>(90, 24);
    EyeLook look = eyeLook(style);
    // The frame is placed by its centre, so 45 stands for the middle of the face. Placed at x =
    // 159.5, the eyes land at 138.5 and 180.5.
    drawEye(*c, 45 - 21, 12.5, -1, look, n);
    drawEye(*c, 45 + 21, 12.5, 1, look, n);
    return c;
}

std::unique_ptr<Canvas> IkemenArt::mouth(int style, int n) {
    auto c = std::make_unique<Canvas>(36, 18);
    cairo_t* cr = c->cr();
    double w = style == 2 ? 8.5 : style == 3 ? 6 : 7;
    double lift = style == 2 ? 2.5 : style == 3 ? 0.5 : 1.5;
    // n = 1 and 4 are closed mouths; 4 is wider by 1.5 points on either side, and its right corner
    // is 0.5 higher.
    if (n == 1 || n == 4) {
        double ww = n == 4 ? w + 1.5 : w;
        cairo_move_to(cr, 18 - ww, 8);
        cairo_curve_to(cr, 18 - ww / 2, 8 + lift + 1.5, 18 + ww / 2, 8 + lift + 1.5, 18 + ww, 8 - (n == 4 ? 0.5 : 0));
        c->stroke(kLine, 2);
        return c;
    }
    // The lower lip has its control points open × 1.6 below y = 7, and the curve reaches three
    // quarters of that: 4.2 points for n = 2 and 7.8 otherwise, which stays inside the height of
    // 18.
    double open = n == 2 ? 3.5 : 6.5;
    cairo_move_to(cr, 18 - w, 7);
    cairo_curve_to(cr, 18 - w / 2, 7 + lift * 0.4, 18 + w / 2, 7 + lift * 0.4, 18 + w, 7);
    cairo_curve_to(cr, 18 + w * 0.8, 7 + open * 1.6, 18 - w * 0.8, 7 + open * 1.6, 18 - w, 7);
    cairo_close_path(cr);
    c->fillPreserve(hex(0xb8485a));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    c->ellipse(18, 7 + open * 1.3, w * 0.6, open * 0.55);
    c->fill(hex(0xff8fa0));
    cairo_rectangle(cr, 18 - w, 6.5, w * 2, 1.8);
    c->fill(hex(0xffffff));
    cairo_restore(cr);
    c->stroke(kLine, 1.6);
    return c;
}

void IkemenArt::addFrames(SpriteSheet& sheet) {
    for (int style = 1; style <= 4; ++style)
        for (int n = 1; n <= 4; ++n) {
            sheet.add(eyeFrame(style, n), eyes(style, n));
            sheet.add(mouthFrame(style, n), mouth(style, n));
        }
}

void IkemenArt::drawPortrait(Canvas& c, double cx, double top, double scale) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The transforms act on a point in reverse order: it is moved left by 160, then scaled, then
    // moved to (cx, top). The middle of the bust's upper edge therefore lands on (cx, top).
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -160, 0);
    Bust b = standing(1, 1);
    drawBust(c, b);
    auto e = eyes(1, 2);
    auto m = mouth(1, 4);
    // drawCanvas() takes a top left corner, so half the frame size, 45 × 12 for the eyes and 18 ×
    // 9 for the mouth, is taken off the placement point. Both are drawn inside the same transform
    // and so scale with the face.
    c.drawCanvas(*e, 159.5 - 45, b.eyeY - 12, 1);
    c.drawCanvas(*m, 155.5 - 18, b.mouthY - 9, 1);
    cairo_restore(cr);
}
