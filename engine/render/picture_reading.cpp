// The picture reading: a target's rows read back band by band into a straight-alpha picture.
#include "engine/render/picture_reading.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/render/device.h"

namespace eng {

PictureReading::PictureReading(Texture* target) : target_(target) {
    if (!target) return;
    picture_.width = target->width();
    picture_.height = target->height();
    picture_.rgba.resize(size_t(picture_.width) * picture_.height * 4);
}

bool PictureReading::step(int rows) {
    if (done()) return true;
    RenderDevice* device = hasContext() && context().textures ? context().textures->device() : nullptr;
    const int count = rows < 0 ? picture_.height - next_ : std::min(rows, picture_.height - next_);
    if (!device || !device->readRows(target_->handle(), picture_.width, next_, count,
                                     picture_.rgba.data() + size_t(next_) * picture_.width * 4)) {
        picture_ = Image{};  // the renderer has said why
        target_.reset();
        return true;
    }
    next_ += count;
    if (next_ >= picture_.height) target_.reset();
    return done();
}

}  // namespace eng
