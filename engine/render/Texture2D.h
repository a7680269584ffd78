#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

struct SDL_Surface;

namespace eng {

// A picture in memory: RGBA pixels (SDL_PIXELFORMAT_RGBA32, straight alpha) in an SDL_Surface.
// Sizes in points are the pixel sizes divided by the director's content scale factor.
// Render backends upload the pixels lazily and upload again when the version changes.
class Texture2D : public Object {
public:
    // Takes ownership of the surface, converting it to RGBA32 when needed. nullptr when the
    // surface is null or cannot be converted. A surface of a format without alpha (and without
    // a colour key or palette) makes an opaque texture.
    static RefPtr<Texture2D> createWithSurface(SDL_Surface* surface, const std::string& name);
    // A transparent picture of the given pixel size.
    static RefPtr<Texture2D> createEmpty(int pixelsWide, int pixelsHigh, const std::string& name);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    Size getContentSize() const;

    // The name it was loaded under (the picture's file name), or a descriptive name.
    const std::string& getName() const { return _name; }

    // The pixels, own or borrowed; null only when they were lost (see returnPixels).
    SDL_Surface* getSurface() const { return _surface; }
    // Pixel of the picture, origin top left; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // Every pixel has alpha 255: backends may draw it without blending.
    bool isOpaque() const { return _opaque; }

    // One copy of the pixels in memory: a backend that keeps its own copy of a picture (SDL's
    // software renderer) lends it to the texture, which frees its own and reads and writes
    // through the lent one from then on. Before the lender lets its copy go it takes it back,
    // and the texture holds a copy of its own again. Textures made empty (drawing targets) always
    // keep their own.
    bool canBorrowPixels() const { return _borrowable && !_lender; }
    // Takes the surface (a view of the lender's pixels, in RGBA32 of the same size).
    void borrowPixels(SDL_Surface* lent, const void* lender);
    // The lender hands back the pixels in a surface of the texture's own (RGBA32, the same
    // size). Null: there was no memory for them and the picture is lost (logged); the surface is
    // then null and every pixel transparent.
    void returnPixels(const void* lender, SDL_Surface* own);
    bool isBorrowingFrom(const void* lender) const { return _lender == lender; }

    // Bumped whenever the pixels change, so that backends upload them again.
    unsigned getVersion() const { return _version; }
    void markPixelsChanged() { ++_version; }

private:
    Texture2D(SDL_Surface* surface, const std::string& name, bool opaque, bool borrowable);

    SDL_Surface* _surface;
    int _pixelsWide;
    int _pixelsHigh;
    std::string _name;
    bool _opaque;
    bool _borrowable;
    const void* _lender = nullptr;
    unsigned _version = 0;
};

}  // namespace eng
