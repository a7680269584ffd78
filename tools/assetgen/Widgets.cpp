/*
 * Draws buttons, panels, ribbons and small icons with cairo onto a Canvas supplied by the caller;
 * only the full button makes a canvas of its own. A colour set goes into the button function,
 * which paints the body first and then centres the text using the face height the body reports.
 * Text styles are built in two steps, plain and then outlined, and the button and the ribbon share
 * them. The functions keep no data between calls, but they share the cairo context's path, dash
 * and clip, so shapes are painted back to front and temporary settings are undone before later
 * strokes.
 */
#include "Widgets.h"

#include <cmath>

#include "Palette.h"

// The values fill ButtonLook by position: top, bottom, border, text, text outline. Reordering the
// struct's fields would silently swap colours in all six looks.
Widgets::ButtonLook Widgets::pinkButton() { return {hex(0xffb3c9), hex(0xff7fa3), hex(0xd25579), hex(0xffffff), hex(0xc94a70)}; }
Widgets::ButtonLook Widgets::blueButton() { return {hex(0x9fdcfa), hex(0x5fb6ea), hex(0x3a86c0), hex(0xffffff), hex(0x2f78b0)}; }
Widgets::ButtonLook Widgets::mintButton() { return {hex(0xa8ecd0), hex(0x62cfa6), hex(0x35a07c), hex(0xffffff), hex(0x2b8c6a)}; }
Widgets::ButtonLook Widgets::orangeButton() { return {hex(0xffd08a), hex(0xffa24a), hex(0xd9782a), hex(0xffffff), hex(0xc96a1e)}; }
Widgets::ButtonLook Widgets::greyButton() { return {hex(0xe6e2dc), hex(0xc2bcb4), hex(0x8f877e), hex(0xffffff), hex(0x7f776e)}; }
// The one look with dark text. Its outline has zero alpha, which makes button() use an outline
// width of 0.
Widgets::ButtonLook Widgets::creamButton() { return {hex(0xfffdf6), hex(0xfbecd2), hex(0xc9a27a), hex(0x6b4a3a), hex(0xffffff, 0)}; }

// Fields not set here keep their TextStyle defaults; callers add limits such as maxWidth
// afterwards.
TextStyle Widgets::label(bool chinese, double size, Rgb color) {
    TextStyle s;
    s.family = familyFor(chinese);
    s.size = size;
    s.color = color;
    return s;
}

TextStyle Widgets::outlined(bool chinese, double size, Rgb color, Rgb outline, double width) {
    TextStyle s = label(chinese, size, color);
    s.outline = outline;
    s.outlineWidth = width;
    return s;
}

// Works from back to front: a border-coloured slab shifted down by the lip, the gradient face over
// it, then the shine. For h = 50 the lip is 4 and the face is 44 high, covering y + 1 to y + 45,
// while the slab shows below it down to y + 49.
double Widgets::buttonBody(Canvas& c, double x, double y, double w, double h, const ButtonLook& look) {
    // The lip stays at 2 for heights up to 25, then grows with the button.
    double lip = std::max(2.0, h * 0.08);
    // Small buttons get nearly semicircular ends; from a height of about 31 the radius stays at
    // 14.
    double r = std::min(h * 0.45, 14.0);
    c.roundRect(x + 1, y + 1 + lip, w - 2, h - 2 - lip, r);
    c.fill(look.border);
    double faceH = h - 2 - lip;
    c.roundRect(x + 1, y + 1, w - 2, faceH, r);
    c.linear(0, y, 0, y + faceH, look.top, look.bottom);
    // Preserving the path lets the stroke below outline the same face; a plain cairo_fill would
    // clear it.
    cairo_fill_preserve(c.cr());
    c.stroke(look.border, 1.6);
    c.roundRect(x + 4, y + 3, w - 8, faceH * 0.42, r * 0.7);
    c.fill(hex(0xffffff, 0.35));
    return faceH;
}

std::unique_ptr<Canvas> Widgets::button(double w, double h, const ButtonLook& look, const std::string& text,
                                        bool chinese, double textSize) {
    auto c = std::make_unique<Canvas>(w, h);
    double faceH = buttonBody(*c, 0, 0, w, h, look);
    // A fully transparent outline colour is turned into width 0, so no outline is requested.
    TextStyle s = outlined(chinese, textSize, look.text, look.textOutline, look.textOutline.a > 0 ? 1.6 : 0);
    // Leaves 6 units free on either side of the label.
    s.maxWidth = w - 12;
    s.maxLines = 1;
    // The face starts 1 unit down, so its middle is 1 + faceH / 2. With h = 50 that is 23, not 25,
    // which keeps the label off the lip.
    c->text(text, w / 2, 1 + faceH / 2, s);
    return c;
}

