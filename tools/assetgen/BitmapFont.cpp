/*
 * Turns a set of code points into a text .fnt description and a PNG page holding their glyphs.
 * Each code point is rasterised by FreeType into a fill mask and an outline mask, both cut to the
 * same cell, with metrics measured from one baseline shared across the faces. The cells are then
 * packed into rows, which fixes the page size, and only after that are the masks coloured into a
 * Cairo surface and the positions written out. UTF-8 text becomes such a code point set through a
 * separate small decoder.
 */
#include "BitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

// The lead byte gives the sequence length, and each following byte adds six bits. For example, C3
// A9 has n = 2, starts with 0x03 and ends as (0x03 << 6) | 0x29 = U+00E9.
std::set<char32_t> codepointsOf(const std::string& s) {
    std::set<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the string, moves on by
        // one byte only, so decoding picks up again at the next lead byte.
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        // Control characters such as newlines are dropped, so no glyph is looked up for them.
        if (cp >= 0x20) out.insert(cp);
        i += n;
    }
    return out;
}

namespace {

// One cell of the page. renderGlyph sets the metrics and masks; packing in write sets x and y
// afterwards.
struct Glyph {
    char32_t id = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> fillMask, outlineMask;  // width × height coverage
    int x = 0, y = 0;
};

// Copies 8-bit coverage into a cell whose top left corner is (originLeft, originTop) in FreeType's
// coordinates, where y grows upward from the baseline. With originTop 30 and top 28, bitmap row 0
// lands in mask row 2.
void blit(const FT_Bitmap& bmp, int left, int top, int originLeft, int originTop, int width,
          std::vector<unsigned char>& mask) {
    for (unsigned row = 0; row < bmp.rows; ++row)
        for (unsigned col = 0; col < bmp.width; ++col) {
            int x = static_cast<int>(col) + left - originLeft;
            int y = static_cast<int>(row) + originTop - top;
            // There is no height parameter: the size of the mask bounds the bottom edge.
            if (x < 0 || y < 0 || x >= width || y * width + x >= static_cast<int>(mask.size())) continue;
            unsigned char v = bmp.buffer[row * static_cast<unsigned>(bmp.pitch) + col];
            unsigned char& m = mask[static_cast<size_t>(y * width + x)];
            m = std::max(m, v);
        }
}

// Softens an outline mask with a small box blur, keeping its full strength near the glyph.
void soften(std::vector<unsigned char>& mask, int w, int h) {
    // The blur reads from a copy, because neighbours already written would otherwise feed into
    // later pixels.
    std::vector<unsigned char> src = mask;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    // Neighbours outside the cell count in neither sum nor n, so a corner averages
                    // four pixels and does not darken.
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    sum += src[static_cast<size_t>(yy * w + xx)];
                    ++n;
                }
            // The larger of three quarters of the old value and the mean wins. A lone 255 among
            // zeros becomes 191, not 28, while an empty pixel beside a straight edge of three 255s
            // rises to 85.
            mask[static_cast<size_t>(y * w + x)] =
                static_cast<unsigned char>(std::max<int>(src[static_cast<size_t>(y * w + x)] * 3 / 4, sum / n));
        }
}

