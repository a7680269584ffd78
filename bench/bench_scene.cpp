// One frame of a scene full of moving nodes: each node breathes (a RepeatForever of a Sequence of
// two ScaleTo) and wanders (a RepeatForever of a MoveBy out and back). Reported per node and frame,
// beside a flat array doing the same arithmetic.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/draw/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/actions/Actions.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kBreath = 0.35f;
constexpr float kWander = 0.8f;

// The steps run from -3 to 3 across and -2 to 2 up, so node 0 moves by (-3, -2) and node 17 by (0,
// 0). The scene and the flat array both take their steps from here, which keeps their arithmetic
// comparable.
Vec2 wanderOf(int i) { return {static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2}; }

RefPtr<Scene> breathingScene(int count) {
    auto scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        node->setContentSize({20, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        // Fills rows of 320 nodes one unit apart: node 1000 lands at (40, 3).
        node->setPosition(static_cast<float>(i % 320), static_cast<float>(i / 320 % 480));
        scene->addChild(node);
        node->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(kBreath, 1.2f), ScaleTo::create(kBreath, 1.0f))));
        Vec2 wander = wanderOf(i);
        node->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(kWander, wander), MoveBy::create(kWander, -wander))));
    }
    return scene;
}

// Call this after the timing loop, when the iteration count is final. Rate divides iterations ×
// count by the elapsed time and invert turns that over, giving seconds per node and frame: 1000
// frames of 1000 nodes in 0.1 s come out as 100 ns.
void perNodeFrame(benchmark::State& state, int count) {
    state.counters["per_node_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SceneFrameStep(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Director::reset();
    Director& director = Director::getInstance();
    director.runWithScene(breathingScene(count));
    for (auto _ : state) director.mainLoop(kFrame);
    perNodeFrame(state, count);
    Director::reset();
}

// The same frame followed by the visit into the renderer.
void BM_SceneFrameStepAndVisit(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Director::reset();
    Director& director = Director::getInstance();
    director.runWithScene(breathingScene(count));
    // Lives outside the loop, so one renderer serves every frame.
    Renderer renderer;
    for (auto _ : state) director.mainLoop(kFrame, &renderer);
    perNodeFrame(state, count);
    Director::reset();
}

// The same two repeating two-leg animations per node, kept in one flat array.
struct FlatNode {
    Vec2 position;
    float scale = 1;
    Vec2 wander;
    double breathElapsed = 0;
    int breathLeg = 0;
    double wanderElapsed = 0;
    int wanderLeg = 0;
    Vec2 wanderStart;
};

std::vector<FlatNode> flatNodes(int count) {
    std::vector<FlatNode> nodes(count);
    for (int i = 0; i < count; ++i) {
        // Both fields start equal because flatFrame derives position from wanderStart.
        nodes[i].position = nodes[i].wanderStart = {static_cast<float>(i % 320), static_cast<float>(i / 320 % 480)};
        nodes[i].wander = wanderOf(i);
    }
    return nodes;
}

void flatFrame(std::vector<FlatNode>& nodes, float dt) {
    for (FlatNode& n : nodes) {
        n.breathElapsed += dt;
        if (n.breathElapsed >= kBreath) {
            // Subtracting rather than zeroing carries the overshoot into the next leg: 0.36 s
            // leaves 0.01 s. One subtraction is enough only while dt is shorter than a leg, as
            // kFrame is.
            n.breathElapsed -= kBreath;
            n.breathLeg ^= 1;
        }
        float from = n.breathLeg == 0 ? 1.0f : 1.2f;
        float to = n.breathLeg == 0 ? 1.2f : 1.0f;
        // Halfway through the growing leg, at 0.175 s, this gives 1.1.
        n.scale = from + (to - from) * static_cast<float>(n.breathElapsed / kBreath);

        n.wanderElapsed += dt;
        if (n.wanderElapsed >= kWander) {
            n.wanderElapsed -= kWander;
            // Has to run before the leg flips, since it adds the leg just finished. After two legs
            // the start is back where it was, apart from rounding.
            n.wanderStart += n.wanderLeg == 0 ? n.wander : -n.wander;
            n.wanderLeg ^= 1;
        }
        Vec2 leg = n.wanderLeg == 0 ? n.wander : -n.wander;
        n.position = n.wanderStart + leg * static_cast<float>(n.wanderElapsed / kWander);
    }
}

void BM_FlatArrayBaseline(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    // Carries over between iterations, so each one advances the animation by a frame.
    std::vector<FlatNode> nodes = flatNodes(count);
    for (auto _ : state) {
        flatFrame(nodes, kFrame);
        benchmark::DoNotOptimize(nodes.data());
        // Makes the compiler treat the array as read, so the stores of each frame are kept.
        benchmark::ClobberMemory();
    }
    perNodeFrame(state, count);
}

}  // namespace

// The three benchmarks share the same node counts so that their per_node_frame figures can be set
// side by side.
BENCHMARK(BM_SceneFrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameStepAndVisit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatArrayBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
