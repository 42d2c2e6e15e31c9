// Frame animation: a sprite shows a list of image files in turn, each for a fixed time.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace eng {

class Texture;

// When a frame animation takes its frames from the texture cache.
enum class FrameLoading {
    Now,        // every frame at create()
    WhenShown,  // the first frame at create(), each other one the first time it is due
};

class FrameAnimation : public IntervalAction {
public:
    // Now: loads every frame through the texture cache; frames that fail to load are skipped
    // (one log line each); nullptr when no frame loads. WhenShown: loads the first frame
    // (nullptr when it fails) and each other one when it is first due, so that a picture
    // shown later costs nothing before then (preload it to have it decoded by then); every
    // file keeps its time, and one that fails to load leaves the frame before it on show.
    static FrameAnimation* create(const std::vector<std::string>& files, float secondsPerFrame,
                                  FrameLoading loading = FrameLoading::Now);
    void update(float t) override;
    void start(Node* t) override;
    Action* clone() const override;
    ~FrameAnimation() override;
private:
    std::vector<Texture*> frames_;   // nullptr: not loaded yet (WhenShown)
    std::vector<std::string> files_;  // WhenShown: each frame's file
    float perFrame_ = 0;
    int shown_ = -1;
};

}  // namespace eng
