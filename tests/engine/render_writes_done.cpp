// The picture writer tells when every queued picture is written (the runtime then has the
// photos' memory handed back to the system): once the queue is empty, before flush() returns,
// on the worker and in slices alike; never while nothing is written.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/files.h"
#include "engine/render/picture_writer.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

Image grey(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 180);
    return img;
}

}  // namespace

TEST(RenderWritesDone, TheWriterTellsOnceEveryQueuedPictureIsWritten) {
    for (bool sliced : {false, true}) {
        SCOPED_TRACE(sliced ? "in slices" : "on the worker");
        World w;
        PictureWriter writer;
        if (sliced) writer.workInSlices(0);
        std::atomic<int> told{0};
        std::atomic<int> writtenWhenTold{-1};
        writer.onAllWritten([&] {
            writtenWhenTold = writer.writes();
            ++told;
        });
        const Image photo = grey(768, 1024);

        writer.save(photo, w.data.file("Image_Save.png"));
        if (sliced) {
            for (int band = 1; band < 1024 / 32; ++band) writer.poll();
            EXPECT_EQ(told, 0) << "a band short of the end";
        }
        writer.flush();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(writtenWhenTold, 1) << "told after the picture was written";
        EXPECT_TRUE(readWholeFile(w.data.file("Image_Save.png")));

        for (int i = 0; i < 3; ++i) writer.write(photo, w.data.file("photo" + std::to_string(i) + ".png"));
        writer.flush();
        EXPECT_GE(told, 2);  // the worker may empty its queue between two of them
        EXPECT_LE(told, 4);
        EXPECT_EQ(writtenWhenTold, 4) << "the last tell comes after the last write";

        const int before = told;
        for (int i = 0; i < 10; ++i) writer.poll();
        writer.flush();
        EXPECT_EQ(told, before) << "nothing written, nothing told";
    }
}
