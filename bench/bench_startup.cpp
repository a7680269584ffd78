// The splash's first frame: from the application's launch to the end of the first frame's update
// and command building, on the generated asset pack. Measured in one run for three starts:
//   Game          the game as it starts (the interface sheet decoding on a loader thread)
//   EmptySheet    the same start on a pack whose interface sheet is empty (the baseline)
//   SheetInPlace  the sheet decoded before the first frame, as a start without the loader
// first_frame_over_empty = a start's first frame / EmptySheet's, from the same run (target for
// Game: at most 1.2). Between iterations (untimed) the caches are emptied and the loader is let
// finish.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GameTestEnvironment.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/draw/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "start/AppDelegate.h"

using namespace eng;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

enum class Start { Game, EmptySheet, SheetInPlace };

// The generated pack seen through links, with an empty interface sheet in place of the real one.
std::string packWithEmptySheet(const std::string& pack) {
    const fs::path dir = fs::temp_directory_path() / "bench-startup-empty-sheet";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const fs::directory_entry& entry : fs::directory_iterator(pack))
        fs::create_symlink(entry.path(), dir / entry.path().filename());
    fs::remove(dir / "UI_UISheet.png");
    fs::remove(dir / "UI_UISheet.plist");
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(pixel, (dir / "UI_UISheet.png").c_str());
    SDL_FreeSurface(pixel);
    std::ofstream(dir / "UI_UISheet.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict/>"
           "<key>metadata</key><dict><key>textureFileName</key><string>UI_UISheet.png</string></dict></dict></plist>\n";
    return dir.string() + "/";
}

double firstFrameSeconds(Start start) {
    AppDelegate app;
    Renderer renderer;
    auto t0 = Clock::now();
    app.applicationDidFinishLaunching();
    if (start == Start::SheetInPlace) SpriteFrameCache::getInstance().installBackgroundSheets(true);
    Director::getInstance().mainLoop(1.0f / 60, &renderer);
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(renderer.vertices().data());
    return std::chrono::duration<double>(t1 - t0).count();
}

void dropLoaded() {
    Director::reset();
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    GSUtil::purgeSharedGSUtil();
}

void BM_SplashFirstFrame(benchmark::State& state) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    GameTestEnvironment env(options);
    const std::string pack = FileUtils::getInstance().getResourceRoot();
    const std::string emptyPack = packWithEmptySheet(pack);
    GameSettings::sharedSettings()->setOpeningFlg(true);
    const auto start = static_cast<Start>(state.range(0));
    double measured = 0, empty = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropLoaded();
        FileUtils::getInstance().setResourceRoot(emptyPack);
        empty += firstFrameSeconds(Start::EmptySheet);
        dropLoaded();
        FileUtils::getInstance().setResourceRoot(start == Start::EmptySheet ? emptyPack : pack);
        state.ResumeTiming();
        measured += firstFrameSeconds(start);
    }
    dropLoaded();
    FileUtils::getInstance().setResourceRoot(pack);
    fs::remove_all(emptyPack);
    const double n = double(state.iterations());
    state.counters["first_frame_ms"] = measured / n * 1e3;
    state.counters["empty_sheet_ms"] = empty / n * 1e3;
    state.counters["first_frame_over_empty"] = measured / empty;
}

}  // namespace

BENCHMARK(BM_SplashFirstFrame)
    ->ArgName("start")
    ->Arg(int(Start::Game))
    ->Arg(int(Start::EmptySheet))
    ->Arg(int(Start::SheetInPlace))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv) {
    setenv("NAMAKO_RESOURCES", NAMAKO_GENERATED_RESOURCES, 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::printf("start 0: the game (sheet on a loader thread); 1: empty sheet; 2: sheet decoded in place\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
