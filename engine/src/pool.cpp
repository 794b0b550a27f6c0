// Pools of like-sized blocks for the engine's objects (nodes, actions,
// listeners, the scheduler's records).
//
// A scene of many nodes is walked every frame (the scheduler) and on every
// change of scene (exit, cleanup, release). With each object on its own in
// the general heap, the objects of one node lie scattered among those of the
// others and every walk reads a little of many cache lines. Here blocks of
// one size come from slabs of 64 KiB, handed out in address order while a
// slab is fresh, so the objects made one after the other (a scene's nodes,
// each one's actions) lie side by side and a walk in the order they were made
// reads memory in order.
//
// Slabs are cut, in address order, from chunks of 1 MiB, each one allocation
// from the heap: the heap gives a block this large and this aligned pages of
// its own, and the bookkeeping it writes beside each such block would cost a
// slab of its own two more pages to touch, and the system a mapping. A short
// run that makes a handful of objects of each size touches one page or two
// per size, and asks the system once.
//
// A slab whose blocks are all free goes back to its chunk, except one kept per
// size so that a scene made and let go again and again does not churn; a
// chunk whose slabs are all back goes back to the heap, except the last. The
// engine runs on one thread, as its autorelease pool does; so do the pools.
// Under AddressSanitizer every block comes from the heap, so that it still
// sees each object's use after its release.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

#include "internal.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_POOLS 0
#endif
#endif
#ifndef VELMORA_POOLS
#define VELMORA_POOLS 1
#endif

namespace engine::detail {
namespace {

#if VELMORA_POOLS

constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxBlock = 512;
constexpr std::size_t kClasses = kMaxBlock / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass;
struct Chunk;

// The slab's header sits at its start; a block finds it by rounding down.
struct Slab {
    SizeClass* owner;
    Chunk* chunk;
    Slab* prev;          // among the slabs of its size that have room
    Slab* next;          // the same; given back, among its chunk's
    FreeBlock* free;     // blocks given back
    std::size_t bumped;  // offset of the next block never handed out
    std::uint32_t live;
    bool listed;  // in the owner's list of slabs with room
};

// Blocks start on a cache line, so that one of 64 bytes is one line.
constexpr std::size_t kLine = 64;
constexpr std::size_t kHeader = (sizeof(Slab) + kLine - 1) / kLine * kLine;

constexpr std::size_t kChunkSlabs = 16;

// The slabs of a size and the chunks that have room are lists through their
// own prev, next and listed.
template <class T>
void pushFront(T*& head, T* x) {
    x->prev = nullptr;
    x->next = head;
    if (head) head->prev = x;
    head = x;
    x->listed = true;
}

template <class T>
void takeOut(T*& head, T* x) {
    if (x->prev) x->prev->next = x->next;
    if (x->next) x->next->prev = x->prev;
    if (head == x) head = x->next;
    x->listed = false;
}

struct Chunk {
    char* base = nullptr;
    std::size_t cut = 0;    // slabs cut from its start so far
    std::size_t used = 0;   // of those, the ones out of `back`
    Slab* back = nullptr;   // slabs given back, for the next one asked for
    Chunk* prev = nullptr;  // among the chunks with room
    Chunk* next = nullptr;
    bool listed = false;

    bool hasRoom() const { return back || cut < kChunkSlabs; }
};

class Chunks {
public:
    Slab* take() {
        if (!withRoom_) list(newChunk());
        Chunk* c = withRoom_;
        Slab* s;
        if (c->back) {
            s = c->back;
            c->back = s->next;
        } else {
            s = reinterpret_cast<Slab*>(c->base + c->cut * kSlabBytes);
            ++c->cut;
        }
        ++c->used;
        s->chunk = c;
        if (!c->hasRoom()) unlist(c);
        return s;
    }

    void give(Slab* s) {
        Chunk* c = s->chunk;
        s->next = c->back;
        c->back = s;
        --c->used;
        if (c->used == 0 && count_ > 1) {
            if (c->listed) unlist(c);
            ::operator delete(c->base, std::align_val_t(kSlabBytes));
            delete c;
            --count_;
            return;
        }
        if (!c->listed) list(c);
    }

private:
    Chunk* newChunk() {
        auto* c = new Chunk;
        c->base = static_cast<char*>(::operator new(kChunkSlabs* kSlabBytes, std::align_val_t(kSlabBytes)));
        ++count_;
        return c;
    }

    void list(Chunk* c) { pushFront(withRoom_, c); }
    void unlist(Chunk* c) { takeOut(withRoom_, c); }

    Chunk* withRoom_ = nullptr;
    std::size_t count_ = 0;
};

Chunks& chunks() {
    // Never destroyed: objects may be released at exit.
    static Chunks* all = new Chunks;
    return *all;
}

struct SizeClass {
    std::size_t block = 0;
    Slab* withRoom = nullptr;  // the first is handed out from
    Slab* spare = nullptr;     // an empty slab kept for the next time

    bool hasRoom(const Slab* s) const { return s->free || s->bumped + block <= kSlabBytes; }

    void list(Slab* s) { pushFront(withRoom, s); }
    void unlist(Slab* s) { takeOut(withRoom, s); }

    Slab* newSlab() {
        Slab* s = spare;
        spare = nullptr;
        if (!s) s = chunks().take();
        s->owner = this;
        s->free = nullptr;
        s->bumped = kHeader;
        s->live = 0;
        s->listed = false;
        return s;
    }

    void* allocate() {
        if (!withRoom) list(newSlab());
        Slab* s = withRoom;
        void* p;
        if (s->free) {
            p = s->free;
            s->free = s->free->next;
        } else {
            p = reinterpret_cast<char*>(s) + s->bumped;
            s->bumped += block;
        }
        ++s->live;
        if (!hasRoom(s)) unlist(s);
        return p;
    }

    void release(Slab* s, void* p) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = s->free;
        s->free = b;
        --s->live;
        if (s->live == 0) {
            if (s->listed) unlist(s);
            if (spare) {
                chunks().give(s);
            } else {
                spare = s;
            }
            return;
        }
        if (!s->listed) list(s);
    }
};

SizeClass* classes() {
    // Never destroyed: objects may be released at exit.
    static SizeClass* all = [] {
        auto* c = new SizeClass[kClasses];
        for (std::size_t i = 0; i < kClasses; ++i) c[i].block = (i + 1) * kGrain;
        return c;
    }();
    return all;
}

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

#endif

}  // namespace

void* poolAllocate(std::size_t size) {
#if VELMORA_POOLS
    if (size <= kMaxBlock) return classes()[classOf(size)].allocate();
#endif
    return ::operator new(size);
}

void poolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
#if VELMORA_POOLS
    if (size <= kMaxBlock) {
        auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~(kSlabBytes - 1));
        assert(slab->owner == &classes()[classOf(size)] && "a pooled block freed with another size");
        slab->owner->release(slab, p);
        return;
    }
#endif
    // Sized, so that a block freed with another size than it was made with
    // is caught where the heap checks it (AddressSanitizer does); clang
    // before 19 leaves sized deallocation off unless asked.
#if defined(__cpp_sized_deallocation)
    ::operator delete(p, size);
#else
    (void)size;
    ::operator delete(p);
#endif
}

}  // namespace engine::detail
