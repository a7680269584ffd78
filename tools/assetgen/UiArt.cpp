/*
 * Draws the user interface pictures in code, one small canvas per picture, and adds them to a
 * sprite sheet under fixed names. Control enters at UiArt::addFrames, which calls the builders in
 * the unnamed namespace and hands the canvases they return to the sheet. The builders keep no
 * state between calls; the language flag and the looks are passed down as arguments. They paint
 * from back to front in points with y growing downwards, so the order of the drawing calls decides
 * what stays visible. A gradient set with linear has to come before the plain cairo fill that uses
 * it, and cairo_fill_preserve keeps the path for the border that follows.
 */
#include "UiArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "NamakoArt.h"
#include "Palette.h"
#include "Widgets.h"

namespace {

using CanvasPtr = std::unique_ptr<Canvas>;
using Icon = std::function<void(Canvas&, double, double, double, Rgb)>;

// Navigation tab: 64 × 48 points; five side by side make one bar 320 points wide.
CanvasPtr naviTab(int index, bool on, bool zh) {
    // The two caption lists, the icons and the accent colours are parallel tables read with the
    // same index, 0 to 4. A new tab needs an entry at the same position in all four, and the loop
    // in addFrames has to count it.
    static const char* ja[] = {"ホーム", "漁", "ボイス", "ショップ", "設定"};
    static const char* ch[] = {"主页", "捕捞", "语音", "商店", "设置"};
    // The icon functions share one signature (canvas, centre x, centre y, size, colour), so the
    // tab can pick one by index and call it without a switch.
    const Icon icons[] = {Widgets::iconHome, Widgets::iconHunt, Widgets::iconVoice, Widgets::iconShop,
                          Widgets::iconSetting};
    const unsigned accents[] = {0xff7fa3, 0x4fb0e8, 0xb58ae6, 0xffa24a, 0x4fc79a};
    auto c = std::make_unique<Canvas>(64, 48);
    Rgb accent = hex(accents[index]);
    c->roundRect(0, 0, 64, 48, 0);
    c->linear(0, 0, 0, 48, on ? hex(0xfffaf0) : hex(0xf3ebe0), on ? hex(0xffeedd) : hex(0xdcd2c6));
    cairo_fill(c->cr());
    cairo_rectangle(c->cr(), 0, 0, 64, 2.5);
    c->fill(on ? accent : hex(0xb8aa9a));
    cairo_move_to(c->cr(), index == 0 ? 0.5 : 0.5, 4);
    cairo_line_to(c->cr(), 0.5, 44);
    c->stroke(hex(0xffffff, 0.8), 1);
    if (on) {
        // The selected tab gets a patch of its accent colour at a quarter opacity, x 14 to 50 and
        // y 5 to 31. It is painted before the icon so that the icon stays on top.
        c->roundRect(14, 5, 36, 26, 10);
        c->fill(withAlpha(accent, 0.25));
    }
    // The icon is centred at (32, 18) in both states, so switching a tab changes its size from 21
    // to 24 and its colour but does not move it.
    icons[index](*c, 32, 18, on ? 24 : 21, on ? accent : hex(0xa09486));
    TextStyle s = Widgets::label(zh, 10, on ? mix(accent, hex(0x000000), 0.25) : hex(0x8a7e72));
    s.maxWidth = 60;
    s.maxLines = 1;
    c->text(zh ? ch[index] : ja[index], 32, 39.5, s);
    return c;
}

CanvasPtr roundIconButton(double size, const Widgets::ButtonLook& look, const std::function<void(Canvas&)>& icon,
                          const std::string& text, bool zh) {
    auto c = std::make_unique<Canvas>(size, size);
    c->ellipse(size / 2, size / 2 + 2, size / 2 - 1, size / 2 - 2.5);
    c->fill(look.border);
    c->ellipse(size / 2, size / 2, size / 2 - 1.5, size / 2 - 3);
    c->linear(0, 0, 0, size, look.top, look.bottom);
    cairo_fill_preserve(c->cr());
    c->stroke(look.border, 1.6);
    // The pale highlight is painted before the icon and the caption; painted later it would wash
    // them out.
    c->ellipse(size / 2, size * 0.3, size * 0.3, size * 0.14);
    c->fill(hex(0xffffff, 0.35));
    icon(*c);
    TextStyle s = Widgets::outlined(zh, size * 0.19, hex(0xffffff), look.textOutline, 1.5);
    // The caption may use the width less 4 points on each side, so 52 points on a 60-point button,
    // to keep long words inside the circle.
    s.maxWidth = size - 8;
    s.maxLines = 1;
    c->text(text, size / 2, size * 0.74, s);
    return c;
}

// The banner has a white oval on the left with its centre at (31, 28) and leaves the area to the
// right of it free of text. The tag is painted last because it overlaps the top of the panel and
// the oval.
CanvasPtr bannerNewKind(bool zh) {
    auto c = std::make_unique<Canvas>(176, 56);
    c->shadowRoundRect(2, 3, 172, 50, 14, 2, 0.3);
    c->roundRect(2, 3, 172, 50, 14);
    c->linear(0, 0, 0, 56, hex(0xfffdf5), hex(0xffeccc));
    cairo_fill_preserve(c->cr());
    c->stroke(palette::orangeDark(), 2.2);
    c->ellipse(31, 28, 24, 20);
    c->fill(hex(0xffffff));
    // The same ellipse is given again because the fill before it uses up the current path.
    c->ellipse(31, 28, 24, 20);
    c->stroke(hex(0xffc46b), 1.5);
    // "NEW" tag at the top left.
    c->roundRect(-1, 0, 34, 14, 7);
    c->fill(palette::pinkDark());
    c->text("NEW", 16, 7, Widgets::label(zh, 9, hex(0xffffff)));
    return c;
}

// Leaves a margin of 4 points on all four sides between the canvas edge and the panel. Callers
// still position their contents from the canvas corner, not from the panel corner.
CanvasPtr panelBase(double w, double h, Rgb fill, Rgb border) {
    auto c = std::make_unique<Canvas>(w, h);
    Widgets::panel(*c, 4, 4, w - 8, h - 8, 18, fill, border);
    return c;
}

// Ticket dialog, 280 × 200: question on top, the held tickets at (bw/2 + 12, 97) from the bottom.
CanvasPtr ticketDialog(bool zh) {
    // Canvas y runs downwards while the game's positions are counted from the bottom, so heights
    // are converted by subtracting from 200: the count row at 106 from the bottom lies at y 94.
    auto c = panelBase(280, 200, palette::cream(), palette::ink());
    Widgets::ribbon(*c, 140, 24, 190, 28, hex(0x9b7fe6), pick(zh, "秘密の漁場", "秘密渔场"), zh, 15);
    TextStyle q = Widgets::label(zh, 13.5, palette::text());
    q.maxWidth = 240;
    q.maxHeight = 40;
    c->text(pick(zh, "チケットを1枚使って\n秘密の漁場へ行きますか？", "使用1张票券\n前往秘密渔场吗？"), 140, 62, q);
    // Ticket count row: label right-aligned before the centre, the game writes the number after it.
    double rowY = 200 - 106;
    c->roundRect(40, rowY - 13, 200, 26, 13);
    c->fill(hex(0xffffff));
    c->roundRect(40, rowY - 13, 200, 26, 13);
    c->stroke(hex(0xe0cfb8), 1.2);
    Widgets::iconTicket(*c, 58, rowY, 20, hex(0xffd45c), hex(0xff7fa3));
    TextStyle l = Widgets::label(zh, 11.5, palette::text());
    // Right alignment pins the end of the label at x 144 whatever its language, so its text grows
    // to the left, away from the number. With at most 66 points it starts no further left than x
    // 78, clear of the ticket icon centred at 58.
    l.align = Align::Right;
    l.maxWidth = 66;
    l.maxLines = 1;
    c->text(pick(zh, "所持数", "持有数"), 144, rowY, l);
    TextStyle u = Widgets::label(zh, 11.5, palette::text());
    // The unit ends at x 232, 8 points inside the right end of the white row, and the space
    // between it and the label stays free for the number.
    u.align = Align::Right;
    c->text(pick(zh, "枚", "张"), 232, rowY, u);
    return c;
}

CanvasPtr nextMark() {
    auto c = std::make_unique<Canvas>(16, 12);
    cairo_move_to(c->cr(), 2, 2);
    cairo_line_to(c->cr(), 14, 2);
    cairo_line_to(c->cr(), 8, 10.5);
    cairo_close_path(c->cr());
    // The path is a triangle pointing downwards, filled and then outlined in white so that it
    // stands out on any text box colour.
    c->fillStroke(palette::pink(), hex(0xffffff), 1.4);
    return c;
}

// The heart fills the top 24 points of a taller frame: the room places the frame by its height,
// and the empty bottom keeps the reward counter below clear of the heart's tip.
CanvasPtr heartIcon(bool pinkHeart) {
    auto c = std::make_unique<Canvas>(26, 36);
    c->heart(13, 12.5, 22);
    c->linear(0, 2, 0, 22, pinkHeart ? hex(0xffa8c6) : hex(0x9fdcfa), pinkHeart ? hex(0xff5f8f) : hex(0x3f9fe0));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffffff), 2);
    c->ellipse(8.5, 8, 3, 2);
    c->fill(hex(0xffffff, 0.7));
    return c;
}

// The reward-point pill, 118 × 32: the namako on the left, the caption on top, and below it a
// light field (x 31 … 114, y 13.5 … 30) where the game writes the points.
CanvasPtr namakoPoint(bool zh, const NamakoLook& look) {
    auto c = std::make_unique<Canvas>(118, 32);
    c->roundRect(1, 1, 116, 30, 11);
    c->fillStroke(hex(0xffffff, 0.92), hex(0xc9a27a), 1.4);
    // The figure is painted over the left part of the pill, centred at x 16, while the caption and
    // the light field are both centred at x 72.5. Moving the field means moving the caption with
    // it.
    NamakoArt::draw(*c, look, 16, 17, 24);
    TextStyle s = Widgets::label(zh, 8.5, hex(0x8a5a3a));
    s.maxWidth = 80;
    s.maxLines = 1;
    c->text(pick(zh, "なまこポイント", "海参点数"), 72.5, 7.5, s);
    c->roundRect(31, 13.5, 83, 16.5, 8);
    c->fillStroke(hex(0xfff4e6), hex(0xe6cfb4), 1);
    return c;
}

// Affection panel 300 × 240 (bg01 at love 120, bg02 below). Labels of the game sit at
// (centre + 23, centre + 62) for love, right-aligned at centre − 1 for points (centre + 8) and the
// requirement (centre − 13), y upwards from the panel centre.
CanvasPtr affectionPanel(bool maxLook, bool zh) {
    // The two looks share the ribbon and the love row. They differ in colours, in the height of
    // that row and in what follows: the maximum look ends with a message, the other one with two
    // point rows and a question.
    const double w = 300, h = 240, cx = w / 2, cy = h / 2;
    auto c = panelBase(w, h, maxLook ? hex(0xfff0f5) : palette::cream(), maxLook ? palette::pinkDark() : palette::ink());
    Widgets::ribbon(*c, cx, 24, 200, 28, maxLook ? palette::pinkDark() : palette::pink(),
                    maxLook ? pick(zh, "親密度MAX！", "亲密度MAX！") : pick(zh, "親密度アップ", "提升亲密度"), zh, 15);
    // Turns a height above the panel centre into a canvas y. With cy at 120, up(62) gives 58 and
    // up(-13) gives 133, so the offsets the game uses can be written here unchanged.
    auto up = [&](double dy) { return cy - dy; };
    double loveY = up(maxLook ? 47 : 62);
    c->heart(cx - 92, loveY, 22);
    c->fillStroke(maxLook ? palette::pink() : palette::blue(), hex(0xffffff), 1.5);
    TextStyle l = Widgets::label(zh, 15, palette::text());
    l.align = Align::Right;
    l.maxWidth = 80;
    l.maxLines = 1;
    c->text(pick(zh, "親密度", "亲密度"), cx - 6, loveY, l);
    // The white field runs from cx - 2 to cx + 48, so its middle is cx + 23, exactly where the
    // game centres the love value. The fixed "/120" starts 4 points after it.
    c->roundRect(cx - 2, loveY - 14, 50, 28, 14);
    c->fill(hex(0xffffff));
    TextStyle m = Widgets::label(zh, 11, hex(0x9a8a7a));
    m.align = Align::Left;
    c->text("/120", cx + 52, loveY + 3, m);
    if (maxLook) {
        TextStyle msg = Widgets::label(zh, 13, palette::pinkDark());
        msg.maxWidth = 250;
        msg.maxHeight = 44;
        c->text(pick(zh, "親密度が最大になりました！\nいつもありがとう。", "亲密度已达到最大！\n一直以来谢谢你。"), cx, up(-2), msg);
        for (int i = 0; i < 6; ++i) {
            // The hearts stand at x 30 to 270 in steps of 48 and alternate between y 206 and y
            // 198, which gives the row a slight wave.
            c->heart(30 + i * 48, 206 - (i % 2) * 8, 10);
            c->fill(hex(0xffa8c6, 0.7));
        }
        // The early return keeps the point rows and the present question out of the maximum look.
        return c;
    }
    TextStyle rowLabel = Widgets::label(zh, 10.5, palette::text());
    rowLabel.align = Align::Left;
    rowLabel.maxWidth = 60;
    rowLabel.maxLines = 1;
    const char* rows[2][2] = {{"所持ポイント", "持有点数"}, {"次のLvまで", "距离下一级"}};
    // The rows lie at y 112 and y 133. Their fields are 19 points high, so 2 points stay free
    // between them; a taller field would make them touch.
    const double rowDy[2] = {8, -13};
    for (int i = 0; i < 2; ++i) {
        double y = up(rowDy[i]);
        // The game right-aligns the value at cx − 1.
        c->roundRect(cx - 70, y - 9.5, 88, 19, 9.5);
        c->fill(hex(0xffffff));
        c->text(rows[i][zh ? 1 : 0], 16, y, rowLabel);
        TextStyle unit = Widgets::label(zh, 11, hex(0x9a8a7a));
        unit.align = Align::Left;
        c->text("pt", cx + 4, y, unit);
    }
    TextStyle q = Widgets::label(zh, 12.5, palette::pinkDark());
    q.maxWidth = 260;
    q.maxLines = 1;
    c->text(pick(zh, "ポイントをプレゼントしますか？", "要赠送点数吗？"), cx, up(-36), q);
    return c;
}

