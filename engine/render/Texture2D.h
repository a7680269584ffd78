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
    // surface is null or cannot be converted.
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

    SDL_Surface* getSurface() const { return _surface; }
    // Pixel of the picture, origin top left; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // Bumped whenever the pixels change, so that backends upload them again.
    unsigned getVersion() const { return _version; }
    void markPixelsChanged() { ++_version; }

private:
    Texture2D(SDL_Surface* surface, const std::string& name);

    SDL_Surface* _surface;
    int _pixelsWide;
    int _pixelsHigh;
    std::string _name;
    unsigned _version = 0;
};

}  // namespace eng
