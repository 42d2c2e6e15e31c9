// Frame animation: shows each loaded frame of a list on the target sprite in turn.
#include "engine/actions/frame_animation.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace eng {

FrameAnimation* FrameAnimation::create(const std::vector<std::string>& files, float secondsPerFrame,
                                       FrameLoading loading) {
    if (!hasContext() || !context().textures) {
        log("FrameAnimation: no texture cache to load frames from");
        return nullptr;
    }
    std::vector<Texture*> frames;
    const bool later = loading == FrameLoading::WhenShown;
    if (later) {
        Texture* first = files.empty() ? nullptr : context().textures->get(files.front());  // the cache logs a failure
        if (!first) {
            log("FrameAnimation: its first frame could not be loaded");
            return nullptr;
        }
        first->retain();
        frames.assign(files.size(), nullptr);
        frames.front() = first;
    } else {
        for (const std::string& f : files) {
            Texture* t = context().textures->get(f);  // the cache logs a file it cannot load
            if (!t) continue;
            t->retain();
            frames.push_back(t);
        }
        if (frames.empty()) {
            log("FrameAnimation: none of its %zu frames could be loaded", files.size());
            return nullptr;
        }
    }
    auto* a = new FrameAnimation();
    a->frames_ = std::move(frames);
    if (later) a->files_ = files;
    a->perFrame_ = std::max(0.0f, secondsPerFrame);
    a->setDuration(a->perFrame_ * float(a->frames_.size()));
    a->autorelease();
    return a;
}

FrameAnimation::~FrameAnimation() {
    for (Texture* t : frames_)
        if (t) t->release();
}

void FrameAnimation::start(Node* t) {
    IntervalAction::start(t);
    shown_ = -1;
}

void FrameAnimation::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite) return;
    int n = int(frames_.size());
    // A frame boundary reached by frame times that add up to it counts as reached.
    int idx = t >= 1.0f ? n - 1 : std::clamp(int(t * float(n) + 1e-4f), 0, n - 1);
    if (idx == shown_) return;
    shown_ = idx;
    Texture*& frame = frames_[size_t(idx)];
    if (!frame && hasContext() && context().textures) {
        frame = context().textures->get(files_[size_t(idx)]);  // a failed file is logged once, never retried
        if (frame) frame->retain();
    }
    if (frame) sprite->setTexture(frame);
}

Action* FrameAnimation::clone() const {
    auto* a = new FrameAnimation();
    a->frames_ = frames_;
    a->files_ = files_;
    for (Texture* t : a->frames_)
        if (t) t->retain();
    a->perFrame_ = perFrame_;
    a->setDuration(duration_);
    a->autorelease();
    return a;
}

}  // namespace eng