CanvasPtr zukanPage(bool zh) {
    const double w = 320, h = 420;
    auto c = panelBase(w, h, hex(0xf2fbff), hex(0x3b8fc4));
    Widgets::ribbon(*c, w / 2, 22, 180, 28, palette::blue(), pick(zh, "なまこ図鑑", "海参图鉴"), zh, 15);
    // Four slot cards (centres from the bottom: 333.5 and 220.5; x 87 and 219).
    for (int i = 0; i < 4; ++i) {
        // The remainder of i picks the column and the quotient picks the row, so slots run left to
        // right, then down. Slot 0 is at (87, 86.5) and slot 3 at (219, 199.5).
        double x = 87 + 132 * (i % 2), y = h - (333.5 - 113 * (i / 2));
        c->roundRect(x - 58, y - 46, 116, 92, 14);
        c->fillStroke(hex(0xffffff), hex(0xbfe0f2), 1.6);
        c->ellipse(x, y + 26, 36, 7);
        c->fill(hex(0xe3f3fb));
    }
    // Page indicator "n / 8": the game writes n at x 144 and 8 at x 160, 168 from the bottom.
    c->text("/", 152, h - 168, Widgets::label(zh, 13, hex(0x525c5f)));
    // Name and description area (labels from (38, 148) down).
    c->roundRect(26, h - 156, 268, 96, 12);
    c->fillStroke(hex(0xffffff), hex(0xbfe0f2), 1.6);
    cairo_move_to(c->cr(), 36, h - 128);
    cairo_line_to(c->cr(), 284, h - 128);
    const double dash[] = {2, 3};
    cairo_set_dash(c->cr(), dash, 2, 0);
    c->stroke(hex(0xbfe0f2), 1.2);
    // The dash pattern belongs to the cairo context and outlives the stroke, so it is cleared to
    // keep later lines on this canvas solid.
    cairo_set_dash(c->cr(), nullptr, 0, 0);
    return c;
}

CanvasPtr noGet(bool zh, const NamakoLook& look) {
    auto c = std::make_unique<Canvas>(96, 72);
    // The figure is drawn into a temporary group instead of onto the canvas. Only its opacity is
    // used afterwards, as a mask for one flat colour, which yields a silhouette with the exact
    // outline of the real picture and none of its details.
    cairo_push_group(c->cr());
    NamakoArt::draw(*c, look, 48, 38, 92);
    cairo_pattern_t* shape = cairo_pop_group(c->cr());
    // The colour has to be set after the group is popped, since popping restores the drawing state
    // saved by the push and would discard a colour set inside it.
    c->setColor(hex(0xc8d6de));
    cairo_mask(c->cr(), shape);
    // cairo_pop_group passes ownership of the pattern to the caller, so it must be released here.
    cairo_pattern_destroy(shape);
    c->text("?", 48, 36, Widgets::outlined(zh, 26, hex(0xffffff), hex(0x9fb3c0), 2));
    return c;
}

CanvasPtr rarity(int stars) {
    auto c = std::make_unique<Canvas>(64, 16);
    double step = 14.5;
    // Centres the row of stars on x 32. One star sits at 32; four start at 32 - 3 × 14.5 / 2 =
    // 10.25 and end at 53.75, which with a radius of 7 still fits the 64 points. A fifth would run
    // over the edges.
    double x0 = 32 - (stars - 1) * step / 2;
    for (int i = 0; i < stars; ++i) {
        c->star(x0 + i * step, 8.5, 7, 3.2, 5);
        c->linear(0, 1, 0, 16, stars == 4 ? hex(0xffb0e0) : hex(0xfff0a0), stars == 4 ? hex(0xff5fa8) : hex(0xf4b42a));
        cairo_fill_preserve(c->cr());
        c->stroke(palette::ink(), 1.1);
    }
    return c;
}

// Two strokes follow the same outline, a wide orange one and a thin pale one on top, so the ring
// looks like a band with a bright core. The inside stays transparent. The canvas is 4 points
// larger in each direction than a slot card of zukanPage.
CanvasPtr selectRing() {
    auto c = std::make_unique<Canvas>(120, 96);
    c->roundRect(3, 3, 114, 90, 15);
    c->stroke(hex(0xffb03a), 4);
    c->roundRect(3, 3, 114, 90, 15);
    c->stroke(hex(0xfff0a0), 1.5);
    return c;
}

CanvasPtr arrow(bool right) {
    auto c = std::make_unique<Canvas>(32, 44);
    cairo_t* cr = c->cr();
    // The sign mirrors the triangle about x 16: pointing right it spans x 7 to 26, pointing left x
    // 25 to 6.
    double dir = right ? 1 : -1;
    cairo_move_to(cr, 16 - dir * 9, 6);
    cairo_line_to(cr, 16 + dir * 10, 22);
    cairo_line_to(cr, 16 - dir * 9, 38);
    cairo_close_path(cr);
    c->linear(0, 6, 0, 38, hex(0xffd08a), hex(0xffa24a));
    cairo_fill_preserve(cr);
    c->stroke(hex(0xffffff), 4.5);
    // The outline is traced a second time because the white stroke has consumed it. The narrow
    // dark line lies on the middle of the 4.5-point white one, so white shows on both sides of it.
    cairo_move_to(cr, 16 - dir * 9, 6);
    cairo_line_to(cr, 16 + dir * 10, 22);
    cairo_line_to(cr, 16 - dir * 9, 38);
    cairo_close_path(cr);
    c->stroke(palette::orangeDark(), 1.6);
    return c;
}

