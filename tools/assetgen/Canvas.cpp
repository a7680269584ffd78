/*
 * Draws shapes, gradients and text on a Cairo surface with two pixels per point, so callers work
 * in points throughout. Shape methods only add to the current path; a later fill or stroke paints
 * that path and clears it, while fillPreserve keeps it for another pass. Text is laid out by
 * Pango, shrunk until it fits its box, and painted as a path too. Each drawn string is also
 * recorded with its font family, and drawing one canvas onto another carries those records along.
 */
#include "Canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>

Rgb hex(unsigned value, double alpha) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, alpha};
}

// Alpha is blended like the colour channels, and t is not clamped: 0 gives a, 1 gives b, and
// values outside that range extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb withAlpha(Rgb c, double alpha) {
    c.a = alpha;
    return c;
}

// A 320 × 480 point picture gets a 640 × 960 pixel surface, and the scale set below maps points to
// those pixels.
Canvas::Canvas(double widthPt, double heightPt) : width_(widthPt), height_(heightPt) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(widthPt * 2)),
                                          static_cast<int>(std::lround(heightPt * 2)));
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, 2, 2);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

void Canvas::setColor(Rgb c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

// The gradient becomes the current source, but fill and stroke set a plain colour first and so
// replace it. It has to be painted through the Cairo context directly.
void Canvas::linear(double x0, double y0, double x1, double y1, Rgb a, Rgb b) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr_, p);
    // The context holds its own reference to the pattern, so only the local one is dropped here.
    cairo_pattern_destroy(p);
}

