// The secret fishing ground as a player meets it: the stage built by its own screen code on the
// generated asset pack runs on its own timers (a stone every 0.1 s up to ten, a burst every
// second with its chips, dust and shake, the forced flight of the whole field once 40 namako
// crowd it, up to 39 in flight at once), from its entrance to the end of its countdown, after a
// start as the splash makes it (the pictures decoded ahead). Every frame is timed on this thread:
// the update and the command building, and in the second benchmark the software rasterising too.
//
// BM_SecretGroundUpdate — update + command building of each frame after the entrance:
//   median_us, p99_us, worst_us       over every frame of every play: the time this thread ran
//                                     on the processor (a shared machine's other programs that
//                                     take the core away from it are not the game's)
//   worst_wall_us                     the worst frame in real time, for comparison
//   p99_budget_%, worst_budget_%      of the 16.7 ms frame (targets: at most 0.5 and 1)
//   flat_us                           baseline, same frames: a plain loop copying the frame's
//                                     vertices and indices by index into arrays
//   median_over_flat                  median_us over the median flat_us
//   worst_at_s                        when the worst frame came, in seconds after the push
//   entrance_ms                       the stage's building and first frame (a screen switch)
//   most_in_flight, bursts            the busiest the field got, and the bursts of one play
//   draw_calls, sheet_calls           the most batches of a frame, and of them the most draws of
//                                     the namako sheet (its three batches: target 3 at most)
// BM_SecretGroundRaster/<scale×100> — the same frames drawn by the software backend into a
// window of 320 × 480 points at that scale:
//   median_us, p99_us, worst_us       update + command building + rasterising
//   copy_us                           baseline, same frames: SDL's own copy of the stage's
//                                     full-screen background into the same output
//   median_over_copy                  median_us over the median copy_us
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "GameTestEnvironment.h"
#include "core/GSUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "hunt/HuntSecretLayer.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kBudgetUs = 1e6 / 60;
// From the push to a second after the countdown's end (warp in 3.8 s, 30 s, then the last beat).
constexpr int kStageFrames = 35 * 60;
constexpr int kPlays = 3;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * double(values.size())))];
}

// A plain loop writing the frame's vertices and indices by index into arrays of their size.
double flatCopyUs(const Renderer& renderer, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    const std::vector<Vertex>& fromV = renderer.vertices();
    const std::vector<uint32_t>& fromI = renderer.indices();
    vertices.resize(fromV.size());
    indices.resize(fromI.size());
    auto t0 = Clock::now();
    for (size_t i = 0; i < fromV.size(); ++i) vertices[i] = fromV[i];
    for (size_t i = 0; i < fromI.size(); ++i) indices[i] = fromI[i];
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(indices.data());
    return microseconds(Clock::now() - t0);
}

// Batches drawing the namako sheet.
size_t sheetCalls(const Renderer& renderer) {
    const Texture2D* sheet = TextureCache::getInstance().getTextureForKey("Namako_NamakoSheet.png");
    size_t calls = 0;
    for (const DrawBatch& batch : renderer.batches()) calls += batch.texture == sheet ? 1 : 0;
    return calls;
}

// Where the frames of the plays go.
struct Figures {
    std::vector<double> frameUs, baselineUs;
    double worstWallUs = 0;
    double worstUs = 0;
    int worstFrame = 0;
    double entranceUs = 0;
    int plays = 0;
    size_t mostInFlight = 0;
    size_t mostDrawCalls = 0;
    size_t mostSheetCalls = 0;
    size_t bursts = 0;
};

// A software output of the design area at a scale, with the backend and SDL's own copy of the
// stage's background beside it.
class RasterOutput {
public:
    explicit RasterOutput(float scale) : _scale(scale) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, int(320 * scale), int(480 * scale), 32, SDL_PIXELFORMAT_RGBA32);
        _sdl = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (_sdl) _backend = std::make_unique<SdlRenderBackend>(_sdl);
        const std::string background = FileUtils::getInstance().fullPathForFilename("GameBack310.png");
        SDL_Surface* picture = _sdl ? IMG_Load(background.c_str()) : nullptr;
        if (picture) {
            _background = SDL_CreateTextureFromSurface(_sdl, picture);
            _backgroundSize = {picture->w, picture->h};
            SDL_FreeSurface(picture);
        }
    }
    ~RasterOutput() {
        _backend.reset();
        if (_background) SDL_DestroyTexture(_background);
        if (_sdl) SDL_DestroyRenderer(_sdl);
        if (_surface) SDL_FreeSurface(_surface);
    }
    RasterOutput(const RasterOutput&) = delete;
    RasterOutput& operator=(const RasterOutput&) = delete;

    bool ready() const { return _backend && _background; }

    void draw(const Renderer& renderer) {
        _backend->clear({0, 0, 0, 255});
        _backend->submit(renderer, Size(320, 480));
    }

    // The background alone, scaled to the output's width and standing on its bottom edge, as
    // the stage places it.
    double copyBackgroundUs() {
        auto t0 = Clock::now();
        SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 255);
        SDL_RenderClear(_sdl);
        const float scale = 320 * _scale / float(_backgroundSize.x);
        SDL_Rect where{0, 0, int(320 * _scale), int(float(_backgroundSize.y) * scale)};
        where.y = int(480 * _scale) - where.h;
        SDL_RenderCopy(_sdl, _background, nullptr, &where);
        SDL_RenderFlush(_sdl);
        return microseconds(Clock::now() - t0);
    }