// All measures derive from the size, including the cross and its line width, so the button can be
// made at another size without new numbers. The darker ellipse is set 1 point lower and shows as a
// thin edge under the face.
CanvasPtr closeButton(double size) {
    auto c = std::make_unique<Canvas>(size, size);
    c->ellipse(size / 2, size / 2 + 1, size / 2 - 1, size / 2 - 2);
    c->fill(hex(0xc94a70));
    c->ellipse(size / 2, size / 2, size / 2 - 1.5, size / 2 - 2.5);
    c->linear(0, 0, 0, size, hex(0xffb3c9), hex(0xff6f96));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffffff), 2);
    Widgets::iconCross(*c, size / 2, size / 2 - 0.5, size * 0.34, hex(0xffffff), size * 0.11);
    return c;
}

CanvasPtr titleBar(double w, double h, Rgb color, const std::string& text, bool zh) {
    auto c = std::make_unique<Canvas>(w, h);
    // The corner radius is half of the bar's height, which makes the ends full half circles; at h
    // 56 the bar is 44 high and the radius 22.
    c->roundRect(6, 6, w - 12, h - 12, (h - 12) / 2);
    c->linear(0, 6, 0, h - 6, mix(color, hex(0xffffff), 0.35), color);
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffffff), 3);
    TextStyle s = Widgets::outlined(zh, h * 0.4, hex(0xffffff), mix(color, hex(0x000000), 0.3), 2);
    s.maxWidth = w - 40;
    s.maxLines = 1;
    c->text(text, w / 2, h / 2, s);
    return c;
}

// Voice list title 300 × 64: heading in the upper part, a pill at 40 % height for the rate label.
CanvasPtr voiceTitle(bool zh) {
    auto c = std::make_unique<Canvas>(300, 64);
    c->roundRect(4, 3, 292, 58, 20);
    c->linear(0, 3, 0, 61, hex(0xd8c8ff), hex(0xa98be8));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffffff), 3);
    TextStyle s = Widgets::outlined(zh, 14, hex(0xffffff), hex(0x7a5cc0), 1.8);
    c->text(pick(zh, "ボイスリスト", "语音列表"), 150, 16, s);
    // The pill's centre is 40 % of 64, or 25.6 points, above the bottom. Seen from the top that is
    // y 38.4, and half the pill's height is taken off to get its upper edge at 27.4.
    c->roundRect(30, 64 - 0.4 * 64 - 11, 240, 22, 11);
    c->fill(hex(0xffffff, 0.92));
    return c;
}

// Both states use the same outline and put their mark at (272, 33), a play sign or a question
// mark, so a row keeps its shape when it is unlocked. The rest is left empty for text.
CanvasPtr voiceRow(bool unlocked, bool zh) {
    auto c = std::make_unique<Canvas>(300, 66);
    c->roundRect(3, 3, 294, 60, 14);
    if (unlocked) {
        c->linear(0, 3, 0, 63, hex(0xfffdf8), hex(0xffeef3));
        cairo_fill_preserve(c->cr());
        c->stroke(hex(0xffa8c6), 2);
        Widgets::iconPlay(*c, 272, 33, 26, palette::pink());
    } else {
        c->fillStroke(hex(0xe8e4df, 0.95), hex(0xc2bcb4), 2);
        c->ellipse(272, 33, 12, 12);
        c->fill(hex(0xc9c2b8));
        c->text("?", 272, 33, Widgets::label(zh, 14, hex(0xffffff)));
    }
    return c;
}

CanvasPtr newBadge(bool zh) {
    auto c = std::make_unique<Canvas>(36, 16);
    c->roundRect(1, 1, 34, 14, 7);
    c->fillStroke(hex(0xff5f8f), hex(0xffffff), 1.2);
    c->text("NEW", 18, 8, Widgets::label(zh, 9, hex(0xffffff)));
    return c;
}

CanvasPtr voiceGet(bool zh) {
    auto c = std::make_unique<Canvas>(260, 90);
    for (int i = 0; i < 8; ++i) {
        // Eight stars are spread at steps of 45 degrees on an ellipse with half axes 112 and 34
        // around the centre. They are painted first, so the pill covers the parts that reach under
        // it.
        double a = i * M_PI / 4;
        c->star(130 + 112 * std::cos(a), 45 + 34 * std::sin(a), 7, 2.5, 4);
        c->fill(hex(0xfff3a0));
    }
    c->roundRect(20, 16, 220, 58, 29);
    c->linear(0, 16, 0, 74, hex(0xffc6da), hex(0xff6f9a));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xffffff), 4);
    c->heart(46, 45, 28);
    c->fillStroke(hex(0xffffff), hex(0xff6f9a), 1);
    TextStyle s = Widgets::outlined(zh, 26, hex(0xffffff), hex(0xd0406a), 2.5);
    // The text is centred at x 145 rather than 130 to make room for the heart: at its full 170
    // points it starts at x 60, where the heart of 28 points around x 46 ends.
    s.maxWidth = 170;
    s.maxLines = 1;
    c->text(pick(zh, "ボイスGET!", "获得语音!"), 145, 45, s);
    return c;
}

