// N sprites of one sheet in one batch, submitted for a 640 × 960 frame through the OpenGL ES 2
// backend (Mesa's llvmpipe on a surfaceless EGL context, drawing into a framebuffer object;
// glFinish waits for the pixels) and through the SDL software backend, in the same iteration.
// Both rasterise on one thread: llvmpipe would use every core while SDL uses one, so
// LP_NUM_THREADS is set to 1 unless it is already set (the benchmark's label says which).
//   gles_us, sdl_us        = one frame's submission, cleared first
//   gles_over_sdl          = gles_us / sdl_us
//   gles_draw_calls, sdl_draw_calls = draw calls of the frame (target: 1 each)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/BenchSpriteSheet.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/gles/GlesRenderBackend.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "tests/engine/platform/gles/HeadlessGlesContext.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

const Size kDesign(320, 480);

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_GlesBesideSoftware(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "1", 0);  // before the first context: llvmpipe reads it at start
    HeadlessGlesContext gl;
    if (!gl.open(640, 960)) {
        state.SkipWithError(("no OpenGL ES 2 context through EGL: " + gl.error()).c_str());
        return;
    }
    Director::getInstance().setContentScaleFactor(2);
    RefPtr<Texture2D> sheet = bench::makeSheet();
    RefPtr<SpriteBatchNode> batch = bench::makeBatch(sheet, int(state.range(0)));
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
    state.SetLabel(std::string("llvmpipe threads: LP_NUM_THREADS=") + getenv("LP_NUM_THREADS") + ", SDL: 1");
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BM_GlesBesideSoftware)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
