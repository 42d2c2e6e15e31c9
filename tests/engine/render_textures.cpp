// The texture cache: one load per file, one log line for a bad file, images sized by their
// file, least-recently-used release of unused textures over budget (captures counted), and
// preloads on one decoder (uploaded a slice a frame) or, without threads, in slices between frames.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"
#include "tests/harness/gate.h"

using namespace eng;
using enginetest::World;

TEST(RenderTextures, LoadsOnceByNameAndAReplacedImageTakesTheNewSize) {
    World w;
    w.image("Dress 4_Use.png", 120, 300);
    w.image("Dress 5_Use.png", 90, 310);
    Sprite* a = Sprite::create("Dress 4_Use.png");
    Sprite* b = Sprite::create("Dress 4_Use.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(w.device.decodes, 1);
    EXPECT_EQ(a->contentSize(), Size(120, 300));
    a->setPosition(100, 100);
    EXPECT_TRUE(a->setTexture("Dress 5_Use.png"));
    EXPECT_EQ(a->contentSize(), Size(90, 310));
    EXPECT_EQ(a->file(), "Dress 5_Use.png");
    EXPECT_NEAR(a->boundingBox().minX(), 55, 1e-4);
}

TEST(RenderTextures, AMissingOrCorruptFileGivesNoSpriteAndOneLogLineNamingIt) {
    World w;
    w.resources.put("broken.png", "not a picture at all");
    w.image("ok.png", 4, 4);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Sprite::create("gone.png"), nullptr);
        EXPECT_EQ(Sprite::create("broken.png"), nullptr);
        w.frame();
    }
    EXPECT_EQ(w.log.countContaining("\"gone.png\""), 1);
    EXPECT_EQ(w.log.countContaining("\"broken.png\""), 1);
    EXPECT_EQ(w.device.decodes, 1);  // the corrupt file is not decoded again every frame

    // A sprite whose new image cannot be loaded stays as it was.
    Sprite* s = Sprite::create("ok.png");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->setTexture("gone.png"));
    EXPECT_EQ(s->file(), "ok.png");
    EXPECT_EQ(s->contentSize(), Size(4, 4));
}

TEST(RenderTextures, UnusedTexturesGoLeastRecentlyUsedFirstOnceOverBudget) {
    World w;
    for (int i = 0; i < 6; ++i) w.image("t" + std::to_string(i) + ".png", 16, 16);  // 1 KiB each
    w.textures.setBudget(4 * 1024);
    Scene* scene = w.run();
    Sprite* shown = Sprite::create("t0.png");
    scene->addChild(shown);
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(w.textures.get("t" + std::to_string(i) + ".png"));
    w.textures.get("t1.png");  // t1 is now more recent than t2 and t3
    EXPECT_EQ(w.textures.textureCount(), 4u);
    ASSERT_TRUE(w.textures.get("t4.png"));
    EXPECT_EQ(w.textures.textureCount(), 5u);  // over budget only until the frame ends...
    w.frame();                                 // ...then t2, the oldest unused, goes
    EXPECT_EQ(w.textures.textureCount(), 4u);
    EXPECT_EQ(w.textures.bytesHeld(), 4u * 1024);
    int decodes = w.device.decodes;
    w.textures.get("t0.png");  // in use by a node all along: kept
    w.textures.get("t1.png");
    EXPECT_EQ(w.device.decodes, decodes);
    w.textures.get("t2.png");  // was released: decoded again
    EXPECT_EQ(w.device.decodes, decodes + 1);
    w.frame();
    EXPECT_LE(w.textures.bytesHeld(), 4u * 1024);
    EXPECT_EQ(w.device.uploads - w.device.destroys, int(w.textures.textureCount()));

    // Textures held by nodes are never taken away, even far over budget.
    w.textures.setBudget(0);
    w.textures.trim();
    EXPECT_EQ(w.textures.textureCount(), 1u);
    EXPECT_EQ(shown->texture()->file(), "t0.png");
}

