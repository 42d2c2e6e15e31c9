// The runtime's memory: a picture the game lets go of goes back to the system at once, however
// many pictures came and went before it, so that the heap keeps no pictures' worth of holes.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/backends/headless/headless.h"
#include "engine/render/image.h"
#include "engine/runtime/runtime.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MF_MEMORY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MF_MEMORY_SANITIZED 1
#endif

using namespace eng;

namespace {

#if defined(__GLIBC__) && !defined(MF_MEMORY_SANITIZED)
struct Held {
    size_t mapped;     // bytes in blocks mapped on their own
    size_t heapFree;   // bytes free inside the heap, kept by the allocator
};

Held held() {
    struct mallinfo2 m = mallinfo2();
    return Held{m.hblkhd, m.fordblks};
}
#endif

// Shots of the screen, the size of the photo, taken and dropped one after another as photos
// are: each is a block of its own while it lives and goes back to the system when dropped; the
// heap keeps none of it. Left to itself, glibc would put every picture after the first one in
// the heap and keep its memory when it is freed.
TEST(RuntimeMemory, PicturesLetGoOfGoBackToTheSystem) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the allocator is not glibc's";
#elif defined(MF_MEMORY_SANITIZED)
    GTEST_SKIP() << "the sanitizer has an allocator of its own";
#else
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    headless::Platform p(o);
    const size_t bytes = 768u * 1024u * 4u;
    ASSERT_EQ(p.runtime().shot().rgba.size(), bytes);  // the renderer keeps its capture from now on
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "shot " << round + 2);
        const Held before = held();
        {
            Image shot = p.runtime().shot();
            ASSERT_EQ(shot.rgba.size(), bytes);
            EXPECT_GE(held().mapped, before.mapped + bytes) << "the shot is a block of its own";
        }
        const Held after = held();
        EXPECT_LT(after.mapped, before.mapped + bytes / 2) << "the shot went back to the system";
        EXPECT_LT(after.heapFree, before.heapFree + bytes / 2) << "the heap kept the shot's memory";
    }
#endif
}

}  // namespace
