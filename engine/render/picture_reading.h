// A capture's picture on its way back from the renderer, a band of rows at a time, so that no
// frame waits for all of it. The picture stays shown from its target all the while.
#pragma once
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace eng {

class PictureReading {
public:
    // Reads `target` (a Texture::createTarget of the installed context's renderer), which it
    // holds until the picture is whole. Nothing may draw into the target until then.
    explicit PictureReading(Texture* target);
    // Rows read a step (about 0.4 MB at the design width).
    static constexpr int kBandRows = 128;
    // Reads the next `rows` rows (< 0: all the rest), on the main thread. True once the picture
    // is whole or the reading has failed.
    bool step(int rows = kBandRows);
    // Reads what is left at once.
    void finish() { step(-1); }
    bool done() const { return !target_; }
    // Whole once done(); empty when the renderer could not give it back (one log line).
    const Image& picture() const { return picture_; }
    int rowsRead() const { return next_; }

private:
    RefPtr<Texture> target_;
    Image picture_;
    int next_ = 0;
};

}  // namespace eng
