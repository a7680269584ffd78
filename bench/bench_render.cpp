// Drawing N sprites of one sheet in one batch: the renderer's command building alone and with
// the offscreen submission (software renderer, 640 × 960 pixels), beside a raw baseline that
// submits the same quads straight through SDL_RenderGeometry. Each iteration measures all three
// so that the ratios come from the same run:
//   build_over_raw  = command building / raw submission   (target: at most 2)
//   engine_over_raw = (building + submission) / raw submission
//   draw_calls      = batches submitted for the frame      (target: 1)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/BenchSpriteSheet.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

// The same quads as the renderer made them, already in output pixels.
std::vector<SDL_Vertex> rawVertices(const Renderer& renderer, float scale) {
    std::vector<SDL_Vertex> out;
    for (const Vertex& v : renderer.vertices())
        out.push_back({{v.position.x * scale, (480 - v.position.y) * scale},
                       {v.color.r, v.color.g, v.color.b, v.color.a},
                       {v.texCoord.x, v.texCoord.y}});
    return out;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_SpriteBatch(benchmark::State& state) {
    Director::getInstance().setContentScaleFactor(2);
    int count = int(state.range(0));
    RefPtr<Texture2D> sheet = bench::makeSheet();
    RefPtr<SpriteBatchNode> batch = bench::makeBatch(sheet, count);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SdlRenderBackend backend(sdl);
    SDL_Texture* rawTexture = SDL_CreateTextureFromSurface(sdl, sheet->getSurface());
    SDL_SetTextureBlendMode(rawTexture, SDL_BLENDMODE_BLEND);

    Renderer renderer;
    renderer.beginFrame();
    batch->visit(renderer, AffineTransform::identity());
    std::vector<SDL_Vertex> raw = rawVertices(renderer, 2);
    std::vector<int> rawIndices(renderer.indices().begin(), renderer.indices().end());

    double build = 0, engine = 0, rawTime = 0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame();
        batch->visit(renderer, AffineTransform::identity());
        auto t1 = Clock::now();
        backend.submit(renderer, Size(320, 480));
        SDL_RenderFlush(sdl);
        auto t2 = Clock::now();
        SDL_RenderGeometry(sdl, rawTexture, raw.data(), int(raw.size()), rawIndices.data(),
                           int(rawIndices.size()));
        SDL_RenderFlush(sdl);
        auto t3 = Clock::now();
        build += seconds(t1 - t0);
        engine += seconds(t2 - t0);
        rawTime += seconds(t3 - t2);
        drawCalls = backend.getLastDrawCallCount();
        benchmark::DoNotOptimize(target->pixels);
    }
    double n = double(state.iterations());
    state.counters["build_us"] = build / n * 1e6;
    state.counters["engine_us"] = engine / n * 1e6;
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["build_over_raw"] = build / rawTime;
    state.counters["engine_over_raw"] = engine / rawTime;
    state.counters["draw_calls"] = double(drawCalls);

    SDL_DestroyTexture(rawTexture);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// Command building only, for a clean per-frame figure.
void BM_CommandBuilding(benchmark::State& state) {
    Director::getInstance().setContentScaleFactor(2);
    RefPtr<Texture2D> sheet = bench::makeSheet();
    RefPtr<SpriteBatchNode> batch = bench::makeBatch(sheet, int(state.range(0)));
    Renderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        batch->visit(renderer, AffineTransform::identity());
        benchmark::DoNotOptimize(renderer.vertices().data());
    }
    state.counters["draw_calls"] = double(renderer.drawCallCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_SpriteBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandBuilding)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
