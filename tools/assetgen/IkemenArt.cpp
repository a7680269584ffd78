#include "IkemenArt.h"

#include <cmath>
#include <cstdio>

#include "Palette.h"

namespace {

const Rgb kSkin = hex(0xffe8d8);
const Rgb kSkinShade = hex(0xf7cdb8);
const Rgb kLine = hex(0x8a5a48);
const Rgb kHair = hex(0x4a3328);
const Rgb kHairLight = hex(0x7a5542);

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

void backHair(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    cairo_move_to(cr, x - 58, 128);
    cairo_curve_to(cr, x - 72, 80, x - 70, 10, x, 4);
    cairo_curve_to(cr, x + 70, 10, x + 72, 80, x + 58, 128);
    cairo_curve_to(cr, x + 40, 120, x - 40, 120, x - 58, 128);
    cairo_close_path(cr);
    c.fillStroke(mix(b.hair, hex(0x000000), 0.15), kLine, 2);
}

void neckAndTorso(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Neck.
    cairo_move_to(cr, x - 17, 118);
    cairo_line_to(cr, x - 19, 172);
    cairo_line_to(cr, x + 19, 172);
    cairo_line_to(cr, x + 17, 118);
    cairo_close_path(cr);
    c.fillStroke(kSkin, kLine, 2);
    cairo_move_to(cr, x - 17, 138);
    cairo_curve_to(cr, x - 6, 148, x + 6, 148, x + 17, 138);
    cairo_line_to(cr, x + 17, 118);
    cairo_line_to(cr, x - 17, 118);
    cairo_close_path(cr);
    c.fill(withAlpha(kSkinShade, 0.9));
    // Torso outline shared by every outfit.
    auto torso = [&]() {
        cairo_move_to(cr, x - 22, 160);
        cairo_curve_to(cr, x - 60, 166, x - 112, 172, x - 128, 206);
        cairo_curve_to(cr, x - 142, 240, x - 146, 380, x - 150, 480);
        cairo_line_to(cr, x + 150, 480);
        cairo_curve_to(cr, x + 146, 380, x + 142, 240, x + 128, 206);
        cairo_curve_to(cr, x + 112, 172, x + 60, 166, x + 22, 160);
        cairo_close_path(cr);
    };
    Rgb ink = kLine;
    switch (b.outfit) {
        case 0: {  // plain grey t-shirt
            torso();
            c.fillStroke(hex(0xa9a9b0), ink, 2.2);
            cairo_move_to(cr, x - 22, 160);
            cairo_curve_to(cr, x - 10, 182, x + 10, 182, x + 22, 160);
            c.fillStroke(kSkin, ink, 2);
            break;
        }
        case 1: {  // white t-shirt under an open light-blue shirt
            torso();
            c.fillStroke(hex(0xffffff), ink, 2.2);
            cairo_move_to(cr, x - 20, 160);
            cairo_curve_to(cr, x - 8, 180, x + 8, 180, x + 20, 160);
            c.fillStroke(kSkin, ink, 2);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 24, 158);
                cairo_curve_to(cr, x + side * 60, 166, x + side * 112, 172, x + side * 128, 206);
                cairo_curve_to(cr, x + side * 142, 240, x + side * 146, 380, x + side * 150, 480);
                cairo_line_to(cr, x + side * 62, 480);
                cairo_curve_to(cr, x + side * 58, 330, x + side * 48, 230, x + side * 34, 196);
                cairo_line_to(cr, x + side * 48, 186);
                cairo_close_path(cr);
                c.fillStroke(hex(0x9fd4f2), ink, 2.2);
                // Collar.
                cairo_move_to(cr, x + side * 24, 158);
                cairo_line_to(cr, x + side * 48, 186);
                cairo_line_to(cr, x + side * 36, 200);
                cairo_line_to(cr, x + side * 20, 166);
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
            cairo_save(cr);
            torso();
            cairo_clip(cr);
            for (int i = 0; i < 14; ++i) {
                cairo_rectangle(cr, x - 160, 176 + i * 22, 320, 9);
            }
            c.fill(hex(0x3f5f9f));
            cairo_restore(cr);
            cairo_move_to(cr, x - 22, 160);
            cairo_curve_to(cr, x - 8, 176, x + 8, 176, x + 22, 160);
            c.fillStroke(kSkin, ink, 2);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, x + side * 26, 160);
                cairo_curve_to(cr, x + side * 60, 166, x + side * 112, 172, x + side * 128, 206);
                cairo_curve_to(cr, x + side * 142, 240, x + side * 146, 380, x + side * 150, 480);
                cairo_line_to(cr, x + side * 70, 480);
                cairo_curve_to(cr, x + side * 60, 340, x + side * 40, 220, x + side * 26, 160);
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
            cairo_move_to(cr, x - 24, 158);
            cairo_line_to(cr, x - 40, 300);
            cairo_line_to(cr, x + 40, 300);
            cairo_line_to(cr, x + 24, 158);
            cairo_close_path(cr);
            c.fillStroke(hex(0xffffff), ink, 2);
            // Tie.
            cairo_move_to(cr, x - 7, 176);
            cairo_line_to(cr, x + 7, 176);
            cairo_line_to(cr, x + 4, 186);
            cairo_line_to(cr, x + 11, 280);
            cairo_line_to(cr, x, 296);
            cairo_line_to(cr, x - 11, 280);
            cairo_line_to(cr, x - 4, 186);
            cairo_close_path(cr);
            c.fillStroke(hex(0xff7fa3), ink, 1.8);
            for (int side : {-1, 1}) {
                // Shirt collar and lapels.
                cairo_move_to(cr, x + side * 22, 158);
                cairo_line_to(cr, x + side * 4, 178);
                cairo_line_to(cr, x + side * 28, 186);
                cairo_close_path(cr);
                c.fillStroke(hex(0xffffff), ink, 1.8);
                cairo_move_to(cr, x + side * 28, 160);
                cairo_line_to(cr, x + side * 56, 210);
                cairo_line_to(cr, x + side * 44, 226);
                cairo_line_to(cr, x + side * 42, 310);
                cairo_line_to(cr, x + side * 38, 300);
                cairo_line_to(cr, x + side * 24, 180);
                cairo_close_path(cr);
                c.fillStroke(hex(0x3f5288), ink, 1.8);
            }
            c.star(x + 74, 222, 7, 3, 5);
            c.fill(hex(0xffd45c));
            break;
        }
    }
}