void Widgets::panel(Canvas& c, double x, double y, double w, double h, double radius, Rgb fill, Rgb border) {
    c.shadowRoundRect(x, y, w, h, radius, 2.5, 0.35);
    c.roundRect(x, y, w, h, radius);
    c.fillStroke(fill, border, 3);
    // The dashed inner line sits 5 units inside the edge. Its radius shrinks with it, from 12 to 8
    // for example, but never below 2.
    c.roundRect(x + 5, y + 5, w - 10, h - 10, std::max(2.0, radius - 4));
    const double dash[] = {3, 3};
    cairo_set_dash(c.cr(), dash, 2, 0);
    c.stroke(withAlpha(border, 0.35), 1.2);
    // The dash pattern belongs to the cairo context, so without this reset later strokes on the
    // canvas would be dashed too.
    cairo_set_dash(c.cr(), nullptr, 0, 0);
}

void Widgets::ribbon(Canvas& c, double cx, double cy, double w, double h, Rgb color, const std::string& title,
                     bool chinese, double textSize) {
    cairo_t* cr = c.cr();
    Rgb dark = mix(color, hex(0x000000), 0.25);
    for (int side : {-1, 1}) {
        // The tails start 4 units inside the band's ends and are painted first, so the band hides
        // the joint. With cx = 100 and w = 200 the right tail runs from 196 to 212, and the band
        // ends at 200.
        double ex = cx + side * (w / 2 - 4);
        cairo_move_to(cr, ex, cy - h / 2 + 6);
        cairo_line_to(cr, ex + side * 16, cy - h / 2 + 6);
        // This point is pulled 8 units back from the tail's outer corners, which cuts the
        // swallowtail notch.
        cairo_line_to(cr, ex + side * 8, cy + 3);
        cairo_line_to(cr, ex + side * 16, cy + h / 2 + 6);
        cairo_line_to(cr, ex, cy + h / 2 + 6);
        cairo_close_path(cr);
        c.fillStroke(dark, palette::ink(), 1.5);
    }
    c.roundRect(cx - w / 2, cy - h / 2, w, h, 6);
    c.linear(0, cy - h / 2, 0, cy + h / 2, mix(color, hex(0xffffff), 0.25), color);
    cairo_fill_preserve(cr);
    c.stroke(palette::ink(), 1.8);
    TextStyle s = outlined(chinese, textSize, hex(0xffffff), dark, 1.8);
    s.maxWidth = w - 14;
    s.maxLines = 1;
    c.text(title, cx, cy, s);
}

void Widgets::iconHome(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    // The icons other than the cross are laid out on a 24-unit grid, and u is one grid unit. At s
    // = 48, u is 2, so this roof spans 44 units.
    double u = s / 24;
    cairo_move_to(cr, cx - 11 * u, cy - 1 * u);
    cairo_line_to(cr, cx, cy - 11 * u);
    cairo_line_to(cr, cx + 11 * u, cy - 1 * u);
    c.stroke(color, 3 * u);
    c.roundRect(cx - 7.5 * u, cy - 3 * u, 15 * u, 13 * u, 2 * u);
    c.fill(color);
    c.heart(cx, cy + 3.5 * u, 6 * u);
    c.fill(hex(0xffffff));
}

