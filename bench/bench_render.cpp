// Drawing N sprites of one sheet in one batch. Each iteration measures, so that the ratios come
// from the same run:
//   build_us    the renderer's command building (visit: transforms, quads, batching)
//   flat_us     a flat loop writing the same vertices and indices into arrays from flat sprite
//               records (position, rotation, frame): the floor on a phone, where the GPU draws
//   submit_us   the software backend's submission of the built frame (640 × 960 pixels)
//   raw_us      the same quads sent straight through SDL_RenderGeometry
//   build_over_flat = build_us / flat_us   (target: at most 2)
//   submit_over_raw = submit_us / raw_us   (the backend's own cost over SDL's rasterising)
//   draw_calls  batches submitted for the frame (target: 1)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

// What a flat sprite system keeps per sprite: where it is, how it is turned, what it shows.
struct FlatSprite {
    float x, y, cosine, sine, halfWidth, halfHeight;
    Vec2 uv0, uv1;
    Color4B color;
};

std::vector<FlatSprite> flatSprites(const SpriteBatchNode& batch) {
    std::vector<FlatSprite> out;
    for (const RefPtr<Node>& child : batch.getChildren()) {
        const auto& sprite = static_cast<const Sprite&>(*child);
        float radians = -sprite.getRotation() * 3.14159265f / 180.f;
        const Rect& r = sprite.getTextureRect();
        float w = float(sprite.getTexture()->getPixelsWide()), h = float(sprite.getTexture()->getPixelsHigh());
        float scale = Director::getInstance().getContentScaleFactor();
        out.push_back({sprite.getPosition().x, sprite.getPosition().y, std::cos(radians), std::sin(radians),
                       r.size.width * 0.5f, r.size.height * 0.5f,
                       {r.origin.x * scale / w, r.origin.y * scale / h},
                       {(r.origin.x + r.size.width) * scale / w, (r.origin.y + r.size.height) * scale / h},
                       {255, 255, 255, 255}});
    }
    return out;
}

// Four vertices and six indices a sprite, as the renderer writes them.
void writeFlat(const std::vector<FlatSprite>& sprites, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    vertices.clear();
    indices.clear();
    for (const FlatSprite& s : sprites) {
        auto base = uint32_t(vertices.size());
        const float cx[4] = {-s.halfWidth, s.halfWidth, -s.halfWidth, s.halfWidth};
        const float cy[4] = {-s.halfHeight, -s.halfHeight, s.halfHeight, s.halfHeight};
        const Vec2 uv[4] = {{s.uv0.x, s.uv1.y}, {s.uv1.x, s.uv1.y}, {s.uv0.x, s.uv0.y}, {s.uv1.x, s.uv0.y}};
        for (int i = 0; i < 4; ++i)
            vertices.push_back({{s.x + cx[i] * s.cosine - cy[i] * s.sine, s.y + cx[i] * s.sine + cy[i] * s.cosine},
                                s.color,
                                uv[i]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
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

    std::vector<FlatSprite> flat = flatSprites(*batch);
    std::vector<Vertex> flatVertices;
    std::vector<uint32_t> flatIndices;
    flatVertices.reserve(renderer.vertices().size());
    flatIndices.reserve(renderer.indices().size());

    double build = 0, flatTime = 0, submit = 0, rawTime = 0;
    size_t drawCalls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer.beginFrame();
        batch->visit(renderer, AffineTransform::identity());
        auto t1 = Clock::now();
        writeFlat(flat, flatVertices, flatIndices);
        benchmark::DoNotOptimize(flatVertices.data());
        benchmark::DoNotOptimize(flatIndices.data());
        auto t2 = Clock::now();
        backend.submit(renderer, Size(320, 480));
        SDL_RenderFlush(sdl);
        auto t3 = Clock::now();
        SDL_RenderGeometry(sdl, rawTexture, raw.data(), int(raw.size()), rawIndices.data(),
                           int(rawIndices.size()));
        SDL_RenderFlush(sdl);
        auto t4 = Clock::now();
        build += seconds(t1 - t0);
        flatTime += seconds(t2 - t1);
        submit += seconds(t3 - t2);
        rawTime += seconds(t4 - t3);
        drawCalls = backend.getLastDrawCallCount();
        benchmark::DoNotOptimize(target->pixels);
    }
    if (flatVertices.size() != renderer.vertices().size() || flatIndices.size() != renderer.indices().size())
        state.SkipWithError("the flat loop does not write what the renderer writes");
    double n = double(state.iterations());
    state.counters["build_us"] = build / n * 1e6;
    state.counters["flat_us"] = flatTime / n * 1e6;
    state.counters["submit_us"] = submit / n * 1e6;
    state.counters["raw_us"] = rawTime / n * 1e6;
    state.counters["build_over_flat"] = build / flatTime;
    state.counters["submit_over_raw"] = submit / rawTime;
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
