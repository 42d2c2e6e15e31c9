// The draw list: what is added and appended to it is held to the byte, in order, however it
// grows, and a copy of a list is the same quads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/draw_list.h"

using eng::BlendMode;
using eng::DrawList;
using eng::Quad;

namespace {

// A quad unlike any other of the same `n`: every field holds something of n's.
Quad numbered(int n) {
    Quad q = Quad();
    q.texture = reinterpret_cast<eng::Texture*>(std::uintptr_t(0x1000 + 16 * n));
    for (int k = 0; k < 4; ++k) {
        q.corners[k] = {float(n) + 0.25f * float(k), -float(n) - float(k)};
        q.uv[k] = {float(k) / 4, float(n % 7) / 8};
    }
    q.color = {float(n % 3) / 2, float(n % 5) / 4, 0.5f, float(n % 11) / 10};
    q.blend = BlendMode(n % 4);
    return q;
}

bool sameBytes(const DrawList& list, const std::vector<Quad>& want) {
    return list.size() == want.size() && list.quads().size() == want.size() &&
           (want.empty() || std::memcmp(list.quads().data(), want.data(), want.size() * sizeof(Quad)) == 0);
}

}  // namespace

TEST(RenderDrawList, AddsAndAppendsAreHeldInOrderToTheByteAsTheListGrows) {
    DrawList before;  // a frame before, parts of which are drawn again
    for (int i = 0; i < 300; ++i) before.add(numbered(1000 + i));
    // Each round: a few quads of its own, a part of the frame before, and again one of the
    // list's own quads (which may be the add that makes the list move to more room).
    struct Step {
        int adds;
        size_t begin, end;
    };
    const Step steps[] = {{1, 0, 0}, {0, 0, 1}, {3, 10, 40}, {15, 0, 300}, {2, 299, 300}, {40, 5, 6}, {1, 100, 250}};
    DrawList list;
    std::vector<Quad> want;
    int n = 0;
    for (int round = 0; round < 30; ++round) {
        for (const Step& s : steps) {
            for (int a = 0; a < s.adds; ++a) {
                want.push_back(numbered(n));
                list.add(numbered(n++));
            }
            want.insert(want.end(), before.quads().begin() + long(s.begin), before.quads().begin() + long(s.end));
            list.append(before, s.begin, s.end);
            const Quad own = want[want.size() / 2];
            want.push_back(own);
            list.add(list.quads()[list.size() / 2]);
            ASSERT_TRUE(sameBytes(list, want)) << "round " << round << ", " << list.size() << " quads";
        }
    }
    EXPECT_EQ(list.copies(), 30 * std::size(steps));

    // A copy holds the same quads; a copy over a longer or a shorter list too.
    const DrawList copy = list;
    EXPECT_TRUE(sameBytes(copy, want));
    EXPECT_EQ(copy.stamp(), list.stamp());
    DrawList longer = list, shorter;
    longer.append(before, 0, 300);
    shorter.add(numbered(-1));
    longer = before;
    shorter = list;
    EXPECT_TRUE(sameBytes(longer, std::vector<Quad>(before.quads().begin(), before.quads().end())));
    EXPECT_TRUE(sameBytes(shorter, want));
    const DrawList& itself = shorter;
    shorter = itself;
    EXPECT_TRUE(sameBytes(shorter, want));

    // Cleared, it is empty under a new stamp, and fills again the same way.
    const unsigned long long stamp = list.stamp();
    list.clear();
    EXPECT_TRUE(sameBytes(list, {}));
    EXPECT_EQ(list.copies(), 0u);
    EXPECT_NE(list.stamp(), stamp);
    list.append(before, 0, 300);
    EXPECT_TRUE(sameBytes(list, std::vector<Quad>(before.quads().begin(), before.quads().end())));
}
