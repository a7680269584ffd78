// The busiest real frame: the secret fishing ground built by its own screen code on the generated
// asset pack, with ten stones, 40 namako wandering and breathing, a dozen flying into the bucket
// and two stone bursts (chips and dust), during the countdown. Each iteration builds that field
// (untimed) and times kFrames frames of update plus command building on this thread.
//   frame_us        update and command building of one frame
//   frame_budget_%  frame_us over the 16.7 ms frame (target: at most 1)
//   draw_calls      batches the renderer made for the frame
//   sheet_calls     of them, draws of the namako sheet (the three batches: target 3 at most)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "GSUtil.h"
#include "GameTestEnvironment.h"
#include "HuntSecretLayer.h"
#include "Namako.h"
#include "engine/draw/Renderer.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 20;
constexpr size_t kStones = 10;
constexpr size_t kFieldNamako = 40;
constexpr size_t kFlying = 12;

std::vector<Namako*> touchableNamako(HuntSecretLayer& stage) {
    std::vector<Namako*> out;
    for (const RefPtr<Node>& node : stage.getNamakoBatch()->getChildren()) {
        auto* namako = dynamic_cast<Namako*>(node->getUserObject());
        if (namako && namako->getTouchFlg()) out.push_back(namako);
    }
    return out;
}

Sprite* stoneAt(HuntSecretLayer& stage, size_t index) {
    return static_cast<Sprite*>(stage.getStoneBatch()->getChildren()[index].get());
}

// The stage after its entrance, mid-countdown, with the field above (two bursts of two particle
// systems each); false when it could not be built that way.
bool buildBusiestField(HeadlessHarness& harness) {
    harness.runWithScene(HuntSecretLayer::scene().get());
    harness.step(2);
    HuntSecretLayer* stage = HuntSecretLayer::sharedScene();
    if (!stage) return false;
    // The field is made by hand below; the stage's own stone timers would change it while timed.
    stage->unschedule(&HuntSecretLayer::stoneTick);
    stage->unschedule(&HuntSecretLayer::stoneBreakTick);
    harness.advance(2.5f);
    for (size_t i = 0; i < kStones + 2; ++i) stage->dispStone();
    for (size_t i = 0; i < kFlying; ++i) stage->dispNamako(stoneAt(*stage, 0));
    for (int frame = 0; frame < 600 && touchableNamako(*stage).size() < kFlying; ++frame) harness.step();
    // Two stones burst (their namako jump out); the first dozen, landed, are caught.
    stage->stoneAction(stoneAt(*stage, 0));
    stage->stoneAction(stoneAt(*stage, 0));
    for (Namako* namako : touchableNamako(*stage)) stage->huntAction(namako->getNamakoSpr());
    while (stage->getNamakoBatch()->getChildrenCount() < kFieldNamako) stage->dispNamako(stoneAt(*stage, 0));
    harness.step();
    size_t bursting = 0;
    for (const RefPtr<Node>& child : stage->getChildren())
        bursting += dynamic_cast<ParticleSystem*>(child.get()) != nullptr ? 1 : 0;
    return bursting == 4 && stage->getStoneBatch()->getChildrenCount() == kStones &&
           stage->getNamakoBatch()->getChildrenCount() == kFieldNamako &&
           stage->getFlyBatch()->getChildrenCount() == kFlying;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

size_t sheetCalls(const Renderer& renderer) {
    Texture2D* sheet = TextureCache::getInstance().addImage("Namako_NamakoSheet.png");
    size_t calls = 0;
    for (const DrawBatch& batch : renderer.batches()) calls += batch.texture == sheet ? 1 : 0;
    return calls;
}

void BM_SecretGroundBusiestFrame(benchmark::State& state) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    GameTestEnvironment env(options);
    GSUtil::sharedGSUtil()->dataInit();
    Renderer renderer;
    double frameTime = 0;
    size_t drawCalls = 0, sheetDraws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessHarness harness;
        if (!buildBusiestField(harness)) {
            state.SkipWithError("the busiest field could not be built");
            break;
        }
        Director& director = Director::getInstance();
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (int frame = 0; frame < kFrames; ++frame) director.mainLoop(kFrame, &renderer);
        auto t1 = Clock::now();
        state.PauseTiming();
        frameTime += seconds(t1 - t0);
        drawCalls = renderer.drawCallCount();
        sheetDraws = sheetCalls(renderer);
        state.ResumeTiming();
    }
    const double frames = double(state.iterations()) * kFrames;
    state.counters["frame_us"] = frameTime / frames * 1e6;
    state.counters["frame_budget_%"] = frameTime / frames / (1.0 / 60) * 100;
    state.counters["draw_calls"] = double(drawCalls);
    state.counters["sheet_calls"] = double(sheetDraws);
}

}  // namespace

BENCHMARK(BM_SecretGroundBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(30);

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