TEST(RenderTextures, PreloadDecodesAheadAndFinishesOnTheMainThread) {
    World w;
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        w.image(names.back(), 8 + i, 8);
    }
    names.push_back("absent.png");
    w.textures.preload(names);
    w.textures.preload(names);  // asking twice queues nothing new
    EXPECT_EQ(w.device.uploads, 0);  // uploads only happen on the main thread, later
    // A get() of a file still queued decodes it at once, and never twice.
    Texture* first = w.textures.get("p0.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 8);
    int added = w.textures.finishPreloads(true);
    EXPECT_EQ(added, 11);
    EXPECT_EQ(w.device.decodes, 12);
    EXPECT_EQ(w.textures.textureCount(), 12u);
    // A file found missing ahead is named when the game first asks for it, once.
    EXPECT_EQ(w.log.countContaining("\"absent.png\""), 0);
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(w.textures.get("absent.png"), nullptr);
    EXPECT_EQ(w.log.countContaining("\"absent.png\""), 1);
    for (const auto& n : names) EXPECT_FALSE(w.textures.isPreloading(n));
    Sprite* s = Sprite::create("p11.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), Size(19, 8));
    EXPECT_EQ(w.device.decodes, 12);
}

// A picture of one colour is filled, not sampled. Read ahead, its decoder looks at the pixels;
// the texture must know the same as one loaded at once, whichever way the preload is finished
// (uploaded in a slice, or asked for while still queued).
TEST(RenderTextures, APreloadedPictureKnowsWhetherItIsOfOneColour) {
    struct Case {
        const char* file;
        std::string bytes;
        bool one;
        ColorF colour;
    };
    const Case cases[] = {
        {"black.png", "IMG 40 30 0 0 0 255", true, {0, 0, 0, 1}},
        {"clear.png", "IMG 64 64 0 0 0 0", true, {0, 0, 0, 0}},
        {"tinted.png", "IMG 3 2 255 0 51 102", true, {1, 0, 0.2f, 0.4f}},
        {"last_row.png", "ROWS 32 0 0 0 0 / 0 0 0 0 / 0 0 0 1", false, {}},  // clear but for its last row
        {"first_row.png", "ROWS 8 9 9 9 255 / 0 0 0 255", false, {}},
    };
    for (bool askedWhileQueued : {false, true}) {
        SCOPED_TRACE(askedWhileQueued ? "asked for while queued" : "uploaded in a slice");
        World w;
        std::vector<std::string> names;
        for (const Case& c : cases) {
            w.resources.put(c.file, c.bytes);
            names.push_back(c.file);
        }
        w.textures.preload(names);
        if (!askedWhileQueued) {
            EXPECT_EQ(w.textures.finishPreloads(true), int(names.size()));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            Texture* t = w.textures.get(c.file);
            ASSERT_TRUE(t);
            EXPECT_EQ(t->isOneColour(), c.one);
            if (!c.one) continue;
            EXPECT_NEAR(t->colour().r, c.colour.r, 1e-6);
            EXPECT_NEAR(t->colour().g, c.colour.g, 1e-6);
            EXPECT_NEAR(t->colour().b, c.colour.b, 1e-6);
            EXPECT_NEAR(t->colour().a, c.colour.a, 1e-6);
        }
        EXPECT_EQ(w.device.decodes, int(names.size()));
    }
}

TEST(RenderTextures, PicturesMadeIntoTexturesCountAgainstTheBudgetWhileTheyLive) {
    World w;
    for (int i = 0; i < 3; ++i) w.image("t" + std::to_string(i) + ".png", 16, 16);  // 1 KiB each
    w.textures.setBudget(3 * 1024);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.textures.get("t" + std::to_string(i) + ".png"));
    EXPECT_EQ(w.textures.bytesHeld(), 3u * 1024);

    // A capture: a picture made into a texture, as the camera's photo is.
    Image photo;
    photo.width = photo.height = 16;
    photo.rgba.assign(16 * 16 * 4, 200);
    RefPtr<Texture> shown(Texture::create(photo));
    ASSERT_TRUE(shown);
    EXPECT_EQ(w.textures.pictureBytes(), 1024u);
    EXPECT_EQ(w.textures.bytesHeld(), 4u * 1024);
    w.frame();  // over budget: the oldest unused texture of the cache makes room
    EXPECT_EQ(w.textures.textureCount(), 2u);
    EXPECT_EQ(w.textures.bytesHeld(), 3u * 1024);

    shown.reset();  // the photo let go
    EXPECT_EQ(w.textures.pictureBytes(), 0u);
    EXPECT_EQ(w.textures.bytesHeld(), 2u * 1024);
}

