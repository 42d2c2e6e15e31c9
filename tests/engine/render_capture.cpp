// Drawing a node tree into quads, capturing it offscreen, the picture as an upright texture,
// PNG encoding checked by our own decoding with zlib (whole or a band of rows at a time), and
// saving off the frame loop: on a worker, or in slices between frames.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/picture_reading.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"
#include "tests/engine/read_only_folder.h"

using namespace eng;
using enginetest::World;

namespace {

uint32_t be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

// Reads back what encodePng writes: every chunk's CRC checked, IDAT inflated and unfiltered.
bool decodePng(const std::string& png, Image& out, std::string& why) {
    if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return why = "signature", false;
    size_t at = 8;
    std::string idat;
    bool ended = false;
    while (at + 12 <= png.size()) {
        uint32_t len = be32(png, at);
        std::string type = png.substr(at + 4, 4);
        if (at + 12 + len > png.size()) return why = "short chunk", false;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), len + 4);
        if (crc != be32(png, at + 8 + len)) return why = "bad crc in " + type, false;
        if (type == "IHDR") {
            out.width = int(be32(png, at + 8));
            out.height = int(be32(png, at + 12));
            if (png[at + 16] != 8 || png[at + 17] != 6) return why = "not RGBA8", false;
        } else if (type == "IDAT") {
            idat += png.substr(at + 8, len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended || at != png.size()) return why = "no clean end", false;
    size_t row = size_t(out.width) * 4;
    std::string raw((row + 1) * out.height, '\0');
    uLongf rawLen = raw.size();
    if (uncompress(reinterpret_cast<Bytef*>(&raw[0]), &rawLen, reinterpret_cast<const Bytef*>(idat.data()),
                   idat.size()) != Z_OK || rawLen != raw.size())
        return why = "inflate", false;
    out.rgba.assign(row * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* src = reinterpret_cast<const uint8_t*>(&raw[(row + 1) * y]);
        uint8_t* dst = &out.rgba[row * y];
        const uint8_t* up = y > 0 ? &out.rgba[row * (y - 1)] : nullptr;
        for (size_t i = 0; i < row; ++i) {
            uint8_t left = i >= 4 ? dst[i - 4] : 0, above = up ? up[i] : 0;
            uint8_t v = src[i + 1];
            switch (src[0]) {
                case 0: dst[i] = v; break;
                case 1: dst[i] = uint8_t(v + left); break;
                case 2: dst[i] = uint8_t(v + above); break;
                default: return why = "unexpected filter", false;
            }
        }
    }
    return true;
}

Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(x * 37), uint8_t(y * 91), uint8_t((x ^ y) * 13), uint8_t(255 - x)});
    return img;
}

const uint8_t* at(const Image& img, int x, int y) { return img.pixel(x, y); }

}  // namespace

TEST(RenderCapture, SpriteQuadCarriesCornersUvsTintOpacityAndBlend) {
    World w;
    w.image("star.png", 20, 10);
    Scene* scene = w.run();
    Node* parent = Node::create();
    parent->setOpacity(128);
    scene->addChild(parent);
    Sprite* s = Sprite::create("star.png");
    ASSERT_TRUE(s);
    parent->addChild(s);
    s->setPosition(100, 50);
    s->setColor(Color(255, 0, 51));
    s->setOpacity(255);
    s->setBlend(BlendMode::Additive);
    DrawList list;
    w.stage->drawRunning(list);
    ASSERT_EQ(list.size(), 1u);
    const Quad& q = list.quads()[0];
    EXPECT_EQ(q.texture, s->texture());
    EXPECT_EQ(q.corners[0], Vec2(90, 45));   // bottom left
    EXPECT_EQ(q.corners[2], Vec2(110, 55));  // top right
    EXPECT_EQ(q.uv[0], Vec2(0, 1));          // the image's bottom row at the bottom
    EXPECT_EQ(q.uv[3], Vec2(0, 0));
    EXPECT_NEAR(q.color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(q.color.g, 0);
    EXPECT_FLOAT_EQ(q.color.b, 0.2f);
    EXPECT_EQ(q.blend, BlendMode::Additive);

    s->setFlippedY(true);
    w.stage->drawRunning(list);
    EXPECT_EQ(list.quads()[0].uv[0], Vec2(0, 0));
    EXPECT_EQ(list.quads()[0].uv[3], Vec2(0, 1));
}

TEST(RenderCapture, CaptureDrawsTheVisibleTreeOverTransparentBlackAndShowsUpright) {
    World w;
    // Top half red, bottom half blue.
    w.resources.put("flag.png", "ROWS 4 255 0 0 255 / 0 0 255 255");
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    ColorLayer* wash = ColorLayer::create(Color(0, 255, 0, 255), 768, 512);  // lower half green
    screen->addChild(wash);
    Sprite* flag = Sprite::create("flag.png");
    ASSERT_TRUE(flag);
    flag->setScale(192, 256);  // 768 x 512, centred in the upper half
    flag->setPosition(384, 768);
    screen->addChild(flag, 1);
    Sprite* hidden = Sprite::create("flag.png");
    hidden->setVisible(false);
    hidden->setScale(1000);
    screen->addChild(hidden, 2);

    RenderTarget* rt = RenderTarget::create(768, 1024);
    ASSERT_TRUE(rt);
    ASSERT_TRUE(rt->capture(screen));
    const Image& pic = rt->picture();
    ASSERT_EQ(pic.width, 768);
    ASSERT_EQ(pic.height, 1024);
    EXPECT_EQ(at(pic, 10, 10)[0], 255);    // top row of the picture: the flag's red top
    EXPECT_EQ(at(pic, 10, 500)[2], 255);   // just above the middle: the flag's blue bottom
    EXPECT_EQ(at(pic, 10, 1000)[1], 255);  // bottom: the green wash

    // The picture as a texture shows upright on a sprite without any flip.
    Texture* tex = rt->texture();
    ASSERT_TRUE(tex);
    Sprite* photo = Sprite::createWithTexture(tex);
    EXPECT_EQ(photo->file(), "");
    photo->setPosition(384, 512);
    RenderTarget* again = RenderTarget::create(768, 1024);
    ASSERT_TRUE(again->capture(photo));
    EXPECT_EQ(at(again->picture(), 10, 10)[0], 255);
    EXPECT_EQ(at(again->picture(), 10, 1000)[1], 255);

    // An empty area stays transparent black, not transparent white.
    Node* nothing = Node::create();
    ASSERT_TRUE(again->capture(nothing));
    EXPECT_EQ(std::vector<uint8_t>(at(again->picture(), 5, 5), at(again->picture(), 5, 5) + 4),
              (std::vector<uint8_t>{0, 0, 0, 0}));

    // A renderer failure keeps the previous picture and says so.
    w.device.failRender = true;
    EXPECT_FALSE(again->capture(photo));
    EXPECT_EQ(again->picture().width, 768);
    EXPECT_EQ(w.log.countContaining("RenderTarget"), 1);
}

TEST(RenderCapture, EncodePngRoundTripsThroughZlibWithGoodCrcs) {
    for (auto size : {std::pair<int, int>{1, 1}, {3, 2}, {64, 17}, {768, 1024}}) {
        Image img = checker(size.first, size.second);
        std::string png = encodePng(img);
        ASSERT_FALSE(png.empty());
        Image back;
        std::string why;
        ASSERT_TRUE(decodePng(png, back, why)) << why << " at " << size.first << "x" << size.second;
        EXPECT_EQ(back.width, img.width);
        EXPECT_EQ(back.height, img.height);
        EXPECT_TRUE(back.rgba == img.rgba);
    }
    EXPECT_TRUE(encodePng(Image{}).empty());
    Image shortImg;
    shortImg.width = 4;
    shortImg.height = 4;
    shortImg.rgba.resize(10);
    EXPECT_TRUE(encodePng(shortImg).empty());
}

// Band by band the encoder writes the very file that one call writes.
TEST(RenderCapture, AnEncodingInBandsIsTheSameFile) {
    Image img = checker(768, 1024);
    PngEncoder e(img);
    int steps = 0;
    while (!e.step(100)) ++steps;
    EXPECT_EQ(steps, 10);  // ten bands of 100 rows, the last one ending the file
    EXPECT_EQ(e.rowsDone(), 1024);
    EXPECT_EQ(e.take(), encodePng(img));
    PngEncoder none(Image{});
    EXPECT_TRUE(none.done());
    EXPECT_TRUE(none.take().empty());
}

// Without threads a saved picture is encoded a band of rows at every poll (between frames);
// the file appears, whole, at the poll that finishes it, and the gallery is told of its copy
// only then. What is left when the writer goes is written before it goes.
TEST(RenderCapture, SavesInSlicesBetweenFramesWithoutAWorker) {
    World w;
    w.pictures.reset(new PictureWriter());
    w.pictures->workInSlices(0);
    w.ctx.pictures = w.pictures.get();
    std::string gallery = w.data.path + "/gallery";
    std::vector<std::string> kept;
    w.pictures->keepCopiesIn({gallery, "Moonfeast Makeover", [] { return std::time_t(1700000000); }});
    w.pictures->onKept([&kept](const std::string& path) { kept.push_back(path); });
    Image img = checker(768, 1024);
    std::string path = w.data.file("Image_Save.png");
    w.pictures->save(img, path);
    EXPECT_EQ(w.pictures->pending(), 2);  // the gallery's copy, then the picture itself
    int polls = 0;
    while (kept.empty() && polls < 1000) {
        EXPECT_FALSE(readWholeFile(path));
        w.pictures->poll();
        ++polls;
    }
    EXPECT_EQ(polls, 1024 / 32);  // a band of 32 rows a poll
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].rfind(gallery + "/Moonfeast Makeover ", 0), 0u) << kept[0];
    EXPECT_EQ(readWholeFile(kept[0]).value_or(""), encodePng(img));
    for (int i = 0; i < 1024 / 32; ++i) {
        EXPECT_FALSE(readWholeFile(path));
        w.pictures->poll();
    }
    EXPECT_EQ(readWholeFile(path).value_or(""), encodePng(img));
    EXPECT_EQ(w.pictures->pending(), 0);
    EXPECT_EQ(w.pictures->writes(), 2);
    EXPECT_EQ(kept.size(), 1u);

    w.pictures->write(img, w.data.file("last.png"));
    w.ctx.pictures = nullptr;
    w.pictures.reset();
    EXPECT_EQ(readWholeFile(w.data.file("last.png")).value_or(""), encodePng(img));
}

TEST(RenderCapture, SavesThroughTheWorkerIntoTheDataFolderAndAFailureKeepsTheOldFile) {
    World w;
    w.usePictureWriter();
    Scene* scene = w.run();
    ColorLayer* red = ColorLayer::create(Color(255, 0, 0, 255), 768, 1024);
    scene->addChild(red);
    RenderTarget* rt = RenderTarget::create(768, 1024);
    ASSERT_TRUE(rt->capture(scene));
    rt->saveToFile("Image_Save.png");
    w.pictures->flush();
    std::string path = w.data.file("Image_Save.png");
    auto bytes = readWholeFile(path);
    ASSERT_TRUE(bytes);
    Image back;
    std::string why;
    ASSERT_TRUE(decodePng(*bytes, back, why)) << why;
    EXPECT_EQ(at(back, 100, 100)[0], 255);
    EXPECT_EQ(at(back, 100, 100)[3], 255);
    EXPECT_EQ(w.pictures->writes(), 1);

    // The next save cannot be written (its temporary name is taken by a folder): the
    // previous picture stays whole and one line says so, from the main thread.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0755), 0);
    red->setFill(Color(0, 0, 255, 255));
    ASSERT_TRUE(rt->capture(scene));
    rt->saveToFile(path);  // absolute this time
    w.pictures->flush();
    EXPECT_EQ(w.pictures->failures(), 1);
    EXPECT_EQ(w.log.countContaining("Could not save picture"), 1);
    auto still = readWholeFile(path);
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, *bytes);

    // Saves queued back to back: the last one is what stays (an earlier one still waiting
    // is replaced by it, never written after it).
    rmdir((path + ".tmp").c_str());
    for (Color c : {Color(0, 0, 255, 255), Color(0, 255, 0, 255)}) {
        red->setFill(c);
        ASSERT_TRUE(rt->capture(scene));
        rt->saveToFile("Image_Save.png");
    }
    w.pictures->flush();
    auto last = readWholeFile(path);
    ASSERT_TRUE(last && decodePng(*last, back, why)) << why;
    EXPECT_EQ(at(back, 100, 100)[1], 255);
    EXPECT_EQ(at(back, 100, 100)[2], 0);
    EXPECT_EQ(w.pictures->writes() + w.pictures->replaced(), 3);
}

// A game that captures faster than the worker writes (headless play does) keeps one picture
// waiting a file: a newer capture replaces the waiting one, and pictures of other files all
// land. The worker is held at a gate (a pipe where its first file's temporary name would be)
// so that everything queues behind it.
TEST(RenderCapture, ANewerCaptureOfAFileReplacesTheOneStillWaiting) {
    World w;
    w.usePictureWriter();
    const std::string gate = w.data.file("gate.png");
    ASSERT_EQ(mkfifo((gate + ".tmp").c_str(), 0644), 0);
    auto filled = [](uint8_t shade) {
        Image img;
        img.width = img.height = 4;
        img.rgba.assign(4 * 4 * 4, shade);
        return img;
    };
    w.pictures->write(filled(1), gate);  // the worker waits in it until the pipe is read
    for (int i = 1; i <= 40; ++i) w.pictures->write(filled(uint8_t(i)), w.data.file("Image_Save.png"));
    w.pictures->write(filled(100), w.data.file("other.png"));
    EXPECT_EQ(w.pictures->replaced(), 39);

    int pipe = open((gate + ".tmp").c_str(), O_RDONLY);  // opens the gate
    ASSERT_GE(pipe, 0);
    char sink[4096];
    while (read(pipe, sink, sizeof sink) > 0) {
    }
    close(pipe);
    w.pictures->flush();
    Image back;
    std::string why;
    auto newest = readWholeFile(w.data.file("Image_Save.png"));
    ASSERT_TRUE(newest && decodePng(*newest, back, why)) << why;
    EXPECT_EQ(at(back, 0, 0)[0], 40);
    EXPECT_TRUE(readWholeFile(w.data.file("other.png")));
    EXPECT_EQ(w.pictures->writes(), 2);
}

// In slices the same holds, without a worker to wait for: the picture under way is finished as
// it began (the newer one of its file comes after it), one still waiting is replaced, and when
// kMaxWaiting pictures wait the caller finishes the one under way itself.
TEST(RenderCapture, InSlicesANewerCaptureReplacesAWaitingOneAndTheQueueStaysBounded) {
    World w;
    w.pictures.reset(new PictureWriter());
    w.pictures->workInSlices(0);
    w.ctx.pictures = w.pictures.get();
    auto filled = [](uint8_t shade) {
        Image img;
        img.width = 768;
        img.height = 1024;
        img.rgba.assign(size_t(768) * 1024 * 4, shade);
        return img;
    };
    auto shade = [](const std::string& file) {
        Image back;
        std::string why;
        auto bytes = readWholeFile(file);
        return bytes && decodePng(*bytes, back, why) ? int(at(back, 0, 0)[0]) : -1;
    };
    const std::string save = w.data.file("Image_Save.png");
    w.pictures->write(filled(1), save);
    w.pictures->poll();  // its first band: under way
    for (int i = 2; i <= 10; ++i) w.pictures->write(filled(uint8_t(i)), save);
    EXPECT_EQ(w.pictures->replaced(), 8);  // 2 waits, and 3 to 10 took its place in turn
    EXPECT_EQ(w.pictures->pending(), 2);
    while (w.pictures->writes() == 0) w.pictures->poll();
    EXPECT_EQ(shade(save), 1);
    w.pictures->flush();
    EXPECT_EQ(shade(save), 10);

    for (int i = 0; i < int(PictureWriter::kMaxWaiting) + 3; ++i) {
        w.pictures->write(filled(uint8_t(20 + i)), w.data.file("other" + std::to_string(i) + ".png"));
        EXPECT_LE(w.pictures->pending(), int(PictureWriter::kMaxWaiting) + 1) << i;  // + the one under way
    }
    EXPECT_EQ(w.pictures->writes(), 2 + 2);  // the two oldest, finished by the caller
    EXPECT_EQ(shade(w.data.file("other0.png")), 20);
    w.pictures->flush();
    EXPECT_EQ(w.pictures->writes(), 2 + int(PictureWriter::kMaxWaiting) + 3);
    EXPECT_EQ(w.pictures->failures(), 0);
}

// A data folder nobody may write to: the log line names the picture and the system's reason,
// as the settings store's does, through the worker and without it alike.
TEST(RenderCapture, AFailedSaveNamesTheSystemsReason) {
    for (bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "through the picture writer" : "written at once");
        World w;
        if (worker) w.usePictureWriter();
        Scene* scene = w.run();
        scene->addChild(ColorLayer::create(Color(255, 0, 0, 255), 768, 1024));
        RenderTarget* rt = RenderTarget::create(768, 1024);
        ASSERT_TRUE(rt->capture(scene));
        enginetest::ReadOnlyFolder readOnly(w.data.path);
        if (!readOnly.ok()) GTEST_SKIP() << "running as root without the immutable flag";
        // What the system says to anyone creating a file there.
        int fd = ::open(w.data.file("probe").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_LT(fd, 0);
        const std::string reason = std::strerror(errno);

        rt->saveToFile("Image_Save.png");
        if (worker) w.pictures->flush();
        const std::string line =
            "Could not save picture \"" + w.data.file("Image_Save.png") + "\": cannot create the file (" + reason + ")";
        EXPECT_EQ(w.log.countContaining(line), 1) << (w.log.lines.empty() ? "(no log)" : w.log.lines.back());
        EXPECT_FALSE(std::filesystem::exists(w.data.file("Image_Save.png.tmp")));
    }
}

// Where the platform has a gallery, every saved picture is also kept there under a dated name
// of its own: a second photo in the same second, or a name already on disk, never replaces
// an earlier one.
TEST(RenderCapture, TheGalleryKeepsADatedCopyOfEverySavedPicture) {
    setenv("TZ", "UTC", 1);
    tzset();
    World w;
    w.usePictureWriter();
    std::string gallery = w.data.path + "/Pictures/Moonfeast Makeover";
    w.pictures->keepCopiesIn({gallery, "Moonfeast Makeover", [] { return std::time_t(1700000000); }});
    Scene* scene = w.run();
    scene->addChild(ColorLayer::create(Color(0, 128, 255, 255), 768, 1024));
    RenderTarget* rt = RenderTarget::create(768, 1024);
    ASSERT_TRUE(rt->capture(scene));
    rt->saveToFile("Image_Save.png");  // makes the folder
    rt->saveToFile("Image_Save.png");  // the same second
    w.pictures->flush();
    const std::string stamp = gallery + "/Moonfeast Makeover 2023-11-14 22.13.20";
    ASSERT_TRUE(writeFileAtomically(stamp + " (3).png", "a picture from before"));
    rt->saveToFile("Image_Save.png");
    w.pictures->flush();

    for (const char* suffix : {".png", " (2).png", " (4).png"}) {
        auto copy = readWholeFile(stamp + suffix);
        ASSERT_TRUE(copy) << stamp + suffix;
        EXPECT_EQ(*copy, readWholeFile(w.data.file("Image_Save.png")).value_or("")) << suffix;
        EXPECT_EQ(w.log.countContaining("Picture kept in " + stamp + suffix), 1) << suffix;
    }
    EXPECT_EQ(readWholeFile(stamp + " (3).png").value_or(""), "a picture from before");
    EXPECT_EQ(w.pictures->writes() + w.pictures->replaced(), 6);
    unsetenv("TZ");
    tzset();
}

namespace {

// The saved file's picture, or an empty one (and a test failure) when it cannot be read.
Image savedPicture(const std::string& path) {
    Image back;
    std::string why;
    auto bytes = readWholeFile(path);
    EXPECT_TRUE(bytes && decodePng(*bytes, back, why)) << path << ": " << why;
    return back;
}

// A world whose renderer draws captures into targets, with the picture writer, a running scene
// washed in one colour, and a render target of the design size.
struct TargetWorld {
    World w;
    Scene* scene = nullptr;
    ColorLayer* wash = nullptr;
    RenderTarget* rt = nullptr;
    explicit TargetWorld(Color colour = Color(255, 0, 0, 255)) {
        w.device.targets = true;
        w.usePictureWriter();
        scene = w.run();
        wash = ColorLayer::create(colour, 768, 1024);
        scene->addChild(wash);
        rt = RenderTarget::create(768, 1024);
    }
};

}  // namespace

// Where the renderer has targets, a capture stays in its target: its texture shows it at once,
// and its pixels come back for the file a band of rows a frame, none in the capture's own
// frame, so that no frame reads the whole picture.
TEST(RenderCapture, ACaptureInATargetIsShownAtOnceAndReadBackABandAFrame) {
    TargetWorld t;
    World& w = t.w;
    ASSERT_TRUE(t.rt->warmUp());
    w.device.rowsRead = 0;
    ASSERT_TRUE(t.rt->capture(t.scene));
    Texture* shown = t.rt->texture();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->premultiplied());
    EXPECT_EQ(w.device.live[shown->handle()].pixel(5, 5)[0], 255) << "the target holds the picture";
    Sprite* photo = Sprite::createWithTexture(shown);
    DrawList list;
    photo->visit(list, Affine::identity(), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.quads()[0].blend, BlendMode::Premultiplied);

    t.rt->saveToFile("Image_Save.png");
    const std::string path = w.data.file("Image_Save.png");
    const int bands = 1024 / PictureReading::kBandRows;
    for (int poll = 0; poll <= bands; ++poll) {
        EXPECT_EQ(w.device.rowsRead, std::max(0, poll - 1) * PictureReading::kBandRows) << "poll " << poll;
        EXPECT_EQ(w.pictures->pending(), 1);
        EXPECT_FALSE(std::filesystem::exists(path));
        w.pictures->poll();
    }
    EXPECT_EQ(w.device.rowsRead, 1024);
    w.pictures->flush();
    Image saved = savedPicture(path);
    ASSERT_EQ(saved.height, 1024);
    EXPECT_TRUE(saved.rgba == w.device.live[shown->handle()].rgba) << "the file is the picture shown";
    EXPECT_EQ(t.rt->texture(), shown) << "the next capture uses the same target";
}