// Returns false before touching g, so the caller can try the next face with the same Glyph.
bool renderGlyph(FT_Face face, FT_Stroker stroker, const BitmapFont::Style& style, int base, char32_t cp, Glyph& g) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 is the font's missing-glyph box, which must not pass for a real character.
    if (index == 0) return false;
    // Embedded bitmaps are refused because the stroker needs an outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_Glyph fillGlyph;
    if (FT_Get_Glyph(face->glyph, &fillGlyph) != 0) return false;
    FT_Glyph strokeGlyph = nullptr;
    if (style.outlinePx > 0) {
        FT_Glyph_Copy(fillGlyph, &strokeGlyph);
        // The 0 picks the outer border and the 1 frees the unstroked copy that the result
        // replaces.
        FT_Glyph_StrokeBorder(&strokeGlyph, stroker, 0, 1);
        FT_Glyph_To_Bitmap(&strokeGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    }
    FT_Glyph_To_Bitmap(&fillGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    auto* fillBmp = reinterpret_cast<FT_BitmapGlyph>(fillGlyph);
    auto* strokeBmp = reinterpret_cast<FT_BitmapGlyph>(strokeGlyph);
    int pad = style.outlinePx > 0 ? 1 : 0;
    int left = fillBmp->left, top = fillBmp->top;
    // The box is kept with y upward, so bottom lies below top by the number of rows.
    int right = left + static_cast<int>(fillBmp->bitmap.width), bottom = top - static_cast<int>(fillBmp->bitmap.rows);
    if (strokeBmp) {
        left = std::min(left, strokeBmp->left);
        top = std::max(top, strokeBmp->top);
        right = std::max(right, strokeBmp->left + static_cast<int>(strokeBmp->bitmap.width));
        bottom = std::min(bottom, strokeBmp->top - static_cast<int>(strokeBmp->bitmap.rows));
    }
    // One spare pixel on each side gives the blur in soften room to spread.
    left -= pad;
    top += pad;
    right += pad;
    bottom -= pad;
    g.id = cp;
    g.width = std::max(0, right - left);
    g.height = std::max(0, top - bottom);
    g.xoffset = left;
    // Distance from the top of the line down to the cell: with base 34 and top 28 the cell starts
    // 6 pixels down.
    g.yoffset = base - top;
    // The advance is in 26.6 fixed point, so 1152 >> 6 gives 18 pixels; the outline width is added
    // to it.
    g.xadvance = static_cast<int>(face->glyph->advance.x >> 6) + style.outlinePx;
    g.fillMask.assign(static_cast<size_t>(g.width * g.height), 0);
    g.outlineMask.assign(static_cast<size_t>(g.width * g.height), 0);
    blit(fillBmp->bitmap, fillBmp->left, fillBmp->top, left, top, g.width, g.fillMask);
    if (strokeBmp) {
        blit(strokeBmp->bitmap, strokeBmp->left, strokeBmp->top, left, top, g.width, g.outlineMask);
        soften(g.outlineMask, g.width, g.height);
    }
    FT_Done_Glyph(fillGlyph);
    if (strokeGlyph) FT_Done_Glyph(strokeGlyph);
    return true;
}

}  // namespace