void headShape(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Ears.
    for (int side : {-1, 1}) {
        c.ellipse(x + side * 49, b.eyeY + 10, 7, 11);
        c.fillStroke(kSkin, kLine, 2);
    }
    cairo_move_to(cr, x - 48, 40);
    cairo_curve_to(cr, x - 50, 90, x - 42, 118, x - 4, b.mouthY + 26);
    cairo_curve_to(cr, x + 2, b.mouthY + 27, x + 4, b.mouthY + 27, x + 8, b.mouthY + 25);
    cairo_curve_to(cr, x + 42, 118, x + 50, 90, x + 48, 40);
    cairo_curve_to(cr, x + 40, 10, x - 40, 10, x - 48, 40);
    cairo_close_path(cr);
    c.fillStroke(kSkin, kLine, 2.2);
}

void faceDetails(Canvas& c, const Bust& b) {
    cairo_t* cr = c.cr();
    double x = b.fx;
    // Eyebrows, by mood.
    double lift = b.base == 4 ? -1.5 : 0;
    for (int side : {-1, 1}) {
        double ex = (b.base == 6 ? x + 1 : x + 1.5) + side * 21;
        double inner = ex - side * 11, outer = ex + side * 11;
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
    // Tips of the fringe stay above the eye frames (top at eyeY − 12).
    double tip = b.eyeY - 17;
    const double pts[][2] = {{-60, 96}, {-50, 40}, {-40, tip + 6}, {-30, 28}, {-18, tip}, {-8, 26},
                             {6, tip + 2}, {16, 26}, {30, tip - 1}, {38, 30}, {48, tip + 8}, {60, 96}};
    cairo_move_to(cr, x + pts[0][0], pts[0][1]);
    for (size_t i = 1; i < sizeof pts / sizeof pts[0]; ++i) {
        double px = x + pts[i - 1][0], py = pts[i - 1][1];
        double qx = x + pts[i][0], qy = pts[i][1];
        cairo_curve_to(cr, px + (qx - px) * 0.3, py + (qy - py) * 0.7, qx - (qx - px) * 0.2, qy, qx, qy);
    }
    cairo_curve_to(cr, x + 70, 60, x + 64, 4, x, -2);
    cairo_curve_to(cr, x - 64, 4, x - 70, 60, x + pts[0][0], pts[0][1]);
    cairo_close_path(cr);
    c.linear(0, 0, 0, 70, mix(b.hair, hex(0xffffff), 0.08), b.hair);
    cairo_fill_preserve(cr);
    c.stroke(kLine, 2.2);
    // Shine band.
    cairo_move_to(cr, x - 36, 22);
    cairo_curve_to(cr, x - 16, 14, x + 16, 14, x + 36, 22);
    c.stroke(withAlpha(kHairLight, 0.9), 4);
    cairo_move_to(cr, x - 30, 24);
    cairo_line_to(cr, x - 26, 21);
    c.stroke(hex(0xffffff, 0.5), 2.5);
    if (b.base == 6) {
        // A loose lock over the right of the forehead.
        cairo_move_to(cr, x + 20, 24);
        cairo_curve_to(cr, x + 30, 40, x + 28, 54, x + 22, tip + 4);
        c.stroke(kLine, 4.5);
        cairo_move_to(cr, x + 20, 24);
        cairo_curve_to(cr, x + 30, 40, x + 28, 54, x + 22, tip + 4);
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

void drawBust(Canvas& c, const Bust& b) {
    backHair(c, b);
    neckAndTorso(c, b);
    headShape(c, b);
    faceDetails(c, b);
    if (b.drawEyes) plainEyesAndMouth(c, b);
    frontHair(c, b);
    if (b.sparkle) sparkles(c);
}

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
    double open = n == 3 ? 0.45 : n == 1 ? 1.12 : 1.0;
    double top = ey - h * open;
    // White of the eye.
    cairo_move_to(cr, inner, ey + 1);
    cairo_curve_to(cr, inner, top, outer, top - look.droop, outer, ey - look.droop * 0.5);
    cairo_curve_to(cr, outer, ey + h * 0.9, inner, ey + h * 0.9, inner, ey + 1);
    cairo_close_path(cr);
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
    cairo_restore(cr);
    // Upper lash line, thicker at the outer corner.
    cairo_move_to(cr, inner - side * 0.5, ey + 1.5);
    cairo_curve_to(cr, inner, top - 1, outer, top - 1 - look.droop, outer + side * 1.5, ey - look.droop * 0.5);
    c.stroke(lash, 3.2);
    cairo_move_to(cr, outer - side * 2, top + 2);
    cairo_line_to(cr, outer + side * 3, top + 0.5 - look.droop);
    c.stroke(lash, 2.2);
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

int IkemenArt::eyeStyle(long long set) {
    if (set == 600007) return 4;
    if (set >= 1 && set <= 3) return static_cast<int>(set);
    return static_cast<int>(1 + (set % 3));
}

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
    drawEye(*c, 45 - 21, 12.5, -1, look, n);
    drawEye(*c, 45 + 21, 12.5, 1, look, n);
    return c;
}

std::unique_ptr<Canvas> IkemenArt::mouth(int style, int n) {
    auto c = std::make_unique<Canvas>(36, 18);
    cairo_t* cr = c->cr();
    double w = style == 2 ? 8.5 : style == 3 ? 6 : 7;
    double lift = style == 2 ? 2.5 : style == 3 ? 0.5 : 1.5;
    if (n == 1 || n == 4) {
        double ww = n == 4 ? w + 1.5 : w;
        cairo_move_to(cr, 18 - ww, 8);
        cairo_curve_to(cr, 18 - ww / 2, 8 + lift + 1.5, 18 + ww / 2, 8 + lift + 1.5, 18 + ww, 8 - (n == 4 ? 0.5 : 0));
        c->stroke(kLine, 2);
        return c;
    }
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
    cairo_translate(cr, cx, top);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -160, 0);
    Bust b = standing(1, 1);
    drawBust(c, b);
    auto e = eyes(1, 2);
    auto m = mouth(1, 4);
    cairo_set_source_surface(cr, e->surface(), 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 159.5 - 45, b.eyeY - 12);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, e->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 155.5 - 18, b.mouthY - 9);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, m->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}