TEST(RenderTextures, DecodedPreloadsAreUploadedASliceAtATime) {
    World w;
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("s" + std::to_string(i) + ".png");
        w.image(names.back(), 16, 16);  // 1 KiB each
    }
    w.textures.preload(names);
    EXPECT_EQ(w.textures.finishPreloads(true, 2 * 1024), 2);
    EXPECT_EQ(w.device.uploads, 2);
    EXPECT_EQ(w.textures.finishPreloads(true, 1), 1);  // at least one, however small the slice
    int waiting = 0;
    for (const auto& n : names) waiting += w.textures.isPreloading(n);
    EXPECT_EQ(waiting, 3);  // decoded, waiting for their slice
    ASSERT_TRUE(w.textures.get(names.back()));  // one asked for now is uploaded now
    EXPECT_EQ(w.textures.finishPreloads(true), 2);
    EXPECT_EQ(w.device.decodes, 6);
    EXPECT_EQ(w.textures.textureCount(), 6u);
}

// A slice is what the frame pays for on the GPU: the pictures that fit in it together, or one
// larger picture alone, never a large one and then more.
TEST(RenderTextures, ASliceUploadsWhatFitsInItsBytesOrOneLargerPictureAlone) {
    World w;
    w.image("a_backdrop.png", 32, 32);  // 4 KiB
    w.image("b.png", 16, 16);           // 1 KiB each
    w.image("c.png", 16, 16);
    w.image("d.png", 16, 16);
    w.image("e.png", 32, 16);           // 2 KiB
    w.textures.preload({"a_backdrop.png", "b.png", "c.png", "d.png", "e.png"});
    struct Slice {
        size_t maxBytes;
        size_t uploaded;  // bytes this slice adds
    };
    const Slice slices[] = {
        {1536, 4096},  // the backdrop, larger than the slice, alone
        {1536, 1024},  // b; c would go past the slice
        {2048, 2048},  // c and d (e would not fit beside them)
        {1024, 2048},  // e alone
    };
    for (const Slice& s : slices) {
        size_t before = w.textures.bytesHeld();
        w.textures.finishPreloads(true, s.maxBytes);
        EXPECT_EQ(w.textures.bytesHeld() - before, s.uploaded) << "slice of " << s.maxBytes;
    }
    EXPECT_EQ(w.textures.pendingPreloads(), 0u);
    EXPECT_EQ(w.textures.textureCount(), 5u);
}

