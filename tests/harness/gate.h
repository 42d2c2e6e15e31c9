// A gate for tests: work on another thread held at a point until the test opens it, without
// any sleep on either side.
#pragma once
#include <condition_variable>
#include <mutex>

// Work on another thread held until the test opens the gate: the first call of hold() waits
// there (later calls pass); the test waits until it is held.
class Gate {
public:
    void hold() {
        std::unique_lock<std::mutex> lock(m_);
        if (used_) return;
        used_ = held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        held_ = false;
    }
    void wait_held() {
        std::unique_lock<std::mutex> lock(m_);
        changed_.wait(lock, [this] { return held_; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable changed_;
    bool used_ = false, held_ = false, open_ = false;
};