CanvasPtr skipButton(bool zh) {
    auto c = std::make_unique<Canvas>(56, 24);
    c->roundRect(1, 1, 54, 22, 11);
    c->fillStroke(hex(0x000000, 0.45), hex(0xffffff, 0.9), 1.4);
    TextStyle s = Widgets::label(zh, 10, hex(0xffffff));
    s.maxWidth = 40;
    s.maxLines = 1;
    c->text(pick(zh, "スキップ ▶", "跳过 ▶"), 28, 12, s);
    return c;
}

CanvasPtr lastFin(bool zh) {
    auto c = std::make_unique<Canvas>(280, 180);
    Widgets::panel(*c, 6, 6, 268, 168, 26, hex(0xfffaf3), hex(0xf0a0b8));
    TextStyle big = Widgets::outlined(zh, 40, hex(0xff7fa3), hex(0xffffff), 2);
    c->text(pick(zh, "おしまい", "剧终"), 140, 70, big);
    TextStyle small = Widgets::label(zh, 13, palette::text());
    small.maxWidth = 240;
    c->text(pick(zh, "遊んでくれてありがとう！", "谢谢你的游玩！"), 140, 118, small);
    for (int i = 0; i < 5; ++i) {
        c->heart(60 + i * 40, 148, 12);
        c->fill(hex(0xffb3c9));
    }
    return c;
}

// Makes both the single rows and the double one. Only the height decides whether a divider is
// drawn: at 44 there is none, at 84 a dashed line at y 42 splits the row into two halves.
CanvasPtr settingRow(double h, bool arrowMark) {
    auto c = std::make_unique<Canvas>(290, h);
    c->roundRect(2, 2, 286, h - 4, 14);
    c->linear(0, 0, 0, h, hex(0xffffff), hex(0xfff4e6));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xe0c8a8), 2);
    if (arrowMark) {
        cairo_move_to(c->cr(), 266, h / 2 - 6);
        cairo_line_to(c->cr(), 273, h / 2);
        cairo_line_to(c->cr(), 266, h / 2 + 6);
        c->stroke(hex(0xd0a070), 2.4);
    }
    if (h > 60) {
        cairo_move_to(c->cr(), 14, h / 2);
        cairo_line_to(c->cr(), 276, h / 2);
        const double dash[] = {3, 3};
        cairo_set_dash(c->cr(), dash, 2, 0);
        c->stroke(hex(0xe0c8a8), 1.2);
        cairo_set_dash(c->cr(), nullptr, 0, 0);
    }
    return c;
}

CanvasPtr toggle(bool on, bool zh) {
    auto c = std::make_unique<Canvas>(64, 28);
    c->roundRect(1, 1, 62, 26, 13);
    c->fillStroke(on ? hex(0x7fd9b8) : hex(0xd8d2ca), on ? hex(0x3fae88) : hex(0xa8a098), 1.6);
    // The knob positions 49 and 15 mirror each other about the centre at x 32. The word goes to
    // the side the knob leaves free, centred at 22 for on and 42 for off.
    double knob = on ? 49 : 15;
    c->ellipse(knob, 14, 10.5, 10.5);
    c->fillStroke(hex(0xffffff), on ? hex(0x3fae88) : hex(0xa8a098), 1.4);
    TextStyle s = Widgets::label(zh, 9.5, hex(0xffffff));
    c->text(on ? "ON" : "OFF", on ? 22 : 42, 14, s);
    return c;
}

CanvasPtr soundPanel() {
    return settingRow(84, false);
}

CanvasPtr shopRow(bool zh) {
    auto c = std::make_unique<Canvas>(300, 64);
    c->roundRect(3, 3, 294, 58, 14);
    c->linear(0, 3, 0, 61, hex(0xfffdf6), hex(0xfff0da));
    cairo_fill_preserve(c->cr());
    c->stroke(hex(0xe8c48a), 2);
    Widgets::iconTicket(*c, 30, 32, 34, hex(0xc8b4ff), hex(0xffe066));
    (void)zh;
    return c;
}

CanvasPtr buyButton(bool zh) {
    // 70 points wide: the row label (from x 60) and the button (centred at x 255) share the row.
    auto c = std::make_unique<Canvas>(70, 44);
    double face = Widgets::buttonBody(*c, 0, 0, 70, 44, Widgets::orangeButton());
    // The game writes the price, dark, on a light pill across the upper half (centred 13 points
    // below the top, 58 × 18).
    c->roundRect(6, 4, 58, 18, 9);
    c->fillStroke(hex(0xfffaf2), hex(0xd9803a), 1);
    TextStyle s = Widgets::outlined(zh, 10, hex(0xffffff), hex(0xc96a1e), 1.2);
    // The caption height follows the value returned by buttonBody instead of the full 44 points,
    // so the text stays on the button's face, below the price pill that ends at y 22.
    c->text(pick(zh, "購入する", "购买"), 35, face * 0.76, s);
    return c;
}

