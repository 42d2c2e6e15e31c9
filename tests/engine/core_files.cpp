// Core services: reference counting, the release pool, file lookup and atomic writes, the
// random source and the debug log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

TEST(CoreFiles, ReleasePoolDropsOneReferenceEachAtTheDrainAndRefPtrHolds) {
    World w;
    Node* kept = Node::create();
    Node* dropped = Node::create();
    RefPtr<Node> holder(kept);
    EXPECT_EQ(kept->referenceCount(), 2);
    EXPECT_EQ(ReleasePool::pending(), 2);
    // Objects autoreleased while draining wait for the next drain.
    struct Late : Node {
        ~Late() override { Node::create(); }
    };
    (new Late())->autorelease();
    ReleasePool::drain();
    EXPECT_EQ(kept->referenceCount(), 1);
    EXPECT_EQ(ReleasePool::pending(), 1);
    ReleasePool::drain();
    EXPECT_EQ(ReleasePool::pending(), 0);
    (void)dropped;
}

TEST(CoreFiles, LookupSearchesFoldersInOrderAndReadsBytes) {
    enginetest::TempDir a, b;
    b.put("shared.png", "from b");
    a.put("shared.png", "from a");
    b.put("only_b.mp3", std::string("\0\1\2", 3));
    FileLookup files;
    files.addSearchFolder(a.path + "/");
    files.addSearchFolder(b.path);
    EXPECT_EQ(*files.read("shared.png"), "from a");
    EXPECT_EQ(files.read("only_b.mp3")->size(), 3u);
    EXPECT_EQ(*files.find("only_b.mp3"), b.path + "/only_b.mp3");
    EXPECT_FALSE(files.find("missing.png"));
    EXPECT_FALSE(files.find(""));
    EXPECT_EQ(*files.read(a.file("shared.png")), "from a");  // absolute paths are read as they are
    mkdir(a.file("folder.png").c_str(), 0755);
    EXPECT_FALSE(files.find("folder.png"));                  // a folder is no file
    EXPECT_FALSE(readWholeFile(a.path));
}

TEST(CoreFiles, WritesAtomicallyAndLeavesTheOldFileOnFailure) {
    enginetest::TempDir dir;
    std::string path = dir.file("settings.txt");
    ASSERT_TRUE(writeFileAtomically(path, "one"));
    ASSERT_TRUE(writeFileAtomically(path, "two"));
    EXPECT_EQ(*readWholeFile(path), "two");
    struct stat st;
    EXPECT_NE(stat((path + ".tmp").c_str(), &st), 0);  // no temporary left behind
    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/folder/x"), "three"));
    // A path that names a folder cannot be replaced by a file: fails, and the temporary goes.
    ASSERT_EQ(mkdir(dir.file("taken").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.file("taken/inner").c_str(), 0755), 0);
    EXPECT_FALSE(writeFileAtomically(dir.file("taken"), "four"));
    EXPECT_NE(stat(dir.file("taken.tmp").c_str(), &st), 0);
    EXPECT_EQ(*readWholeFile(path), "two");
}

TEST(CoreFiles, RandomIsRepeatableBySeedAndSpreadsOverTheRange) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> xa, xb, xc;
    for (int i = 0; i < 1000; ++i) {
        xa.push_back(a.next32());
        xb.push_back(b.next32());
        xc.push_back(c.next32());
    }
    EXPECT_EQ(xa, xb);
    EXPECT_NE(xa, xc);
    EXPECT_EQ(std::set<uint32_t>(xa.begin(), xa.end()).size(), xa.size());
    // Every residue modulo 3 (how a celebration picks its burst) turns up about as often.
    int counts[3] = {0, 0, 0};
    Random r(1);
    for (int i = 0; i < 30000; ++i) ++counts[r.next32() % 3];
    for (int k : counts) EXPECT_NEAR(k, 10000, 400);
    int high = 0;
    for (uint32_t v : xa) high += v >> 31;
    EXPECT_NEAR(high, 500, 60);  // the top bit is as random as the rest
    a.reseed(42);
    EXPECT_EQ(a.next32(), xa[0]);
    for (int i = 0; i < 1000; ++i) {
        float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

TEST(CoreFiles, LogFormatsOneLinePerCallIntoTheSink) {
    World w;
    eng::log("x= %f  y = %f", 384.0, 200.5);
    eng::log("TOOL USING =%d\n", 3);
    std::string big(3000, 'a');
    eng::log("%s!", big.c_str());
    ASSERT_EQ(w.log.lines.size(), 3u);
    EXPECT_EQ(w.log.lines[0], "x= 384.000000  y = 200.500000");
    EXPECT_EQ(w.log.lines[1], "TOOL USING =3");
    EXPECT_EQ(w.log.lines[2], big + "!");
}