// A screen's images queued as one batch and taken up a slice a call, by the decoder or by a
// call that waits, give the same pictures and the same failures as the files loaded one at
// a time; they land in the order asked for (a screen lists its backdrop first), whatever
// their names, and one the game asks for meanwhile is taken out of the batch.
TEST(RenderTextures, ABatchTakenUpInSlicesGivesTheSamePicturesAsOneAtATime) {
    struct File {
        const char* name;
        const char* bytes;  // nullptr: not packaged
        bool picture;
    };
    const File files[] = {
        {"w_backdrop.png", "ROWS 24 10 20 30 255 / 40 50 60 255 / 70 80 90 128", true},
        {"m_tile.png", "IMG 16 16 200 100 0 255", true},
        {"k_missing.png", nullptr, false},
        {"c_button.png", "ROWS 5 1 2 3 4 / 5 6 7 8", true},
        {"t_corrupt.png", "not a picture", false},
        {"b_asked_meanwhile.png", "IMG 9 3 0 0 0 0", true},
        {"a_last.png", "ROWS 12 9 9 9 255 / 0 0 0 255 / 9 9 9 255", true},
    };
    const char* const loadedBefore = "h_loaded.png";
    const char* const askedMeanwhile = "b_asked_meanwhile.png";
    struct Mode {
        const char* name;
        size_t slice;
        bool wait;  // the call decodes beside the decoder and waits, or takes what it finished
    };
    const Mode modes[] = {
        {"one picture a call, by the decoder", 1, false},
        {"one picture a call, waiting", 1, true},
        {"2 KiB a call, by the decoder", 2048, false},
        {"everything at once, waiting", SIZE_MAX, true},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        World w;
        w.image(loadedBefore, 4, 4);
        std::vector<std::string> batch = {loadedBefore};
        for (const File& f : files) {
            if (f.bytes) w.resources.put(f.name, f.bytes);
            batch.push_back(f.name);
        }
        batch.push_back("m_tile.png");  // listed twice
        ASSERT_TRUE(w.textures.get(loadedBefore));
        const int decodesBefore = w.device.decodes;

        w.textures.preload(batch);
        // The pictures still to land, in the order asked for (a failure takes no room in a
        // slice, and may go up beside a picture asked for before it).
        std::vector<std::string> waiting;
        for (const File& f : files)
            if (f.picture && f.name != std::string(askedMeanwhile)) waiting.push_back(f.name);
        const std::vector<std::string> inOrder = waiting;
        std::vector<std::string> landed;
        bool asked = false;
        while (w.textures.pendingPreloads() > 0) {
            w.textures.finishPreloads(mode.wait, mode.slice);
            for (auto f = waiting.begin(); f != waiting.end();) {
                if (w.textures.isPreloading(*f)) {
                    ++f;
                    continue;
                }
                landed.push_back(*f);
                f = waiting.erase(f);
            }
            if (!asked) {
                asked = true;
                ASSERT_TRUE(w.textures.get(askedMeanwhile));
            }
            if (!mode.wait) std::this_thread::yield();  // the decoder's next file
        }
        EXPECT_EQ(landed, inOrder);
        EXPECT_EQ(w.device.decodes - decodesBefore, int(std::size(files)) - 1) << "each packaged file decoded once";

        // The same files, one at a time, in a cache of their own.
        TextureCache one(&w.device);
        for (const File& f : files) {
            SCOPED_TRACE(f.name);
            const int linesBefore = w.log.countContaining(f.name);
            Texture* fromBatch = w.textures.get(f.name);
            Texture* alone = one.get(f.name);
            ASSERT_EQ(fromBatch != nullptr, alone != nullptr);
            EXPECT_EQ(w.log.countContaining(f.name) - linesBefore, fromBatch ? 0 : 2) << "one line from each cache";
            if (!alone) continue;
            const Image& a = w.device.live.at(fromBatch->handle());
            const Image& b = w.device.live.at(alone->handle());
            EXPECT_EQ(a.width, b.width);
            EXPECT_EQ(a.height, b.height);
            EXPECT_EQ(a.rgba, b.rgba);
            EXPECT_EQ(fromBatch->isOneColour(), alone->isOneColour());
            EXPECT_EQ(fromBatch->colour().r, alone->colour().r);
            EXPECT_EQ(fromBatch->colour().a, alone->colour().a);
        }
        EXPECT_EQ(w.textures.textureCount(), std::size(files) - 2 + 1);
    }
}

