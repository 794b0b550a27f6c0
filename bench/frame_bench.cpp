// One headless frame of a busy scene: 1,000 sprites, each running a
// repeating sequence of move, scale, rotate and wait. No renderer, so this is
// the loop's own cost (input, scheduler, replacement point, release point).
//
// Global operator new is replaced by a counting one, so the benchmark also
// shows whether a steady-state frame allocates ("allocs_per_frame", which
// should be 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/headless.h"

namespace {
std::size_t gAllocations = 0;
}  // namespace

// These pair malloc with free by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The engine's pools take their slabs aligned.
void* operator new(std::size_t n, std::align_val_t align) {
    ++gAllocations;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace engine;

constexpr int kSprites = 1000;

Action* busyLoop(int i) {
    const float shift = static_cast<float>(i % 7) - 3.0f;
    return RepeatForever::create(Sequence::create({
        MoveBy::create(0.5f, Vec2(shift * 10.0f, 5.0f)),
        ScaleTo::create(0.25f, 1.2f),
        RotateTo::create(0.3f, static_cast<float>((i * 37) % 360)),
        DelayTime::create(0.1f),
        ScaleTo::create(0.25f, 1.0f, 0.9f),
        MoveBy::create(0.5f, Vec2(-shift * 10.0f, -5.0f)),
    }));
}

void BM_FrameOf1000AnimatedSprites(benchmark::State& state) {
    const std::size_t atStart = gAllocations;
    headless::Harness h;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::create("bench-sprite.png");  // a placeholder picture: no decoding cost
        s->setPosition(static_cast<float>(i % 40) * 19.0f, static_cast<float>(i / 40) * 40.0f);
        layer->addChild(s);
        s->runAction(busyLoop(i));
    }
    h.runScene(scene);
    h.step(240);  // past the first rounds: every container is at its size

    const std::size_t before = gAllocations;
    for (auto _ : state) h.step(1);
    const std::size_t allocations = gAllocations - before;

    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    // Proof that the counting operator new is the one in use.
    state.counters["setup_allocs"] = static_cast<double>(before - atStart);
    state.counters["sprites"] = kSprites;
}

BENCHMARK(BM_FrameOf1000AnimatedSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