// A capture while the one before is still being read back reads that one whole first, so that
// neither picture is lost: the gallery keeps both, the file the newer.
TEST(RenderCapture, ACaptureDuringAReadBackKeepsBothPictures) {
    TargetWorld t;
    World& w = t.w;
    const std::string gallery = w.data.path + "/gallery";
    int clock = 1700000000;
    w.pictures->keepCopiesIn({gallery, "Moonfeast Makeover", [&] { return std::time_t(clock++); }});
    ASSERT_TRUE(t.rt->capture(t.scene));
    t.rt->saveToFile("Image_Save.png");
    w.pictures->poll();
    w.pictures->poll();  // one band in
    t.wash->setFill(Color(0, 0, 255, 255));
    ASSERT_TRUE(t.rt->capture(t.scene));
    t.rt->saveToFile("Image_Save.png");
    EXPECT_EQ(w.pictures->replaced(), 1) << "the older picture of the file is not written";
    w.pictures->flush();

    EXPECT_EQ(at(savedPicture(w.data.file("Image_Save.png")), 9, 9)[2], 255);
    std::vector<int> reds;
    for (const auto& kept : std::filesystem::directory_iterator(gallery)) {
        Image copy = savedPicture(kept.path().string());
        ASSERT_EQ(copy.height, 1024);
        reds.push_back(at(copy, 9, 1000)[0]);
    }
    std::sort(reds.begin(), reds.end());
    EXPECT_EQ(reds, (std::vector<int>{0, 255})) << "both pictures are in the gallery, whole";
    EXPECT_EQ(at(t.rt->picture(), 9, 9)[2], 255);
}

// The screen that took the picture may go before its last band is in: the reading holds the
// target, the file is written whole, and the target is freed after it.
TEST(RenderCapture, ThePictureIsSavedWholeAfterItsScreenHasGone) {
    TargetWorld t(Color(0, 200, 0, 255));
    World& w = t.w;
    ASSERT_TRUE(t.rt->capture(t.scene));
    void* target = t.rt->texture()->handle();
    t.rt->saveToFile("Image_Save.png");
    w.pictures->poll();
    w.pictures->poll();
    w.stage->replaceScene(Scene::create());
    w.frames(2);
    ReleasePool::drain();  // the render target is gone
    EXPECT_TRUE(w.device.live.count(target)) << "still being read";
    for (int poll = 0; poll < 20 && w.pictures->pending() > 0; ++poll) w.pictures->poll();
    w.pictures->flush();
    EXPECT_FALSE(w.device.live.count(target));
    Image saved = savedPicture(w.data.file("Image_Save.png"));
    ASSERT_EQ(saved.height, 1024);
    for (int y : {0, 511, 1023}) EXPECT_EQ(at(saved, 767, y)[1], 200) << "row " << y;
    EXPECT_EQ(w.device.rowsRead, 1024);
}

// A picture the renderer cannot give back is a failed save: one line, and the file before it
// stays whole. The capture itself still shows.
TEST(RenderCapture, APictureThatCannotBeReadBackKeepsThePreviousFile) {
    TargetWorld t;
    World& w = t.w;
    ASSERT_TRUE(t.rt->capture(t.scene));
    t.rt->saveToFile("Image_Save.png");
    w.pictures->flush();
    auto before = readWholeFile(w.data.file("Image_Save.png"));
    ASSERT_TRUE(before);

    w.device.failRead = true;
    t.wash->setFill(Color(0, 0, 255, 255));
    ASSERT_TRUE(t.rt->capture(t.scene));
    EXPECT_TRUE(t.rt->texture());
    t.rt->saveToFile("Image_Save.png");
    w.pictures->flush();
    EXPECT_EQ(w.pictures->failures(), 1);
    EXPECT_EQ(w.log.countContaining("Could not save picture \"" + w.data.file("Image_Save.png") +
                                    "\": the renderer could not give it back"), 1);
    EXPECT_EQ(readWholeFile(w.data.file("Image_Save.png")), before);
    EXPECT_EQ(w.pictures->pending(), 0);
}
