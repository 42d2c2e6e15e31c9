// Memory given back to the system after a screen change, off the frame loop. The allocator
// keeps what a screen frees (its pictures' scratch, the photos' buffers) as free pages between
// the pictures still shown, more of it or less from one round of play to the next; asked after
// each change, a helper thread has it hand those pages back.
#pragma once
#include <memory>

namespace eng {

class MemoryReturn {
public:
    MemoryReturn();
    // Waits for a return under way; one only asked for is dropped.
    ~MemoryReturn();
    MemoryReturn(const MemoryReturn&) = delete;
    MemoryReturn& operator=(const MemoryReturn&) = delete;

    // True where the build has threads and the allocator can give free pages back (glibc);
    // elsewhere ask() does nothing.
    static bool available();
    // Asks for the free memory to go back to the system soon, on the helper thread (started by
    // the first ask). Asks made before the helper gets to them make one return.
    void ask();
    // Returns done so far.
    int returns() const;
    // Waits until every ask made so far is done (tests and benchmarks).
    void flush();

private:
    struct Helper;
    std::shared_ptr<Helper> helper_;
};

}  // namespace eng
