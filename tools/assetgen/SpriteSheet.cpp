/*
 * Collects named pictures, lays them out on one texture and writes that texture together with its
 * coordinates. Pictures arrive through add, which takes ownership of them. write then calls pack,
 * which stores a position in each frame, and uses those positions both to paint the sheet and to
 * fill the plist. Frames have to be added before write, and no picture may be null, because
 * packing dereferences each one.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "PlistWriter.h"

namespace {
constexpr int kPadding = 2;
constexpr int kMaxSize = 2048;
}  // namespace

void SpriteSheet::add(const std::string& name, std::unique_ptr<Canvas> picture) {
    frames_.push_back(Frame{name, std::move(picture)});
}

bool SpriteSheet::pack(int& width, int& height) {
    std::vector<Frame*> order;
    long long area = 0;
    int widest = 0;
    for (Frame& f : frames_) {
        order.push_back(&f);
        area += static_cast<long long>(f.picture->pixelWidth() + kPadding) * (f.picture->pixelHeight() + kPadding);
        widest = std::max(widest, f.picture->pixelWidth() + kPadding);
    }
    // Tallest first wastes less space, since a shelf is as high as its tallest frame. The stable
    // sort keeps frames of equal height in insertion order.
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        return a->picture->pixelHeight() > b->picture->pixelHeight();
    });
    // The width doubles until its square covers the padded area plus 15 % for gaps. An area of
    // 100000 needs 115000, so 256 (65536) is too small and 512 (262144) is taken.
    width = 256;
    while (width < kMaxSize && (static_cast<long long>(width) * width < area * 1.15 || width < widest)) width *= 2;
    int x = 0, y = 0, shelf = 0;
    for (Frame* f : order) {
        int w = f->picture->pixelWidth() + kPadding, h = f->picture->pixelHeight() + kPadding;
        // A frame that would cross the right edge opens a new shelf, which starts below the
        // tallest frame of the current one.
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += w;
        shelf = std::max(shelf, h);
    }
    height = y + shelf;
    return width <= kMaxSize && height <= kMaxSize;
}

bool SpriteSheet::write(const std::string& dir, const std::string& base) {
    int width = 0, height = 0;
    if (!pack(width, height)) {
        std::fprintf(stderr, "assetgen: %s does not fit a %d px texture\n", base.c_str(), kMaxSize);
        return false;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    PlistWriter plist;
    plist.beginDict();
    plist.key("frames");
    plist.beginDict();
    std::vector<const Frame*> byName;
    for (const Frame& f : frames_) byName.push_back(&f);
    // Plist entries are ordered by name, whatever the packing order; sorting pointers leaves
    // frames_ as it is.
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    for (const Frame* f : byName) {
        int w = f->picture->pixelWidth(), h = f->picture->pixelHeight();
        cairo_set_source_surface(cr, f->picture->surface(), f->x, f->y);
        cairo_paint(cr);
        std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
        plist.key(f->name);
        plist.beginDict();
        plist.keyString("frame", "{{" + std::to_string(f->x) + "," + std::to_string(f->y) + "}," + size + "}");
        plist.keyString("offset", "{0,0}");
        plist.keyBool("rotated", false);
        plist.keyString("sourceColorRect", "{{0,0}," + size + "}");
        plist.keyString("sourceSize", size);
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata");
    plist.beginDict();
    plist.keyInteger("format", 2);
    plist.keyString("realTextureFileName", base + ".png");
    plist.keyString("size", "{" + std::to_string(width) + "," + std::to_string(height) + "}");
    plist.keyString("textureFileName", base + ".png");
    plist.endDict();
    plist.endDict();
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    std::string png = dir + "/" + base + ".png";
    bool ok = cairo_surface_write_to_png(sheet, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    // The plist is written even if the PNG failed, and the result combines both outcomes.
    std::ofstream out(dir + "/" + base + ".plist", std::ios::binary);
    out << plist.finish();
    if (!ok || !out) std::fprintf(stderr, "assetgen: cannot write the sheet %s\n", base.c_str());
    return ok && static_cast<bool>(out);
}