private:
    float _scale;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    SDL_Texture* _background = nullptr;
    SDL_Point _backgroundSize{0, 0};
};

// One play of the stage; false when it could not be built.
bool playStage(Figures& figures, RasterOutput* raster) {
    HeadlessHarness harness;
    const double pushed = threadCpuMicroseconds();
    harness.runWithScene(HuntSecretLayer::scene().get());
    const double buildUs = threadCpuMicroseconds() - pushed;
    Director& director = Director::getInstance();
    Renderer renderer;
    std::vector<Vertex> flatVertices;
    std::vector<uint32_t> flatIndices;
    size_t lastStones = 0;
    for (int frame = 0; frame < kStageFrames; ++frame) {
        HuntSecretLayer* stage = HuntSecretLayer::sharedScene();
        if (!stage) return false;
        const size_t stonesBefore = stage->getStoneBatch()->getChildrenCount();
        auto t0 = Clock::now();
        const double cpu0 = threadCpuMicroseconds();
        director.mainLoop(kFrame, &renderer);
        if (raster) raster->draw(renderer);
        const double us = threadCpuMicroseconds() - cpu0;
        const double wallUs = microseconds(Clock::now() - t0);
        stage = HuntSecretLayer::sharedScene();
        if (!stage) return false;
        const size_t stonesAfter = stage->getStoneBatch()->getChildrenCount();
        if (stonesAfter < stonesBefore) figures.bursts += 1;
        lastStones = stonesAfter;
        figures.mostInFlight = std::max(figures.mostInFlight, stage->getFlyBatch()->getChildrenCount());
        figures.mostDrawCalls = std::max(figures.mostDrawCalls, renderer.drawCallCount());
        figures.mostSheetCalls = std::max(figures.mostSheetCalls, sheetCalls(renderer));
        if (frame == 0) {
            figures.entranceUs = std::max(figures.entranceUs, buildUs + us);
            continue;
        }
        figures.frameUs.push_back(us);
        figures.worstWallUs = std::max(figures.worstWallUs, wallUs);
        if (us > figures.worstUs) {
            figures.worstUs = us;
            figures.worstFrame = frame;
        }
        figures.baselineUs.push_back(raster ? raster->copyBackgroundUs()
                                            : flatCopyUs(renderer, flatVertices, flatIndices));
    }
    figures.plays += 1;
    return lastStones > 0;
}

void report(benchmark::State& state, const Figures& f, const char* baselineName) {
    const double median = quantile(f.frameUs, 0.5), p99 = quantile(f.frameUs, 0.99);
    const double worst = quantile(f.frameUs, 1.0), baseline = quantile(f.baselineUs, 0.5);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["worst_us"] = worst;
    state.counters["worst_wall_us"] = f.worstWallUs;
    state.counters["p99_budget_%"] = p99 / kBudgetUs * 100;
    state.counters["worst_budget_%"] = worst / kBudgetUs * 100;
    state.counters[std::string(baselineName) + "_us"] = baseline;
    state.counters["median_over_" + std::string(baselineName)] = baseline > 0 ? median / baseline : 0;
    state.counters["worst_at_s"] = f.worstFrame * kFrame;
    state.counters["entrance_ms"] = f.entranceUs / 1000;
    state.counters["most_in_flight"] = double(f.mostInFlight);
    state.counters["draw_calls"] = double(f.mostDrawCalls);
    state.counters["sheet_calls"] = double(f.mostSheetCalls);
    state.counters["bursts"] = f.plays > 0 ? double(f.bursts) / f.plays : 0;
}

// The game's start as the splash leaves it: the interface sheet, the sounds, the particles and
// the pictures of the later screens, decoded.
struct Game {
    Game() : env(options()) {
        GSUtil::sharedGSUtil()->dataInitInBackground();
        GSUtil::sharedGSUtil()->preloadScreenPictures();
        // The loaders' time: the splash shows for three seconds.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        SpriteFrameCache::getInstance().installBackgroundSheets(true);
        // The stage lies over the hunt screen, whose speech box has loaded the game's font.
        LabelBMFont::create("", "FontGame.fnt");
    }
    static GameTestEnvironment::Options options() {
        GameTestEnvironment::Options o;
        o.useGeneratedResources = true;
        return o;
    }
    GameTestEnvironment env;
};

void BM_SecretGroundUpdate(benchmark::State& state) {
    Game game;
    Figures figures;
    for (auto _ : state) {
        if (!playStage(figures, nullptr)) {
            state.SkipWithError("the stage could not be played");
            return;
        }
    }
    report(state, figures, "flat");
}

void BM_SecretGroundRaster(benchmark::State& state) {
    Game game;
    RasterOutput raster(float(state.range(0)) / 100);
    if (!raster.ready()) {
        state.SkipWithError("no software output");
        return;
    }
    Figures figures;
    for (auto _ : state) {
        if (!playStage(figures, &raster)) {
            state.SkipWithError("the stage could not be played");
            return;
        }
    }
    report(state, figures, "copy");
}

}  // namespace

BENCHMARK(BM_SecretGroundUpdate)->Unit(benchmark::kMillisecond)->Iterations(kPlays);
BENCHMARK(BM_SecretGroundRaster)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(kPlays);

int main(int argc, char** argv) {
    // The generated asset pack of this build, unless the caller names another.
    setenv("NAMAKO_RESOURCES", NAMAKO_GENERATED_RESOURCES, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
