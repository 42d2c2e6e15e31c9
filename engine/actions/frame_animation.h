// Frame animation: a sprite shows a list of image files in turn, each for a fixed time.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace eng {

class Texture;

class FrameAnimation : public IntervalAction {
public:
    // Loads every frame through the texture cache now; frames that fail to load are skipped
    // (one log line each). nullptr when no frame loads.
    static FrameAnimation* create(const std::vector<std::string>& files, float secondsPerFrame);
    void update(float t) override;
    void start(Node* t) override;
    Action* clone() const override;
    ~FrameAnimation() override;
private:
    std::vector<Texture*> frames_;
    float perFrame_ = 0;
    int shown_ = -1;
};

}  // namespace eng