void Widgets::iconHunt(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    // A little net with a handle.
    c.ellipse(cx - 2 * u, cy - 3 * u, 8 * u, 7 * u);
    c.fillStroke(withAlpha(color, 0.25), color, 2.2 * u);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - 2 * u + i * 4 * u, cy - 9.5 * u);
        cairo_line_to(cr, cx - 2 * u + i * 4 * u, cy + 3.5 * u);
        cairo_move_to(cr, cx - 9.5 * u, cy - 3 * u + i * 3.5 * u);
        cairo_line_to(cr, cx + 5.5 * u, cy - 3 * u + i * 3.5 * u);
    }
    // A cairo clip can only be narrowed, so the state is saved here and restored once the mesh is
    // drawn. Without the restore, the handle outside the rim would be cut away.
    cairo_save(cr);
    c.ellipse(cx - 2 * u, cy - 3 * u, 8 * u, 7 * u);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Offsets of -4, 0 and 4 units around the rim's centre put the upright threads at -6, -2 and
    // 2. They span nearly the rim's full box, so the clip trims the ends that pass the curve.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - 2 * u + i * 4 * u, cy - 9.5 * u);
        cairo_line_to(cr, cx - 2 * u + i * 4 * u, cy + 3.5 * u);
        cairo_move_to(cr, cx - 9.5 * u, cy - 3 * u + i * 3.5 * u);
        cairo_line_to(cr, cx + 5.5 * u, cy - 3 * u + i * 3.5 * u);
    }
    c.stroke(color, 1 * u);
    cairo_restore(cr);
    cairo_move_to(cr, cx + 4 * u, cy + 2 * u);
    cairo_line_to(cr, cx + 11 * u, cy + 10 * u);
    c.stroke(color, 3 * u);
}

void Widgets::iconVoice(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    c.roundRect(cx - 11 * u, cy - 10 * u, 22 * u, 15 * u, 6 * u);
    // The tail starts one unit above the bubble's lower edge, so the two overlap. It is left open
    // because cairo closes subpaths when filling.
    cairo_move_to(cr, cx - 5 * u, cy + 4 * u);
    cairo_line_to(cr, cx - 8 * u, cy + 10 * u);
    cairo_line_to(cr, cx + 1 * u, cy + 4 * u);
    c.fill(color);
    // A note inside.
    c.ellipse(cx - 2 * u, cy - 0.5 * u, 2.5 * u, 2 * u);
    c.fill(hex(0xffffff));
    // The stem rises from the right edge of the note head, and the last segment forms the flag.
    cairo_move_to(cr, cx + 0.4 * u, cy - 0.5 * u);
    cairo_line_to(cr, cx + 0.4 * u, cy - 7 * u);
    cairo_line_to(cr, cx + 4 * u, cy - 5.5 * u);
    c.stroke(hex(0xffffff), 1.5 * u);
}

void Widgets::iconShop(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    // With y pointing down, angles from pi to 2 pi trace the upper half circle. Its centre lies on
    // the bag's top edge, so the handle stands on the bag.
    cairo_arc(cr, cx, cy - 4 * u, 4.5 * u, M_PI, 2 * M_PI);
    c.stroke(color, 2.2 * u);
    c.roundRect(cx - 9 * u, cy - 4 * u, 18 * u, 15 * u, 3 * u);
    c.fill(color);
    c.star(cx, cy + 3.5 * u, 4.5 * u, 2 * u, 5);
    c.fill(hex(0xffffff));
}

void Widgets::iconSetting(Canvas& c, double cx, double cy, double s, Rgb color) {
    double u = s / 24;
    // Radii of 11 and 8 give eight shallow teeth, and the round-joined stroke below softens their
    // tips.
    c.star(cx, cy, 11 * u, 8 * u, 8);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    c.fillStroke(color, color, 2.5 * u);
    c.ellipse(cx, cy, 3.8 * u, 3.8 * u);
    c.fill(hex(0xffffff));
}

void Widgets::iconBook(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx, cy - 7 * u);
        // Top and bottom edges bend alike, so the page is 16 units high at both the spine and the
        // outer edge.
        cairo_curve_to(cr, cx + side * 4 * u, cy - 10 * u, cx + side * 9 * u, cy - 10 * u, cx + side * 11 * u, cy - 8 * u);
        cairo_line_to(cr, cx + side * 11 * u, cy + 8 * u);
        cairo_curve_to(cr, cx + side * 9 * u, cy + 6 * u, cx + side * 4 * u, cy + 6 * u, cx, cy + 9 * u);
        cairo_close_path(cr);
        c.fillStroke(hex(0xffffff), color, 2 * u);
    }
    cairo_move_to(cr, cx, cy - 7 * u);
    cairo_line_to(cr, cx, cy + 9 * u);
    c.stroke(color, 1.6 * u);
}

void Widgets::iconTicket(Canvas& c, double cx, double cy, double s, Rgb color, Rgb accent) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    double w = 22 * u, h = 13 * u;
    cairo_save(cr);
    // Moving the origin to the centre first makes the ticket turn about its own middle; -0.2
    // radians is about 11 degrees anticlockwise.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.2);
    c.roundRect(-w / 2, -h / 2, w, h, 2.5 * u);
    c.fillStroke(color, palette::ink(), 1.4 * u);
    for (int side : {-1, 1}) {
        // The end notches are painted white rather than cut out, so they do not show the
        // background.
        c.ellipse(side * w / 2, 0, 2.3 * u, 2.3 * u);
        c.fill(hex(0xffffff));
    }
    const double dash[] = {1.5 * u, 1.5 * u};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, w / 2 - 6 * u, -h / 2 + 1.5 * u);
    cairo_line_to(cr, w / 2 - 6 * u, h / 2 - 1.5 * u);
    c.stroke(palette::ink(), 0.9 * u);
    cairo_set_dash(cr, nullptr, 0, 0);
    c.star(-2.5 * u, 0, 4.2 * u, 1.8 * u, 5);
    c.fill(accent);
    cairo_restore(cr);
}

void Widgets::iconPlay(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    c.ellipse(cx, cy, 11 * u, 11 * u);
    c.fill(color);
    // The triangle reaches further right than left, which puts its centroid within 0.2 units of
    // the disc's centre.
    cairo_move_to(cr, cx - 3.5 * u, cy - 6 * u);
    cairo_line_to(cr, cx + 6.5 * u, cy);
    cairo_line_to(cr, cx - 3.5 * u, cy + 6 * u);
    cairo_close_path(cr);
    c.fill(hex(0xffffff));
}

void Widgets::iconGift(Canvas& c, double cx, double cy, double s, Rgb color, Rgb ribbonColor) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    c.roundRect(cx - 10 * u, cy - 2 * u, 20 * u, 12 * u, 2 * u);
    c.fillStroke(color, palette::ink(), 1.4 * u);
    c.roundRect(cx - 11.5 * u, cy - 6.5 * u, 23 * u, 5 * u, 1.5 * u);
    c.fillStroke(mix(color, hex(0xffffff), 0.2), palette::ink(), 1.4 * u);
    // The band runs from the lid's top at -6.5 to the box's bottom at 10, so it must follow both.
    cairo_rectangle(cr, cx - 2 * u, cy - 6.5 * u, 4 * u, 16.5 * u);
    c.fill(ribbonColor);
    c.ellipse(cx - 4.5 * u, cy - 9 * u, 4.5 * u, 2.8 * u);
    c.ellipse(cx + 4.5 * u, cy - 9 * u, 4.5 * u, 2.8 * u);
    c.fillStroke(ribbonColor, palette::ink(), 1.2 * u);
}

void Widgets::iconShare(Canvas& c, double cx, double cy, double s, Rgb color) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    double pts[3][2] = {{7, -7}, {-7, 0}, {7, 7}};
    // The left point is the middle vertex, so one line makes both links. The dots come later and
    // cover its ends.
    cairo_move_to(cr, cx + pts[0][0] * u, cy + pts[0][1] * u);
    cairo_line_to(cr, cx + pts[1][0] * u, cy + pts[1][1] * u);
    cairo_line_to(cr, cx + pts[2][0] * u, cy + pts[2][1] * u);
    c.stroke(color, 2 * u);
    for (auto& p : pts) {
        c.ellipse(cx + p[0] * u, cy + p[1] * u, 3.6 * u, 3.6 * u);
        c.fill(color);
    }
}

void Widgets::iconCross(Canvas& c, double cx, double cy, double s, Rgb color, double width) {
    cairo_t* cr = c.cr();
    // Here s is the full extent of the cross, and width is in canvas units, so it does not scale
    // with s.
    double r = s / 2;
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    c.stroke(color, width);
}

void Widgets::iconFinger(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr();
    double u = s / 24;
    // A pointing hand: a round palm with a raised index finger (tip at the top).
    c.roundRect(cx - 2.5 * u, cy - 11 * u, 5 * u, 12 * u, 2.5 * u);
    c.fillStroke(hex(0xffe3cc), palette::ink(), 1.4 * u);
    // Painted after the finger, the palm covers its lowest three units, from -2 to 1.
    c.roundRect(cx - 7 * u, cy - 2 * u, 14 * u, 11 * u, 4 * u);
    c.fillStroke(hex(0xffe3cc), palette::ink(), 1.4 * u);
    cairo_move_to(cr, cx - 2.5 * u, cy + 1 * u);
    cairo_line_to(cr, cx + 2.5 * u, cy + 1 * u);
    c.stroke(hex(0xffe3cc), 1.6 * u);
}
