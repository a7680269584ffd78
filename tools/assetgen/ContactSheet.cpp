/*
 * Loads the PNG files of a pack folder, lists what they hold as items, and draws the items as
 * labelled thumbnails on one large picture, which is then cut into pages as well. A picture with a
 * readable frame plist gives one item per frame; otherwise the whole picture is one item. Two
 * screen mock-ups and a few faces with eyes and mouths on are painted from the same surfaces,
 * saved on their own and appended as further items. Items borrow their surfaces, so write()
 * releases these at its end, after the sheet and its pages are done.
 */
#include "ContactSheet.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "Canvas.h"

namespace fs = std::filesystem;

namespace {

struct Item {
    std::string label;
    cairo_surface_t* surface;  // borrowed
    int x, y, w, h;            // source rectangle in pixels
};

struct Rect {
    int x, y, w, h;
};

// Frames of a format-2 sheet plist: name → pixel rectangle.
std::map<std::string, Rect> readFrames(const std::string& plist) {
    // An empty map stands for an unreadable plist as well as for one without frames; write()
    // relies on that to treat the picture as a standalone one.
    std::map<std::string, Rect> frames;
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return frames;
    pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) != "frames") continue;
        pugi::xml_node dict = k.next_sibling("dict");
        for (pugi::xml_node name = dict.child("key"); name; name = name.next_sibling("key")) {
            pugi::xml_node f = name.next_sibling("dict");
            for (pugi::xml_node fk = f.child("key"); fk; fk = fk.next_sibling("key"))
                if (std::string(fk.text().get()) == "frame") {
                    // Zeroed first, so numbers that sscanf cannot match stay 0. "{{2,4},{60,30}}"
                    // gives x 2, y 4, w 60, h 30.
                    Rect r{};
                    std::sscanf(fk.next_sibling("string").text().get(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
                    frames[name.text().get()] = r;
                }
        }
    }
    return frames;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    // Squares of 8 pixels in two light greys make the transparent parts of a picture visible. The
    // min() cuts the last column and row to the area: a width of 20 gives squares of 8, 8 and 4.
    for (int j = 0; j * 8 < h; ++j)
        for (int i = 0; i * 8 < w; ++i) {
            cairo_rectangle(cr, x + i * 8, y + j * 8, std::min(8.0, w - i * 8), std::min(8.0, h - j * 8));
            double v = ((i + j) % 2) ? 0.85 : 0.95;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
}

// Paints a face picture with its eye and mouth frames centred at the placement points.
cairo_surface_t* composite(cairo_surface_t* face, cairo_surface_t* chars, const Rect& eye, const Rect& mouth,
                           double eyeX, double eyeY, double mouthX, double mouthY) {
    int w = cairo_image_surface_get_width(face), h = cairo_image_surface_get_height(face);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 0.97, 0.93);
    cairo_paint(cr);
    cairo_set_source_surface(cr, face, 0, 0);
    cairo_paint(cr);
    auto put = [&](const Rect& r, double px, double py) {
        // Placement points are in points from the bottom left; pixels are twice that, y down.
        double cx = px * 2, cy = h - py * 2;
        // In a picture 960 pixels high the point (159.5, 404.5) becomes cx = 319 and cy = 960 −
        // 809 = 151.
        cairo_save(cr);
        // The clip keeps neighbouring frames of the sheet out, and the restore lifts it before the
        // next part is put on. The source offset moves pixel (r.x, r.y) of the sheet to the top
        // left of the clip.
        cairo_rectangle(cr, cx - r.w / 2.0, cy - r.h / 2.0, r.w, r.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, chars, cx - r.w / 2.0 - r.x, cy - r.h / 2.0 - r.y);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    put(eye, eyeX, eyeY);
    put(mouth, mouthX, mouthY);
    cairo_destroy(cr);
    return out;
}

// Draws pack pictures and frames the way two screens lay them out (points, y up from the bottom
// of the 320 × 480 window), to check their sizes against each other.
class ScreenMock {
public:
    ScreenMock(std::map<std::string, cairo_surface_t*>& surfaces, std::map<std::string, std::map<std::string, Rect>>& frames)
        : surfaces_(surfaces), frames_(frames) {
        out_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cr_ = cairo_create(out_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    // Releases the context but not out_, which belongs to whoever calls take().
    ~ScreenMock() { cairo_destroy(cr_); }
    cairo_surface_t* take() { return out_; }

    // A standalone picture with its anchor at (x, y).
    void picture(const std::string& file, double x, double y, double ax, double ay, double scale = 1) {
        if (!surfaces_.count(file)) return;
        cairo_surface_t* s = surfaces_[file];
        Rect r{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
        paint(s, r, x, y, ax, ay, scale);
    }
    // A sheet frame centred at (x, y).
    void frame(const std::string& sheet, const std::string& name, double x, double y, double scale = 1) {
        if (!surfaces_.count(sheet + ".png") || !frames_[sheet].count(name)) return;
        paint(surfaces_[sheet + ".png"], frames_[sheet][name], x, y, 0.5, 0.5, scale);
    }
    // Half the pixel size, thus points. An unknown name is entered by operator[] as a zero
    // rectangle and measures 0, so positions derived from it can still be computed.
    double frameWidth(const std::string& sheet, const std::string& name) { return frames_[sheet][name].w / 2.0; }
    double frameHeight(const std::string& sheet, const std::string& name) { return frames_[sheet][name].h / 2.0; }

private:
    void paint(cairo_surface_t* s, const Rect& r, double x, double y, double ax, double ay, double scale) {
        double w = r.w * scale, h = r.h * scale;
        // Positions are doubled from points to pixels, and y is flipped against the height of 960.
        // ay counts from the bottom edge, so ay = 1 hangs the picture from y: at y = 480 the top
        // is 960 − 960 − 0 = 0. With ay = 0.5, y = 50 and h = 100 it is 960 − 100 − 50 = 810.
        double left = x * 2 - w * ax, top = 960 - y * 2 - h * (1 - ay);
        cairo_save(cr_);
        // The clip is set before the scaling because w and h already contain the scale; the source
        // offset comes after it because r is in unscaled sheet pixels.
        cairo_rectangle(cr_, left, top, w, h);
        cairo_clip(cr_);
        cairo_translate(cr_, left, top);
        cairo_scale(cr_, scale, scale);
        cairo_set_source_surface(cr_, s, -r.x, -r.y);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    std::map<std::string, cairo_surface_t*>& surfaces_;
    std::map<std::string, std::map<std::string, Rect>>& frames_;
    cairo_surface_t* out_;
    cairo_t* cr_;
};

// selected counts from 0 while the frame names count from 1. The five buttons are spaced by the
// width of navi_01_on and centred on x = 160: with w = 64 the centres are 32, 96, 160, 224 and
// 288. Adding h / 2 puts their lower edge at y = 50.
void naviBar(ScreenMock& m, int selected) {
    double w = m.frameWidth("UI_UISheet", "navi_01_on"), h = m.frameHeight("UI_UISheet", "navi_01_on");
    for (int i = 0; i < 5; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "navi_%02d_%s", i + 1, i == selected ? "on" : "off");
        m.frame("UI_UISheet", name, 160 - 2 * w + i * w, 50 + h / 2);
    }
}

cairo_surface_t* homeMock(std::map<std::string, cairo_surface_t*>& surfaces,
                          std::map<std::string, std::map<std::string, Rect>>& frames) {
    ScreenMock m(surfaces, frames);
    m.picture("GameBack200.png", 160, 480, 0.5, 1);
    m.picture("C_001_000_001.png", 160, 480, 0.5, 1);
    // Face coordinates are from the picture's bottom left, which sits at (0, 0) here.
    m.frame("Char_CharSheet", "C_001_001_002", 159.5, 404.5);
    m.frame("Char_CharSheet", "C_001_002_004", 155.5, 365.5);
    double navH = m.frameHeight("UI_UISheet", "navi_01_on");
    // The count() test is needed because operator[] would add a null surface for a missing
    // picture, and picture() would then take it as present.
    double boxH = surfaces.count("HmSerifuBox100.png") ? cairo_image_surface_get_height(surfaces["HmSerifuBox100.png"]) / 2.0 : 0;
    // boxY is the centre of the box, so its lower edge is 0.63 − 0.5 = 0.13 of the box height
    // above the navigation buttons.
    double boxY = 50 + boxH * 0.63 + navH;
    m.picture("HmSerifuBox100.png", 160, boxY, 0.5, 0.5);
    double bh = m.frameHeight("UI_UISheet", "BtnPresent");
    double by = boxY + boxH * 0.6 + bh * 0.5;
    m.frame("UI_UISheet", "BtnPresent", 320 * 0.66, by);
    m.frame("UI_UISheet", "BtnLove", 320 - m.frameWidth("UI_UISheet", "BtnLove") * 0.75, by);
    double iconW = m.frameWidth("UI_UISheet", "ikemen_icon_heartblue"), iconH = m.frameHeight("UI_UISheet", "ikemen_icon_heartblue");
    m.frame("UI_UISheet", "ikemen_icon_heartblue", iconW * 0.7, 480 - iconH);
    m.frame("UI_UISheet", "img_namako_point", 15 + m.frameWidth("UI_UISheet", "img_namako_point") / 2, 480 - iconH + 15 - iconH * 2.5);
    naviBar(m, 0);
    return m.take();
}

cairo_surface_t* huntMock(std::map<std::string, cairo_surface_t*>& surfaces,
                          std::map<std::string, std::map<std::string, Rect>>& frames) {
    ScreenMock m(surfaces, frames);
    m.picture("GameBack300.png", 160, 0, 0.5, 0);
    double navH = m.frameHeight("UI_UISheet", "navi_02_on");
    double bucketY = 50 + navH / 2 + navH * 1.2;
    // baketu101 is drawn before the stones and the Nk1 frames and baketu100 after them at the same
    // point, so whatever overlaps there lies between the two.
    m.frame("Namako_NamakoSheet", "baketu101", 160, bucketY, 0.5);
    const double stones[][2] = {{70, 330}, {220, 380}, {250, 260}, {110, 230}};
    for (int i = 0; i < 4; ++i) m.frame("Namako_NamakoSheet", "stone" + std::to_string(i + 1), stones[i][0], stones[i][1], 0.6);
    for (int k = 0; k < 12; ++k) {
        char name[16];
        // Steps of 5 modulo 32 give twelve different numbers: 00, 05, 10 … 30, then 03, 08, 13, 18
        // and 23.
        std::snprintf(name, sizeof name, "Nk1%02d", k * 5 % 32);
        // Four columns 80 points apart and three rows 50 apart, with the odd columns 12 points
        // lower: k = 5 lands at (120, 338).
        m.frame("Namako_NamakoSheet", name, 40 + (k % 4) * 80, 300 + (k / 4) * 50 - (k % 2) * 12, 0.5);
    }
    m.frame("Namako_NamakoSheet", "baketu100", 160, bucketY, 0.5);
    double zw = m.frameWidth("UI_UISheet", "ryo_btn_zukan_off"), zh = m.frameHeight("UI_UISheet", "ryo_btn_zukan_off");
    double zx = 320 - zw * 0.6, zy = 480 - zh * 0.6;
    m.frame("UI_UISheet", "ryo_btn_zukan_off", zx, zy);
    double tw = m.frameWidth("UI_UISheet", "ryo_btn_Secret_off");
    m.frame("UI_UISheet", "ryo_btn_Secret_off", zx - zw - tw * 0.1, zy);
    double bw = m.frameWidth("UI_UISheet", "bg_shape_hunt"), bhh = m.frameHeight("UI_UISheet", "bg_shape_hunt");
    m.frame("UI_UISheet", "bg_shape_hunt", 4 + bw / 2, 480 - bhh * 0.6);
    m.frame("Namako_NamakoSheet", "Nk128", 4 + 31, 480 - bhh * 0.6, 0.56);
    m.frame("UI_UISheet", "zukan_img_Lea4", 4 + 114, 480 - bhh * 0.6 - bhh * 0.5 + 42.5);
    naviBar(m, 1);
    return m.take();
}

}  // namespace

bool ContactSheet::write(const std::string& packDir, const std::string& outFile) {
    std::vector<std::string> pngs;
    // Throws when packDir cannot be opened. The iteration order is unspecified, so the names are
    // sorted to keep the cells in the same order from run to run.
    for (const auto& e : fs::directory_iterator(packDir))
        if (e.path().extension() == ".png") pngs.push_back(e.path().filename().string());
    std::sort(pngs.begin(), pngs.end());
    std::map<std::string, cairo_surface_t*> surfaces;
    std::vector<Item> items;
    for (const std::string& name : pngs) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((packDir + "/" + name).c_str());
        // cairo reports a failure through the status of the returned surface and not with a null
        // pointer, and that surface has to be destroyed too. The file is then left out of the
        // sheet.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "assetgen: cannot read %s for the contact sheet\n", name.c_str());
            cairo_surface_destroy(s);
            continue;
        }
        surfaces[name] = s;
        std::string base = name.substr(0, name.size() - 4);
        std::map<std::string, Rect> frames = readFrames(packDir + "/" + base + ".plist");
        if (!frames.empty()) {
            for (const auto& [frame, r] : frames) items.push_back({base + ":" + frame, s, r.x, r.y, r.w, r.h});
        } else {
            items.push_back({name, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
        }
    }
    // Faces with eyes and mouths on, to check the placement.
    std::vector<cairo_surface_t*> composites;
    std::map<std::string, Rect> chars = readFrames(packDir + "/Char_CharSheet.plist");
    struct Placement {
        const char* face;
        const char* eye;
        const char* mouth;
        double ex, ey, mx, my;
        const char* out;
    };
    // These points must agree with standing() in IkemenArt.cpp, which sets the brows, nose and jaw
    // around the same eye and mouth lines: 480 − 404.5 = 75.5 from the top.
    const Placement placements[] = {
        {"C_001_000_001.png", "C_001_001_002", "C_001_002_004", 159.5, 404.5, 155.5, 365.5, "_face1.png"},
        {"C_004_000_002.png", "C_002_001_002", "C_002_002_003", 159.5, 404.5, 155.5, 365.5, "_face4.png"},
        {"C_006_000_003.png", "C_004_001_004", "C_004_002_001", 163.5, 405.5, 162.5, 363.5, "_face6.png"},
    };
    // Cuts four characters, expected to be the extension: pack.png gives pack, from which
    // pack_home.png, pack_face1.png and pack_page01.png are built.
    std::string stem = outFile.size() > 4 ? outFile.substr(0, outFile.size() - 4) : outFile;
    std::map<std::string, std::map<std::string, Rect>> sheetFrames;
    for (const char* sheet : {"UI_UISheet", "Namako_NamakoSheet", "Char_CharSheet"})
        sheetFrames[sheet] = readFrames(packDir + "/" + sheet + ".plist");
    for (auto [label, mock] : {std::pair{"mock home", homeMock(surfaces, sheetFrames)},
                               std::pair{"mock hunt", huntMock(surfaces, sheetFrames)}}) {
        // substr(5) drops "mock ". A failed write here, or of a composed face below, does not
        // change the return value, which covers the sheet and its pages.
        cairo_surface_write_to_png(mock, (stem + "_" + std::string(label).substr(5) + ".png").c_str());
        composites.push_back(mock);
        items.push_back({label, mock, 0, 0, 640, 960});
    }
    for (const Placement& p : placements) {
        if (!surfaces.count(p.face) || !surfaces.count("Char_CharSheet.png") || !chars.count(p.eye) ||
            !chars.count(p.mouth))
            continue;
        cairo_surface_t* s = composite(surfaces[p.face], surfaces["Char_CharSheet.png"], chars[p.eye], chars[p.mouth],
                                       p.ex, p.ey, p.mx, p.my);
        cairo_surface_write_to_png(s, (stem + p.out).c_str());
        composites.push_back(s);
        items.push_back({std::string("placed ") + p.face, s, 0, 0, cairo_image_surface_get_width(s),
                         cairo_image_surface_get_height(s)});
    }

    const int cell = 150, thumb = 136, labelH = 26, columns = 14;
    // Rounds up: 30 items give (30 + 13) / 14 = 3 rows. The two mocks are in the list even for an
    // empty pack, so there is at least one row.
    int rows = static_cast<int>((items.size() + columns - 1) / columns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + labelH));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        double x0 = (i % columns) * cell + (cell - thumb) / 2.0, y0 = (i / columns) * (cell + labelH) + 4.0;
        // Shrinks to fit the 136 pixel square and does not enlarge: a 640 × 960 mock gets min(1,
        // 0.2125, 0.1417) = 0.1417 and ends up about 91 × 136.
        double scale = std::min(1.0, std::min(static_cast<double>(thumb) / it.w, static_cast<double>(thumb) / it.h));
        double w = it.w * scale, h = it.h * scale;
        double x = x0 + (thumb - w) / 2, y = y0 + (thumb - h) / 2;
        checker(cr, x, y, w, h);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, it.surface, -it.x, -it.y);
        // The filter belongs to the source pattern, so it has to be set again after a new source
        // surface.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        std::string label = it.label;
        // Frame labels are split at the colon: "UI_UISheet:BtnLove" puts BtnLove on the first line
        // and the sheet name in grey below it.
        size_t colon = label.find(':');
        std::string line1 = colon == std::string::npos ? label : label.substr(colon + 1);
        std::string line2 = colon == std::string::npos ? "" : label.substr(0, colon);
        cairo_move_to(cr, (i % columns) * cell + 4.0, y0 + thumb + 12);
        cairo_show_text(cr, line1.c_str());
        if (!line2.empty()) {
            cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
            cairo_move_to(cr, (i % columns) * cell + 4.0, y0 + thumb + 23);
            cairo_show_text(cr, line2.c_str());
        }
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, outFile.c_str()) == CAIRO_STATUS_SUCCESS;
    // The same sheet cut into pages of a few rows, readable at full size.
    const int rowsPerPage = 5;
    for (int page = 0; page * rowsPerPage < rows; ++page) {
        // 12 rows make pages of 5, 5 and 2 rows, the last one 2 × 176 = 352 pixels high.
        int height = std::min(rowsPerPage, rows - page * rowsPerPage) * (cell + labelH);
        cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, height);
        cairo_t* pc = cairo_create(part);
        cairo_set_source_surface(pc, sheet, 0, -page * rowsPerPage * (cell + labelH));
        cairo_paint(pc);
        cairo_destroy(pc);
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "_page%02d.png", page + 1);
        // The write stands to the left of && so that it still runs for the remaining pages after
        // an earlier failure.
        ok = cairo_surface_write_to_png(part, (stem + suffix).c_str()) == CAIRO_STATUS_SUCCESS && ok;
        cairo_surface_destroy(part);
    }
    cairo_surface_destroy(sheet);
    // The items point into both lists, so these are released after the last drawing. Mocks and
    // composed faces are in composites alone, so no surface is destroyed twice.
    for (auto& [name, s] : surfaces) cairo_surface_destroy(s);
    for (cairo_surface_t* s : composites) cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", outFile.c_str());
    return ok;
}
