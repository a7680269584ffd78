// N sprites of one sheet in one batch, submitted for a 640 × 960 frame through the OpenGL ES 2
// backend (Mesa's llvmpipe on a surfaceless EGL context, drawing into a framebuffer object;
// glFinish waits for the pixels) and through the SDL software backend, in the same iteration:
//   gles_us, sdl_us        = one frame's submission, cleared first
//   gles_over_sdl          = gles_us / sdl_us
//   gles_draw_calls, sdl_draw_calls = draw calls of the frame (target: 1 each)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/platform/gles/GlesRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "tests/gles/HeadlessGlesContext.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSheetPixels = 256;
constexpr int kFramePixels = 32;
const Size kDesign(320, 480);

RefPtr<Texture2D> makeSheet() {
    RefPtr<Texture2D> sheet = Texture2D::createEmpty(kSheetPixels, kSheetPixels, "bench_sheet");
    SDL_Surface* s = sheet->getSurface();
    for (int y = 0; y < kSheetPixels; ++y)
        for (int x = 0; x < kSheetPixels; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y), p[3] = 255;
        }
    return sheet;
}

RefPtr<SpriteBatchNode> makeBatch(Texture2D* sheet, int count) {
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(sheet, size_t(count));
    int framesPerRow = kSheetPixels / kFramePixels;
    for (int i = 0; i < count; ++i) {
        int f = i % (framesPerRow * framesPerRow);
        RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(
            sheet, Rect(float(f % framesPerRow * kFramePixels), float(f / framesPerRow * kFramePixels),
                        float(kFramePixels), float(kFramePixels)));
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(float((i * 37) % 320), float((i * 53) % 480));
        sprite->setRotation(float(i % 8) * 45.f);
        batch->addChild(sprite);
    }
    return batch;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_GlesBesideSoftware(benchmark::State& state) {
    HeadlessGlesContext gl;
    if (!gl.open(640, 960)) {
        state.SkipWithError(("no OpenGL ES 2 context through EGL: " + gl.error()).c_str());
        return;
    }
    Director::getInstance().setContentScaleFactor(2);
    RefPtr<Texture2D> sheet = makeSheet();
    RefPtr<SpriteBatchNode> batch = makeBatch(sheet, int(state.range(0)));
    Renderer renderer;
    renderer.beginFrame();
    batch->visit(renderer, AffineTransform::identity());

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    double glesTime = 0, sdlTime = 0;
    size_t glesDrawCalls = 0, sdlDrawCalls = 0;
    {
        SdlRenderBackend software(sdl);
        GlesRenderBackend gles;
        gles.setOutputSize(640, 960);
        for (auto _ : state) {
            auto t0 = Clock::now();
            gles.clear({0, 0, 0, 255});
            gles.submit(renderer, kDesign);
            glFinish();
            auto t1 = Clock::now();
            software.clear({0, 0, 0, 255});
            software.submit(renderer, kDesign);
            SDL_RenderFlush(sdl);
            auto t2 = Clock::now();
            glesTime += seconds(t1 - t0);
            sdlTime += seconds(t2 - t1);
            glesDrawCalls = gles.getLastDrawCallCount();
            sdlDrawCalls = software.getLastDrawCallCount();
            benchmark::DoNotOptimize(target->pixels);
        }
    }
    double n = double(state.iterations());
    state.counters["gles_us"] = glesTime / n * 1e6;
    state.counters["sdl_us"] = sdlTime / n * 1e6;
    state.counters["gles_over_sdl"] = glesTime / sdlTime;
    state.counters["gles_draw_calls"] = double(glesDrawCalls);
    state.counters["sdl_draw_calls"] = double(sdlDrawCalls);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BM_GlesBesideSoftware)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
