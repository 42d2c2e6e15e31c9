// Memory given back to the system after a screen change, on a helper thread.
#include "engine/runtime/memory_return.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/runtime/runtime.h"

namespace eng {

// A single thread sleeps until an ask wakes it, trims the heap with the lock released, then
// publishes how many asks that trim covered. ask() raises `asks` and flush() waits for `returns`
// to catch up. `m` guards the flags and counters but not `thread`, which ask() tests and assigns
// unlocked, so asks must come from one thread at a time.
struct MemoryReturn::Helper {
    std::mutex m;
    std::condition_variable work, done;
    bool asked = false, stopping = false;
    int asks = 0, returns = 0;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [this] { return stopping || asked; });
            if (stopping) return;
            asked = false;
            // Read before unlocking, because an ask made during the trim needs another pass: with
            // asks at 3 here and a fourth arriving meanwhile, returns becomes 3 and flush() keeps
            // waiting.
            const int upTo = asks;
            lock.unlock();
#if defined(__GLIBC__)
            malloc_trim(0);  // every arena's free pages, not only the top of the heap
#endif
            lock.lock();
            returns = upTo;
            done.notify_all();
        }
    }
};

MemoryReturn::MemoryReturn() : helper_(std::make_shared<Helper>()) {}

MemoryReturn::~MemoryReturn() {
    {
        std::lock_guard<std::mutex> lock(helper_->m);
        helper_->stopping = true;
    }
    helper_->work.notify_all();
    if (helper_->thread.joinable()) helper_->thread.join();
}

bool MemoryReturn::available() {
#if defined(__GLIBC__)
    return kBuildHasThreads;
#else
    return false;
#endif
}

void MemoryReturn::ask() {
    if (!available()) return;
    {
        std::lock_guard<std::mutex> lock(helper_->m);
        helper_->asked = true;
        ++helper_->asks;
    }
    if (!helper_->thread.joinable()) helper_->thread = std::thread([h = helper_] { h->run(); });
    helper_->work.notify_one();
}

int MemoryReturn::returns() const {
    std::lock_guard<std::mutex> lock(helper_->m);
    return helper_->returns;
}

void MemoryReturn::flush() {
    std::unique_lock<std::mutex> lock(helper_->m);
    // Passes at once where ask() does nothing, since both counts stay 0.
    helper_->done.wait(lock, [this] { return helper_->returns >= helper_->asks; });
}

}  // namespace eng
