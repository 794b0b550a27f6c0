#pragma once
// Engine-internal seams between the node side (ref, node, drawables) and the
// loop side (director, scheduler, events). Not for game code.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::detail {

// pool.cpp: blocks for the engine's objects, from pools of like-sized blocks
// that keep objects made one after the other side by side. Blocks above a
// few hundred bytes come from the heap. Freed with the size allocated.
void* poolAllocate(std::size_t size);
void poolFree(void* p, std::size_t size) noexcept;

// ref.cpp: releases every object handed to the autorelease pool since the
// last drain. The director calls it at the frame's release point.
void drainAutoreleasePool();
// ref.cpp: objects waiting in the pool (tests).
std::size_t autoreleasePoolSize();

// particle_system.cpp: forgets the particle files read so far (a new
// loader, a cleared asset cache).
void clearParticleDefinitions();

// node.cpp: a node was added, removed or changed its z somewhere; events.cpp
// numbers the running scene's drawing order again at the next event.
void graphChanged();
std::uint64_t graphVersion();

}  // namespace engine::detail