void Canvas::radial(double cx, double cy, double r, Rgb inner, Rgb outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    cairo_pattern_destroy(p);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the arcs overlap: for a 40 × 20 box, 16 is
    // cut to 10.
    r = std::min(r, std::min(w, h) / 2);
    // Starting a sub-path prevents a line from the previous point to the first arc, so several
    // shapes can share one path.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

// A unit circle is drawn under a stretched matrix. The matrix is restored before any stroke, so
// the line keeps an even width, while the path survives the restore. Neither radius may be zero,
// as Cairo cannot invert such a matrix.
void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Since y grows downward, subtracting a quarter turn puts the first outer point at the
        // top. Five points give ten vertices, 36 degrees apart, alternating between the two radii.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr_, x, y);
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::heart(double cx, double cy, double size) {
    double s = size / 2;
    cairo_new_sub_path(cr_);
    cairo_move_to(cr_, cx, cy + s * 0.95);
    cairo_curve_to(cr_, cx - s * 1.6, cy - s * 0.1, cx - s * 0.9, cy - s * 1.25, cx, cy - s * 0.45);
    cairo_curve_to(cr_, cx + s * 0.9, cy - s * 1.25, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.95);
    cairo_close_path(cr_);
}

void Canvas::fill(Rgb c) {
    setColor(c);
    cairo_fill(cr_);
}

void Canvas::fillPreserve(Rgb c) {
    setColor(c);
    cairo_fill_preserve(cr_);
}

void Canvas::stroke(Rgb c, double width) {
    setColor(c);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
}

// The line goes on last, so its inner half covers the edge of the fill.
void Canvas::fillStroke(Rgb fillColor, Rgb line, double width) {
    fillPreserve(fillColor);
    stroke(line, width);
}

// Three stacked layers, grown by 3.6, 2.4 and 1.2 points, fake a blur that is darkest where they
// overlap. With alpha 0.3 each layer has 0.1, and together they reach about 0.27.
void Canvas::shadowRoundRect(double x, double y, double w, double h, double r, double offset, double alpha) {
    for (int i = 3; i >= 1; --i) {
        double g = i * 1.2;
        roundRect(x - g + offset * 0.3, y - g + offset, w + 2 * g, h + 2 * g, r + g);
        fill(hex(0x3a2a20, alpha / 3));
    }
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in the context's units and does not depend on a screen resolution.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    pango_layout_set_alignment(layout, style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                       : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
    // Pango wants the extra gap between lines, not a factor: 1.2 at size 20 adds 4 points.
    pango_layout_set_spacing(layout, static_cast<int>((style.lineSpacing - 1.0) * size * PANGO_SCALE));
    // Text limited to one line is not wrapped, so fits sees its full width and text shrinks it
    // instead.
    if (style.maxWidth > 0 && style.maxLines != 1) {
        pango_layout_set_width(layout, static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

// A limit of zero means no limit. The outline counts on both sides, and half a point of tolerance
// absorbs the rounding of extents to whole units.
bool fits(PangoLayout* layout, const TextStyle& style, double outline) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    if (style.maxWidth > 0 && logical.width + outline * 2 > style.maxWidth + 0.5) return false;
    if (style.maxHeight > 0 && logical.height + outline * 2 > style.maxHeight + 0.5) return false;
    if (style.maxLines > 0 && pango_layout_get_line_count(layout) > style.maxLines) return false;
    return true;
}

}  // namespace

// Measures at the requested size, without the shrinking or outline that text applies, and records
// nothing.
void Canvas::measure(const std::string& utf8, const TextStyle& style, double& w, double& h) {
    PangoLayout* layout = makeLayout(cr_, utf8, style, style.size);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    w = logical.width;
    h = logical.height;
    g_object_unref(layout);
}

// x is the left edge, centre or right edge depending on the alignment, and y is the vertical
// centre. Returns the size actually used, which can be smaller than requested.
double Canvas::text(const std::string& utf8, double x, double y, const TextStyle& style) {
    texts_.push_back({utf8, style.family});
    // Pango measures in user units; the context is scaled by 2, so "pixel" extents are points.
    double size = style.size;
    PangoLayout* layout = makeLayout(cr_, utf8, style, size);
    // Each round takes off 5 percent, so 20 becomes 19 and then 18.05, until the text fits or the
    // size is no more than 4. Text that still does not fit is logged and drawn anyway.
    while (!fits(layout, style, style.outlineWidth) && size > 4) {
        g_object_unref(layout);
        size *= 0.95;
        layout = makeLayout(cr_, utf8, style, size);
    }
    if (!fits(layout, style, style.outlineWidth))
        std::fprintf(stderr, "assetgen: text does not fit its box: %s\n", utf8.c_str());
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double boxW = logical.width;
    double left = style.align == Align::Left ? x : style.align == Align::Right ? x - boxW : x - boxW / 2;
    double top = y - logical.height / 2.0;
    cairo_save(cr_);
    // Aligned lines in a wrapped layout may start away from its origin, so the logical offset is
    // subtracted to put the visible block at left and top.
    cairo_move_to(cr_, left - logical.x, top - logical.y);
    pango_cairo_layout_path(cr_, layout);
    // Round joins give the Noto strokes a softer, rounded look.
    if (style.outlineWidth > 0) {
        setColor(style.outline);
        // A stroke is centred on the contour, so double the width leaves outlineWidth outside; the
        // fill then covers the inner half.
        cairo_set_line_width(cr_, style.outlineWidth * 2);
        cairo_stroke_preserve(cr_);
    }
    setColor(style.color);
    cairo_fill_preserve(cr_);
    // A thin stroke in the text colour thickens the letters: at size 20 it is 0.7 wide, adding
    // 0.35 on each side.
    cairo_set_line_width(cr_, size * 0.035);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    g_object_unref(layout);
    return size;
}

void Canvas::drawCanvas(const Canvas& source, double x, double y, double scale) {
    texts_.insert(texts_.end(), source.texts_.begin(), source.texts_.end());
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // The source has two pixels per point and this context scales by 2, so the 0.5 makes scale 1 a
    // pixel-for-pixel copy.
    cairo_scale(cr_, scale * 0.5, scale * 0.5);
    cairo_set_source_surface(cr_, source.surface(), 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}
