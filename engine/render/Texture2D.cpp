/*
 * Wraps an SDL surface as a picture and holds one surface at a time, either its own or one lent by
 * a render backend. Both factories hand the private constructor RGBA32 pixels, the layout getPixel
 * relies on. borrowPixels and returnPixels swap the surface and free the one they replace, while
 * the recorded size stays fixed.
 */
#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace eng {

RefPtr<Texture2D> Texture2D::createWithSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
                        !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) && !SDL_HasColorKey(surface);
    // Opacity is worked out before this step, because RGBA32 has an alpha channel and the
    // converted surface would no longer tell. The source is freed even when the conversion fails,
    // since ownership has already passed here.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            log("Texture2D: cannot convert '%s' to RGBA: %s", name.c_str(), SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return RefPtr<Texture2D>(new Texture2D(surface, name, opaque, true));
}

RefPtr<Texture2D> Texture2D::createEmpty(int pixelsWide, int pixelsHigh, const std::string& name) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Texture2D: cannot create a %d x %d picture: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    return RefPtr<Texture2D>(new Texture2D(surface, name, false, false));
}

Texture2D::Texture2D(SDL_Surface* surface, const std::string& name, bool opaque, bool borrowable)
    : _surface(surface),
      _pixelsWide(surface->w),
      _pixelsHigh(surface->h),
      _name(name),
      _opaque(opaque),
      _borrowable(borrowable) {}

Texture2D::~Texture2D() {
    SDL_FreeSurface(_surface);
}

void Texture2D::borrowPixels(SDL_Surface* lent, const void* lender) {
    SDL_FreeSurface(_surface);
    _surface = lent;
    _lender = lender;
}

void Texture2D::returnPixels(const void* lender, SDL_Surface* own) {
    // A surface from anyone but the current lender is freed, and the present pixels stay.
    if (_lender != lender) {
        SDL_FreeSurface(own);
        return;
    }
    if (!own)
        log("Texture2D: no memory to take back the pixels of '%s' (%d x %d), the picture is lost", _name.c_str(),
            _pixelsWide, _pixelsHigh);
    SDL_FreeSurface(_surface);
    _surface = own;
    _lender = nullptr;
}

Size Texture2D::getContentSize() const {
    return getContentSizeInPixels() / Director::getInstance().getContentScaleFactor();
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _pixelsWide || y >= _pixelsHigh) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart, which can be more than width * 4. With a pitch of 16, pixel (2,
    // 1) starts at byte 16 + 2 * 4 = 24.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace eng
