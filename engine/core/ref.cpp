// Reference counting and the release pool drained at the end of every frame.
#include "engine/core/ref.h"

#include <vector>

#include "engine/core/check.h"

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}
}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    ENG_CHECK(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::add(this);
    return this;
}

void ReleasePool::add(Ref* r) {
    ENG_CHECK(r != nullptr);
    pool().push_back(r);
}

void ReleasePool::drain() {
    std::vector<Ref*> now;
    now.swap(pool());
    for (Ref* r : now) r->release();
    // Keep the buffer for the next frame when nothing was added while draining.
    if (pool().empty()) {
        now.clear();
        pool().swap(now);
    }
}

int ReleasePool::pending() { return int(pool().size()); }

}  // namespace eng