// An overlay with the size and outline of shopRow: a black veil at 35 % opacity dims the row but
// leaves it readable, and a tilted stamp lies on top.
CanvasPtr soldOut(bool zh) {
    auto c = std::make_unique<Canvas>(300, 64);
    c->roundRect(3, 3, 294, 58, 14);
    c->fill(hex(0x000000, 0.35));
    cairo_save(c->cr());
    // Moving the origin before rotating makes the stamp turn about its own centre, and the shapes
    // below are given relative to that centre. The angle of -0.12 radians, about 7 degrees, lifts
    // the right end.
    cairo_translate(c->cr(), 170, 32);
    cairo_rotate(c->cr(), -0.12);
    c->roundRect(-70, -17, 140, 34, 8);
    c->fillStroke(hex(0xffffff, 0.9), hex(0xe0405f), 3);
    TextStyle s = Widgets::label(zh, 17, hex(0xe0405f));
    s.maxWidth = 130;
    s.maxLines = 1;
    c->text(pick(zh, "売り切れ", "售完"), 0, 0, s);
    // Ends the shifted and rotated coordinates, so anything drawn after this would again be placed
    // from the canvas corner.
    cairo_restore(c->cr());
    return c;
}

CanvasPtr movieTicket(bool zh) {
    auto c = std::make_unique<Canvas>(64, 52);
    Widgets::buttonBody(*c, 0, 0, 64, 52, Widgets::mintButton());
    // A film frame with a play mark and a small ticket.
    c->roundRect(10, 8, 34, 26, 4);
    c->fillStroke(hex(0x3a3a48), hex(0xffffff), 1.5);
    for (int i = 0; i < 4; ++i) {
        // The loop only collects eight small rectangles in one path, four along the top and four
        // along the bottom of the film frame; the single fill after it paints them together. The
        // last ones end at x 40.5, inside the frame's edge at 44.
        cairo_rectangle(c->cr(), 12.5 + i * 8, 9.5, 4, 2.5);
        cairo_rectangle(c->cr(), 12.5 + i * 8, 30, 4, 2.5);
    }
    c->fill(hex(0xffffff));
    cairo_move_to(c->cr(), 23, 15);
    cairo_line_to(c->cr(), 32, 21);
    cairo_line_to(c->cr(), 23, 27);
    cairo_close_path(c->cr());
    c->fill(hex(0xffe066));
    Widgets::iconTicket(*c, 46, 34, 20, hex(0xffd45c), hex(0xff7fa3));
    (void)zh;
    return c;
}

// The light tag over the video-ticket button on which the game writes its two-line offer.
CanvasPtr movieTicketTag() {
    auto c = std::make_unique<Canvas>(88, 38);
    c->roundRect(1, 1, 86, 36, 12);
    c->fillStroke(hex(0xffffff, 0.94), hex(0x3fae88), 1.6);
    return c;
}

CanvasPtr startButton(bool zh) {
    auto c = Widgets::button(160, 48, Widgets::pinkButton(), pick(zh, "はじめる！", "开始！"), zh, 18);
    return c;
}

}  // namespace

