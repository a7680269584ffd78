#pragma once
#include <cairo.h>
#include <string>
#include <vector>

// A colour with components 0…1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha.
Rgb hex(unsigned value, double alpha = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb withAlpha(Rgb c, double alpha);

enum class Align { Left, Center, Right };

// How a text is drawn: font family (a Noto CJK family), size in points, colours, and the box it
// must fit into (the size shrinks until it does).
struct TextStyle {
    std::string family = "Noto Sans CJK JP";
    bool bold = true;
    double size = 14;
    Rgb color = hex(0x525c5f);
    Rgb outline = hex(0xffffff, 0);
    double outlineWidth = 0;
    Align align = Align::Center;
    double maxWidth = 0;   // 0: no limit; otherwise wraps (or shrinks when maxLines is 1)
    double maxHeight = 0;  // 0: no limit
    int maxLines = 0;      // 0: any
    double lineSpacing = 1.0;
};

// An ARGB picture drawn in points (1 point = 2 pixels), origin top left, y down.
class Canvas {
public:
    Canvas(double widthPt, double heightPt);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    double width() const { return width_; }
    double height() const { return height_; }
    int pixelWidth() const;
    int pixelHeight() const;

    void setColor(Rgb c);
    void linear(double x0, double y0, double x1, double y1, Rgb a, Rgb b);
    void radial(double cx, double cy, double r, Rgb inner, Rgb outer);

    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void star(double cx, double cy, double outer, double inner, int points, double rotation = 0);
    void heart(double cx, double cy, double size);

    void fill(Rgb c);
    void fillPreserve(Rgb c);
    void stroke(Rgb c, double width);
    void fillStroke(Rgb fillColor, Rgb line, double width);

    // A soft shadow under the current path shape (drawn first, then the path is kept).
    void shadowRoundRect(double x, double y, double w, double h, double r, double offset, double alpha);

    // Draws a text centred on (x, y) (or starting/ending at x for Left/Right alignment).
    // Returns the size in points actually used.
    double text(const std::string& utf8, double x, double y, const TextStyle& style);
    // Width and height of a text in points at the style's size (no shrinking).
    void measure(const std::string& utf8, const TextStyle& style, double& w, double& h);

    // Paints another canvas with its top left at (x, y), `scale` times its own size in points;
    // its texts count as drawn here too.
    void drawCanvas(const Canvas& source, double x, double y, double scale);
    // A text drawn on the picture and the font family it was drawn in.
    struct DrawnText {
        std::string text, family;
    };
    // Every text drawn on the picture so far, in drawing order (what its language checks read).
    const std::vector<DrawnText>& texts() const { return texts_; }

    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double width_, height_;
    std::vector<DrawnText> texts_;
};
