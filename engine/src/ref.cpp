#include <cassert>
#include <vector>

#include "engine/ref.h"
#include "internal.h"

namespace engine {
namespace {

std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

Ref::~Ref() = default;

void* Ref::operator new(std::size_t size) { return detail::poolAllocate(size); }

void Ref::operator delete(void* p, std::size_t size) noexcept { detail::poolFree(p, size); }

void Ref::retain() {
    assert(refCount_ > 0 && "retain() on an object that was already destroyed");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release() without a matching retain()");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

namespace detail {

void drainAutoreleasePool() {
    // Releasing may destroy objects whose destructors hand further objects
    // to the pool; those are released in the same drain.
    std::vector<Ref*> batch;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* r : batch) r->release();
        batch.clear();
    }
}

std::size_t autoreleasePoolSize() { return pool().size(); }

}  // namespace detail
}  // namespace engine