// Frame names and requested canvas sizes are the same for both languages; zh only affects the text
// and its style. A caller can therefore swap one language's sheet for the other without changing
// names or positions. Ownership of the canvases passes to the sheet.
void UiArt::addFrames(SpriteSheet& sheet, bool zh, const NamakoLooks& looks) {
    for (int i = 0; i < 5; ++i) {
        char name[16];
        // The index is written from 1 and with two digits, so tab 0 becomes navi_01_on. The
        // longest name has 11 characters and fits the buffer of 16 with its end mark.
        std::snprintf(name, sizeof name, "navi_%02d_on", i + 1);
        sheet.add(name, naviTab(i, true, zh));
        std::snprintf(name, sizeof name, "navi_%02d_off", i + 1);
        sheet.add(name, naviTab(i, false, zh));
    }
    sheet.add("ryo_btn_zukan_off", roundIconButton(60, Widgets::blueButton(),
                                                   [](Canvas& c) { Widgets::iconBook(c, 30, 22, 24, hex(0x3b8fc4)); },
                                                   pick(zh, "図鑑", "图鉴"), zh));
    sheet.add("ryo_btn_Secret_off",
              roundIconButton(60, Widgets::ButtonLook{hex(0xd8c8ff), hex(0xa07fe8), hex(0x6f50b8), hex(0xffffff), hex(0x6f50b8)},
                              [](Canvas& c) { Widgets::iconTicket(c, 30, 22, 26, hex(0xffe066), hex(0xff7fa3)); },
                              pick(zh, "秘密の漁", "秘密渔场"), zh));
    sheet.add("MovieAdTicket", movieTicket(zh));
    sheet.add("MovieAdTicketTag", movieTicketTag());
    sheet.add("bg_shape_hunt", bannerNewKind(zh));
    sheet.add("ryo_bg01", ticketDialog(zh));
    sheet.add("ryo_btn_go_off", Widgets::button(110, 40, Widgets::pinkButton(), pick(zh, "行く！", "前往！"), zh, 16));
    sheet.add("ryo_btn_cancel_off", Widgets::button(110, 40, Widgets::greyButton(), pick(zh, "やめる", "取消"), zh, 16));
    sheet.add("nextmark100", nextMark());
    sheet.add("BtnLove", roundIconButton(56, Widgets::pinkButton(),
                                         [](Canvas& c) {
                                             c.heart(28, 21, 24);
                                             c.fillStroke(hex(0xffffff), hex(0xff6f96), 1);
                                         },
                                         pick(zh, "親密度", "亲密度"), zh));
    sheet.add("BtnPresent", roundIconButton(56, Widgets::orangeButton(),
                                            [](Canvas& c) { Widgets::iconGift(c, 28, 22, 24, hex(0xffffff), hex(0xff6f96)); },
                                            pick(zh, "プレゼント", "礼物"), zh));
    sheet.add("img_namako_point", namakoPoint(zh, looks.of(0)));
    sheet.add("ikemen_icon_heartblue", heartIcon(false));
    sheet.add("ikemen_icon_heartpnk", heartIcon(true));
    sheet.add("ikemen_bg01", affectionPanel(true, zh));
    sheet.add("ikemen_bg02", affectionPanel(false, zh));
    sheet.add("ikemen_btn_yes_off", Widgets::button(110, 40, Widgets::pinkButton(), pick(zh, "はい", "是"), zh, 16));
    sheet.add("ikemen_btn_no_off", Widgets::button(110, 40, Widgets::greyButton(), pick(zh, "いいえ", "否"), zh, 16));
    sheet.add("ikemen_btn_close_off", Widgets::button(110, 40, Widgets::blueButton(), pick(zh, "とじる", "关闭"), zh, 16));
    sheet.add("zukan_bg_popup", zukanPage(zh));
    sheet.add("zukan_img_noget", noGet(zh, looks.of(0)));
    // The number of stars is also the last digit of the frame name, so the picture for a rarity
    // can be found by its value from 1 to 4.
    for (int s = 1; s <= 4; ++s) sheet.add("zukan_img_Lea" + std::to_string(s), rarity(s));
    sheet.add("zukan_btn_naamko_on", selectRing());
    sheet.add("btn_leftallow", arrow(false));
    sheet.add("btn_rightallow", arrow(true));
    sheet.add("btn_close", closeButton(36));
    sheet.add("zukan_btn_Present_off",
              Widgets::button(150, 34, Widgets::orangeButton(), pick(zh, "プレゼントする", "赠送礼物"), zh, 15));
    sheet.add("voice_tit", voiceTitle(zh));
    sheet.add("voice_bg_novoice", voiceRow(false, zh));
    sheet.add("voice_bg_voice_off", voiceRow(true, zh));
    sheet.add("voice_icon_new", newBadge(zh));
    {
        // This button is assembled by hand because it combines an icon with a caption. The icon is
        // centred at x 20 and the caption, at most 52 points wide around x 57, starts no further
        // left than 31. Both use half of the returned face value, plus 1, as their height so that
        // they line up.
        auto share = std::make_unique<Canvas>(90, 36);
        double face = Widgets::buttonBody(*share, 0, 0, 90, 36, Widgets::blueButton());
        Widgets::iconShare(*share, 20, face / 2 + 1, 18, hex(0xffffff));
        TextStyle s = Widgets::outlined(zh, 13, hex(0xffffff), hex(0x2f78b0), 1.4);
        s.maxWidth = 52;
        s.maxLines = 1;
        share->text(pick(zh, "シェア", "分享"), 57, face / 2 + 1, s);
        // The canvas is a named variable here, so it has to be moved into the sheet explicitly;
        // share is empty afterwards and must not be drawn on.
        sheet.add("ikemen_btn_Twitter_off", std::move(share));
    }
    sheet.add("VoiceGET", voiceGet(zh));
    sheet.add("PyAllSkip100", skipButton(zh));
    sheet.add("img_last_fin", lastFin(zh));
    sheet.add("start_btn_off", startButton(zh));
    sheet.add("setting_tit", titleBar(300, 56, hex(0x4fc79a), pick(zh, "設定", "设置"), zh));
    sheet.add("setting_btn_bg_off", settingRow(44, true));
    sheet.add("setting_ver_bg", settingRow(44, false));
    sheet.add("bg_sound_setting", soundPanel());
    sheet.add("setting_btn_off", toggle(false, zh));
    sheet.add("setting_btn_on", toggle(true, zh));
    sheet.add("btn_arbolt_setting",
              Widgets::button(200, 40, Widgets::mintButton(), pick(zh, "しおさい工房 公式サイト", "潮骚工房 官方网站"), zh, 13));
    sheet.add("shop_tit", titleBar(300, 56, hex(0xffa24a), pick(zh, "ショップ", "商店"), zh));
    sheet.add("shop_bg_ticket", shopRow(zh));
    sheet.add("shop_btn_buy_off", buyButton(zh));
    sheet.add("ShSolldOut", soldOut(zh));
    sheet.add("btn_close_howto", closeButton(36));
    sheet.add("btn_back_howto", Widgets::button(96, 36, Widgets::greyButton(), pick(zh, "◀ もどる", "◀ 返回"), zh, 13));
    sheet.add("btn_next_howto", Widgets::button(96, 36, Widgets::pinkButton(), pick(zh, "つぎへ ▶", "下一页 ▶"), zh, 13));
}
