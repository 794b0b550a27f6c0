// How the engine's costs grow with the work, on the headless backend (no
// renderer). Each benchmark measures its sizes side by side in one
// iteration and prints the ratios; quote the medians of repetitions
// (--benchmark_repetitions=N --benchmark_report_aggregates_only=true).
//
// Bursts: a level's completion bursts ("Tool_Completion_Particle.plist" at
// z 15 on the layer, one a frame), 1,000 and then 4,000 of them, each played
// out. "ratio" is the time of 4,000 over the time of 1,000 (4 is linear);
// "bytes_per_burst" is what stays allocated afterwards, per burst. The game's
// bursts stay in the scene when done (its levels keep them); the "removed_"
// counters are for bursts made to remove themselves when done.
//
// Nodes/<kind>: a layer of 1,000, 10,000, 50,000 and 100,000 sprites, each
// running a repeating sequence, one in ten with a touch listener. "frame" is
// one frame of the loop, "touch" one touch (began and ended, dispatched),
// "replace" the frame that replaces the scene by an empty one (exit, cleanup
// and release of the old). ns_per_node_<n> is the cost over the node count;
// "spread" is the largest over the smallest (1 is linear). Beside each size,
// in the same iteration, the anchor: a plain C++ walk over as many objects,
// each allocated on its own and stepped through the same back-and-forth
// motion (anchor_ns_per_node_<n>, anchor_spread), which shows what the
// machine's caches alone do to a walk of that many.
//
// Global operator new is replaced by one that counts live bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/headless.h"

namespace {
std::size_t gLiveBytes = 0;
}  // namespace

// These pair malloc with free by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = std::malloc(n ? n : 1)) {
        gLiveBytes += malloc_usable_size(p);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
    if (p) gLiveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
// The engine's pools take their slabs aligned.
void* operator new(std::size_t n, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) {
        gLiveBytes += malloc_usable_size(p);
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// ---- bursts -------------------------------------------------------------------

struct BurstRun {
    double ms = 0;
    double bytesPerBurst = 0;
};

BurstRun playBursts(int count, bool removedWhenDone) {
    // As the driver runs: the trace is not kept in memory.
    headless::HarnessOptions options;
    options.keepRecords = false;
    headless::Harness h(options);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    h.runScene(scene);
    h.step(2);
    const std::size_t before = gLiveBytes;
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < count; ++i) {
        ParticleSystem* burst = ParticleSystem::create("Tool_Completion_Particle.plist");
        burst->setName("completionParticle");
        if (removedWhenDone) burst->setAutoRemoveOnFinish(true);
        burst->setPosition(static_cast<float>(100 + i % 500), static_cast<float>(300 + i % 400));
        layer->addChild(burst, 15);
        h.step(1);
    }
    h.advance(2.0);  // the last ones play out
    BurstRun run;
    run.ms = msSince(t0);
    run.bytesPerBurst = (static_cast<double>(gLiveBytes) - static_cast<double>(before)) / count;
    return run;
}

void Bursts(benchmark::State& state) {
    BurstRun few, many, fewRemoved, manyRemoved;
    for (auto _ : state) {
        few = playBursts(1000, false);
        many = playBursts(4000, false);
        fewRemoved = playBursts(1000, true);
        manyRemoved = playBursts(4000, true);
    }
    state.counters["ms_1000"] = few.ms;
    state.counters["ms_4000"] = many.ms;
    state.counters["ratio"] = few.ms > 0 ? many.ms / few.ms : 0;
    state.counters["bytes_per_burst_1000"] = few.bytesPerBurst;
    state.counters["bytes_per_burst_4000"] = many.bytesPerBurst;
    state.counters["removed_ratio"] = fewRemoved.ms > 0 ? manyRemoved.ms / fewRemoved.ms : 0;
    state.counters["removed_bytes_per_burst_1000"] = fewRemoved.bytesPerBurst;
    state.counters["removed_bytes_per_burst_4000"] = manyRemoved.bytesPerBurst;
}
BENCHMARK(Bursts)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- nodes --------------------------------------------------------------------

Action* busyLoop(int i) {
    const float shift = static_cast<float>(i % 7) - 3.0f;
    return RepeatForever::create(Sequence::create({
        MoveBy::create(0.5f, Vec2(shift * 10.0f, 5.0f)),
        RotateBy::create(0.3f, 30.0f),
        MoveBy::create(0.5f, Vec2(-shift * 10.0f, -5.0f)),
    }));
}

// A scene of `count` sprites (placeholder pictures: no decoding), running.
Scene* busyScene(int count) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::create("bench-sprite.png");
        s->setPosition(static_cast<float>(i % 48) * 16.0f, static_cast<float>((i / 48) % 64) * 16.0f);
        layer->addChild(s, i % 5);
        s->runAction(busyLoop(i));
        if (i % 10 == 0) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [s](Touch* t, Event*) {
                return s->getBoundingBox().containsPoint(
                    s->getParent()->convertToNodeSpace(t->getLocation()));
            };
            l->onTouchEnded = [](Touch*, Event*) {};
            events->addEventListenerWithSceneGraphPriority(l, s);
        }
    }
    return scene;
}

constexpr int kSizes[] = {1000, 10000, 50000, 100000};
constexpr int kSizeCount = static_cast<int>(sizeof kSizes / sizeof kSizes[0]);

// The anchor: what a node's frame comes to with no engine around it, an
// object of its own on the heap moved back and forth and turned as busyLoop
// moves a sprite, walked in the order the objects were made.
struct PlainNode {
    float x = 0, y = 0, rotation = 0;
    float shift = 0;
    float elapsed = 0;
};

double plainWalkMs(int count) {
    std::vector<std::unique_ptr<PlainNode>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto n = std::make_unique<PlainNode>();
        n->x = static_cast<float>(i % 48) * 16.0f;
        n->y = static_cast<float>((i / 48) % 64) * 16.0f;
        n->shift = static_cast<float>(i % 7) - 3.0f;
        nodes.push_back(std::move(n));
    }
    constexpr int kFrames = 20;
    constexpr float kDt = 1.0f / 60.0f;
    const Clock::time_point t0 = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        for (const std::unique_ptr<PlainNode>& n : nodes) {
            n->elapsed += kDt;
            if (n->elapsed >= 1.3f) n->elapsed -= 1.3f;
            const float t = n->elapsed;
            if (t < 0.5f) {
                n->x += n->shift * 10.0f * kDt / 0.5f;
                n->y += 5.0f * kDt / 0.5f;
            } else if (t < 0.8f) {
                n->rotation += 30.0f * kDt / 0.3f;
            } else {
                n->x -= n->shift * 10.0f * kDt / 0.5f;
                n->y -= 5.0f * kDt / 0.5f;
            }
        }
    }
    const double ms = msSince(t0) / kFrames;
    float sum = 0;
    for (const std::unique_ptr<PlainNode>& n : nodes) sum += n->x + n->y + n->rotation;
    benchmark::DoNotOptimize(sum);
    return ms;
}

// Milliseconds of one measured operation on a running scene of `count` nodes.
using Measure = std::function<double(headless::Harness&, int count)>;

void perNode(benchmark::State& state, const Measure& measure) {
    double ms[kSizeCount] = {};
    double anchorMs[kSizeCount] = {};
    for (auto _ : state) {
        for (int k = 0; k < kSizeCount; ++k) {
            {
                headless::Harness h;
                h.runScene(busyScene(kSizes[k]));
                h.step(2);
                ms[k] = measure(h, kSizes[k]);
            }
            anchorMs[k] = plainWalkMs(kSizes[k]);
        }
    }
    auto report = [&state](const double* values, const std::string& prefix) {
        double low = 1e300, high = 0;
        for (int k = 0; k < kSizeCount; ++k) {
            const double ns = values[k] * 1e6 / kSizes[k];
            state.counters[prefix + "ns_per_node_" + std::to_string(kSizes[k])] = ns;
            low = std::min(low, ns);
            high = std::max(high, ns);
        }
        state.counters[prefix + "spread"] = low > 0 ? high / low : 0;
    };
    report(ms, "");
    report(anchorMs, "anchor_");
}

void NodesFrame(benchmark::State& state) {
    perNode(state, [](headless::Harness& h, int) {
        constexpr int kFrames = 20;
        const Clock::time_point t0 = Clock::now();
        h.step(kFrames);
        return msSince(t0) / kFrames;
    });
}

void NodesTouch(benchmark::State& state) {
    perNode(state, [](headless::Harness&, int) {
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        constexpr int kTouches = 20;
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kTouches; ++i) {
            const Touch touch(0,
                              Vec2(static_cast<float>(8 + (i * 37) % 700), static_cast<float>(20 + i * 40)));
            events->dispatchTouch(EventDispatcher::TouchPhase::Began, touch);
            events->dispatchTouch(EventDispatcher::TouchPhase::Ended, touch);
        }
        return msSince(t0) / kTouches;
    });
}

void NodesReplace(benchmark::State& state) {
    perNode(state, [](headless::Harness& h, int) {
        Director::getInstance()->replaceScene(Scene::create());
        const Clock::time_point t0 = Clock::now();
        h.step(1);
        return msSince(t0);
    });
}

BENCHMARK(NodesFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NodesTouch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NodesReplace)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