// A device whose first decode on another thread than the test's waits at a gate until the
// test opens it; it counts the decodes the test's own thread does.
class GatedDevice : public enginetest::FakeDevice {
public:
    bool decode(const std::string& bytes, Image& out) override {
        if (std::this_thread::get_id() == test_) {
            ++onTestThread;
            return FakeDevice::decode(bytes, out);
        }
        gate_.hold();
        bool ok = FakeDevice::decode(bytes, out);
        std::lock_guard<std::mutex> lock(m_);
        ++onDecoder_;
        decoded_.notify_all();
        return ok;
    }
    // Waits until a decode waits at the gate.
    void waitForTheGate() { gate_.wait_held(); }
    void open() { gate_.open(); }
    // Whether the decoder thread comes to have decoded `n` files in all (the bound only ends a
    // test whose decoder never wakes).
    bool decoderDecodes(int n) {
        std::unique_lock<std::mutex> lock(m_);
        return decoded_.wait_for(lock, std::chrono::seconds(60), [&] { return onDecoder_ >= n; });
    }
    std::atomic<int> onTestThread{0};

private:
    const std::thread::id test_ = std::this_thread::get_id();
    Gate gate_;
    std::mutex m_;
    std::condition_variable decoded_;
    int onDecoder_ = 0;
};

// One decoder, which takes up a frame's preloads once that frame is drawn (the software
// renderer's threads draw it meanwhile); a file the frame needs while it is still queued is
// decoded at once on the frame's own thread, not after the files ahead of it.
TEST(RenderTextures, OneDecoderTakesUpPreloadsAfterTheFrameAndAFileNeededNowIsDecodedNow) {
    World w;
    GatedDevice device;
    struct Opener {
        GatedDevice& d;
        ~Opener() { d.open(); }  // before the cache stops its decoder
    };
    TextureCache cache(&device);
    Opener opener{device};
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back("q" + std::to_string(i) + ".png");
        w.image(names.back(), 8 + i, 4);
    }
    cache.preload(names);
    EXPECT_EQ(device.decodes, 0);  // not while the frame that asked draws
    EXPECT_EQ(cache.finishPreloads(), 0);  // its end: the decoder takes up the first file
    device.waitForTheGate();
    for (int i = 3; i >= 1; --i) {  // the decoder is busy with q0: the rest are still queued
        Texture* t = cache.get(names[i]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 8 + i);
    }
    EXPECT_EQ(device.onTestThread, 3);
    EXPECT_TRUE(cache.isPreloading("q0.png"));
    device.open();
    EXPECT_EQ(cache.finishPreloads(true), 1);
    EXPECT_EQ(cache.textureCount(), 4u);
    EXPECT_EQ(device.decodes, 4);
}

// The frame's own thread can empty the queue (a file it needs at once): the decoder must
// still take up what a later frame queues. (It once slept on with those files queued, and
// the screen they were for decoded them all in its first frame.)
TEST(RenderTextures, TheDecoderTakesUpALaterFramesPreloadsAfterTheFrameEmptiedTheQueue) {
    World w;
    GatedDevice device;
    struct Opener {
        GatedDevice& d;
        ~Opener() { d.open(); }
    };
    TextureCache cache(&device);
    Opener opener{device};
    for (const char* f : {"a.png", "b.png", "later.png"}) w.image(f, 6, 6);
    cache.preload({"a.png", "b.png"});
    cache.finishPreloads();
    device.waitForTheGate();        // the decoder holds a.png
    ASSERT_TRUE(cache.get("b.png"));  // decoded here: the queue is empty
    EXPECT_EQ(device.onTestThread, 1);
    device.open();
    EXPECT_EQ(cache.finishPreloads(true), 1);  // a.png in; the decoder waits for work

    cache.preload({"later.png"});  // the next frame's
    cache.finishPreloads();
    EXPECT_TRUE(device.decoderDecodes(2)) << "the decoder never took up the later frame's preload";
    cache.finishPreloads(true);  // (the frame's own call may already have taken it in)
    EXPECT_EQ(device.onTestThread, 1);
    EXPECT_EQ(cache.textureCount(), 3u);
}

