// Every picture of the pack that fills the design area (backgrounds, the title, the splash, the
// ikemen's faces), drawn full-screen into a headless screenshot, is the picture itself: SDL's
// own copy of it over the black of the cleared screen, pixel for pixel.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace {

using namespace eng;

constexpr int kWidth = 640, kHeight = 960;  // 320 × 480 points at content scale 2

std::vector<std::string> fullScreenPictures(const std::string& pack) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pack)) {
        if (entry.path().extension() != ".png") continue;
        SDL_Surface* picture = IMG_Load(entry.path().c_str());
        if (picture && picture->w == kWidth && picture->h == kHeight) names.push_back(entry.path().filename());
        SDL_FreeSurface(picture);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The picture as SDL blits it (with its alpha) onto opaque black.
SDL_Surface* overBlack(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(picture, nullptr, out, nullptr);
    SDL_FreeSurface(picture);
    return out;
}

TEST(PackFullScreenPictures, HeadlessScreenshotOfEachIsThePicture) {
    const char* pack = std::getenv("NAMAKO_RESOURCES");
    ASSERT_NE(pack, nullptr);
    std::vector<std::string> pictures = fullScreenPictures(pack);
    // The title, the splash and the fishing grounds' backgrounds at least.
    for (const char* name : {"Title_4.png", "Splash.png", "GameBack300.png"})
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), name), pictures.end()) << name;

    HeadlessHarness harness;
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        RefPtr<Sprite> sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(160, 240);
        RefPtr<RenderTexture> target = RenderTexture::create();
        target->beginWithClear({0, 0, 0, 255});
        target->visit(sprite);
        target->end();

        SDL_Surface* expected = overBlack(std::string(pack) + "/" + name);
        size_t differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto* e = static_cast<const uint8_t*>(expected->pixels) + y * expected->pitch + x * 4;
                Color4B drawn = target->getPixel(x, kHeight - 1 - y);  // target rows count up
                differing += drawn != Color4B{e[0], e[1], e[2], e[3]};
            }
        SDL_FreeSurface(expected);
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