bool BitmapFont::write(const std::string& dir, const Style& style, const std::set<char32_t>& codepoints,
                       const std::set<char32_t>& fallbackCodepoints) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face faces[2] = {nullptr, nullptr};
    // Both faces come from the same collection file and differ only in their index.
    int indices[2] = {style.faceIndex, style.fallbackIndex};
    for (int i = 0; i < 2; ++i) {
        if (FT_New_Face(library, style.fontFile.c_str(), indices[i], &faces[i]) != 0) {
            std::fprintf(stderr, "assetgen: cannot open font %s (face %d)\n", style.fontFile.c_str(), indices[i]);
            // Closing the library also releases a face already opened from it.
            FT_Done_FreeType(library);
            return false;
        }
        FT_Set_Pixel_Sizes(faces[i], 0, static_cast<FT_UInt>(style.pixelSize));
    }
    FT_Face symbolFace = nullptr;
    if (!style.symbolFontFile.empty()) {
        if (FT_New_Face(library, style.symbolFontFile.c_str(), 0, &symbolFace) == 0) {
            FT_Set_Pixel_Sizes(symbolFace, 0, static_cast<FT_UInt>(style.pixelSize));
        } else {
            std::fprintf(stderr, "assetgen: cannot open font %s: %s goes without its symbols\n",
                         style.symbolFontFile.c_str(), style.name.c_str());
            symbolFace = nullptr;
        }
    }
    FT_Stroker stroker;
    FT_Stroker_New(library, &stroker);
    // The stroker's radius is in 1/64 pixel, so a 2 pixel outline is passed as 128.
    FT_Stroker_Set(stroker, style.outlinePx * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Only the primary face sets the line metrics, so glyphs from the other faces sit on the same
    // baseline. FreeType's descender is negative below the baseline, hence the sign change.
    int ascender = static_cast<int>(faces[0]->size->metrics.ascender >> 6);
    int descender = static_cast<int>(-(faces[0]->size->metrics.descender >> 6));
    int base = ascender + style.outlinePx;
    // With ascender 40, descender 10 and a 2 pixel outline, the line is 40 + 10 + 4 + 2 = 56
    // pixels high.
    int lineHeight = ascender + descender + style.outlinePx * 2 + 2;

    std::vector<Glyph> glyphs;
    for (char32_t cp : codepoints) {
        Glyph g;
        FT_Face face = fallbackCodepoints.count(cp) ? faces[1] : faces[0];
        // The chosen face is tried first, then the primary one, then the symbol face if it was
        // opened. A code point found in none of them is logged and left out of the font.
        if (renderGlyph(face, stroker, style, base, cp, g) || renderGlyph(faces[0], stroker, style, base, cp, g) ||
            (symbolFace && renderGlyph(symbolFace, stroker, style, base, cp, g)))
            glyphs.push_back(std::move(g));
        else if (cp != 0x20)
            std::fprintf(stderr, "assetgen: %s has no glyph for U+%04X\n", style.name.c_str(), static_cast<unsigned>(cp));
    }
    // The space has no outline: give it an empty cell with the face's advance.
    FT_Stroker_Done(stroker);
    // The glyphs hold their own copies of the masks and metrics, so FreeType can be closed before
    // packing.
    for (FT_Face f : faces) FT_Done_Face(f);
    if (symbolFace) FT_Done_Face(symbolFace);
    FT_Done_FreeType(library);

    // Shelf packing by height.
    std::vector<Glyph*> order;
    long long area = 0;
    for (Glyph& g : glyphs) {
        // These pointers stay valid only while glyphs neither grows nor is reordered.
        order.push_back(&g);
        area += static_cast<long long>(g.width + 2) * (g.height + 2);
    }
    // Placing tall glyphs first keeps the heights within a shelf close. The stable sort leaves
    // equal heights in code point order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    // The width doubles until a square page would hold the cells with 20 percent to spare. An area
    // of 100000 needs 120000, which 256 × 256 cannot hold, so the page is 512 wide.
    int pageW = 256;
    while (pageW < 2048 && static_cast<long long>(pageW) * pageW < area * 1.2) pageW *= 2;
    int x = 1, y = 1, shelf = 0;
    for (Glyph* g : order) {
        // A glyph that would leave no free pixel at the right edge opens a new shelf below the
        // tallest glyph of the current one.
        if (x + g->width + 1 > pageW) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + 2;
        shelf = std::max(shelf, g->height);
    }
    int pageH = y + shelf + 1;
    // This stops before either output file is created.
    if (pageH > 2048) {
        std::fprintf(stderr, "assetgen: %s needs more than one 2048 px page\n", style.name.c_str());
        return false;
    }

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    cairo_surface_flush(page);
    unsigned char* data = cairo_image_surface_get_data(page);
    int stride = cairo_image_surface_get_stride(page);
    for (const Glyph& g : glyphs)
        for (int yy = 0; yy < g.height; ++yy)
            for (int xx = 0; xx < g.width; ++xx) {
                double f = g.fillMask[static_cast<size_t>(yy * g.width + xx)] / 255.0;
                double o = g.outlineMask[static_cast<size_t>(yy * g.width + xx)] / 255.0 * style.outline.a;
                // Fill over outline, premultiplied.
                double a = f + o * (1 - f);
                double r = style.fill.r * f + style.outline.r * o * (1 - f);
                double gg = style.fill.g * f + style.outline.g * o * (1 - f);
                double b = style.fill.b * f + style.outline.b * o * (1 - f);
                // The stride counts bytes, so the row offset is added before the cast to 32-bit
                // pixels. ARGB32 is a native-endian word with alpha in the top byte.
                auto* px = reinterpret_cast<uint32_t*>(data + (g.y + yy) * stride) + (g.x + xx);
                auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
                *px = (c(a) << 24) | (c(r) << 16) | (c(gg) << 8) | c(b);
            }
    // Cairo must be told that its pixels were changed directly before it uses the surface again.
    cairo_surface_mark_dirty(page);
    std::string png = dir + "/" + style.name + ".png";
    bool ok = cairo_surface_write_to_png(page, png.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);

    std::ofstream fnt(dir + "/" + style.name + ".fnt", std::ios::binary);
    fnt << "info face=\"" << style.name << "\" size=" << style.pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << style.name << ".png\"\n";
    bool hasSpace = std::any_of(glyphs.begin(), glyphs.end(), [](const Glyph& g) { return g.id == 0x20; });
    fnt << "chars count=" << glyphs.size() + (hasSpace ? 0 : 1) << "\n";
    // Without a rendered space, an empty one a third of the pixel size wide is written, 12 for
    // size 36, and the count above includes it.
    if (!hasSpace)
        fnt << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" << style.pixelSize / 3
            << " page=0 chnl=15\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << static_cast<unsigned>(g.id) << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    fnt << "kernings count=0\n";
    if (!ok || !fnt) std::fprintf(stderr, "assetgen: cannot write the font %s\n", style.name.c_str());
    return ok && static_cast<bool>(fnt);
}