// Without threads (a browser) the preloads wait in a queue, and each call between frames
// decodes a slice of it: with no time to spend, exactly one file. Paused, they stay queued.
TEST(RenderTextures, PreloadsInSlicesDecodeOneFileACallAndWaitWhilePaused) {
    World w;
    w.textures.workInSlices(0);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back("s" + std::to_string(i) + ".png");
        w.image(names.back(), 10 + i, 6);
    }
    names.push_back("absent.png");
    w.textures.pausePreloads(true);
    w.textures.preload(names);
    EXPECT_EQ(w.textures.finishPreloads(), 0);
    EXPECT_EQ(w.device.decodes, 0);
    EXPECT_EQ(w.textures.pendingPreloads(), 5u);

    w.textures.pausePreloads(false);
    EXPECT_EQ(w.textures.finishPreloads(), 1);
    EXPECT_EQ(w.device.decodes, 1);
    EXPECT_EQ(w.textures.textureCount(), 1u);
    // A get() of a file still queued decodes it at once (nothing would ever do it otherwise).
    Texture* last = w.textures.get("s3.png");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width(), 13);
    EXPECT_EQ(w.device.decodes, 2);
    EXPECT_EQ(w.textures.finishPreloads(), 1);  // s1
    EXPECT_EQ(w.textures.finishPreloads(), 1);  // s2
    EXPECT_EQ(w.textures.finishPreloads(), 0);  // absent.png: found missing, named at its first use
    EXPECT_EQ(w.log.countContaining("\"absent.png\""), 0);
    EXPECT_EQ(w.textures.get("absent.png"), nullptr);
    EXPECT_EQ(w.log.countContaining("\"absent.png\""), 1);
    EXPECT_EQ(w.textures.pendingPreloads(), 0u);
    EXPECT_EQ(w.textures.textureCount(), 4u);
    EXPECT_EQ(w.device.decodes, 4);

    // Waiting for every preload does them all, paused or not.
    w.image("late.png", 5, 5);
    w.textures.pausePreloads(true);
    w.textures.preload({"late.png"});
    EXPECT_EQ(w.textures.finishPreloads(true), 1);
    EXPECT_EQ(w.textures.pendingPreloads(), 0u);
}

// A pause that holds only the files still on their way (a browser's later package): a file
// already here is decoded in its slice, the one on its way waits and is the only one held.
TEST(RenderTextures, PausedPreloadsHoldOnlyTheFilesOnTheirWay) {
    World w;
    w.textures.workInSlices(0);
    w.image("here.png", 8, 4);
    std::vector<std::string> asked;
    w.textures.pausePreloads(true, [&asked](const std::string& f) {
        asked.push_back(f);
        return f == "coming.png";
    });
    w.textures.preload({"coming.png", "here.png"});
    EXPECT_EQ(w.textures.heldPreloads(), 1u);
    EXPECT_EQ(w.textures.finishPreloads(), 1);
    EXPECT_TRUE(w.textures.get("here.png"));
    EXPECT_EQ(w.device.decodes, 1);
    EXPECT_TRUE(w.textures.isPreloading("coming.png"));
    EXPECT_EQ(w.textures.finishPreloads(), 0);  // nothing else to do while it is on its way
    EXPECT_EQ(w.textures.heldPreloads(), 1u);
    EXPECT_EQ(w.textures.pendingPreloads(), 1u);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "here.png"), asked.end());

    // It arrives: unpaused, its slice decodes it, and nothing is held any more.
    w.image("coming.png", 6, 6);
    w.textures.pausePreloads(false);
    EXPECT_EQ(w.textures.heldPreloads(), 0u);
    EXPECT_EQ(w.textures.finishPreloads(), 1);
    EXPECT_EQ(w.textures.pendingPreloads(), 0u);
    EXPECT_EQ(w.log.countContaining("\"coming.png\""), 0);

    // Held or not, waiting for every preload does them all.
    w.textures.pausePreloads(true, [](const std::string&) { return true; });
    w.textures.preload({"late.png"});
    EXPECT_EQ(w.textures.heldPreloads(), 1u);
    EXPECT_EQ(w.textures.finishPreloads(true), 0);  // missing after all: named at its first use
    EXPECT_EQ(w.log.countContaining("\"late.png\""), 0);
    EXPECT_EQ(w.textures.get("late.png"), nullptr);
    EXPECT_EQ(w.log.countContaining("\"late.png\""), 1);
    EXPECT_EQ(w.textures.pendingPreloads(), 0u);
}
