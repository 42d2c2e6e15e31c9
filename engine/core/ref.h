// Reference counting with automatic release at the end of the frame.
//
// A new object starts with one reference. autorelease() hands that reference to the
// frame's release pool, which drops it when the frame ends; anything that wants the object
// to live longer (a parent node, the stage, a RefPtr) retains it first.
#pragma once
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Drops one reference; deletes the object when none is left.
    void release();
    // Puts one reference into the current release pool; returns this for chaining.
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refs_ = 1;
};

// The pool drained at the end of every frame (and by tests when they like).
class ReleasePool {
public:
    static void add(Ref* r);
    // Releases everything added so far (objects added while draining wait for the next drain).
    static void drain();
    static int pending();
};

// Owning smart pointer that retains and releases.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { *this = RefPtr(); }

private:
    T* p_ = nullptr;
};

// Convenience for factories: new object, init(args...), autoreleased; nullptr when init fails.
template <class T, class... A>
T* makeAutoreleased(A&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<A>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng
