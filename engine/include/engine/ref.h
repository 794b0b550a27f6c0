#pragma once
// Intrusive reference counting. The scene graph and the action manager hold
// strong references; game code keeps plain non-owning pointers. Objects made
// by a create() function start in the autorelease pool, which the director
// drains at the frame's release point, so a node that is created but never
// added does not leak, and a node removed inside a handler lives until the
// handler has returned.

#include <cstddef>
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the current autorelease pool. Returns this.
    Ref* autorelease();
    std::uint32_t getReferenceCount() const { return refCount_; }

    // Engine objects come from pools of like-sized blocks, so that the many
    // nodes and actions of a scene lie side by side in the order they were
    // made and a walk over them reads memory in order. (The destructor is
    // virtual, so the size freed is the object's own.)
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

protected:
    Ref() = default;

private:
    std::uint32_t refCount_ = 1;
};

// An allocator for the buffers of engine containers (a sequence's steps, a
// record's actions), from the same pools as the objects, so that a small
// buffer lies beside the buffers of the objects made just before and after.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
    T* allocate(std::size_t n) { return static_cast<T*>(Ref::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Ref::operator delete(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const {
        return false;
    }
};

// Strong reference for engine containers.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        T* t = p_;
        p_ = o.p_;
        o.p_ = t;
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

}  // namespace engine
