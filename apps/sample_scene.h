// The engine's own proof scene: sprites, a colour layer, a button menu, actions, an emitter
// and a capture. The window test and `moonfeast --sample` run it.
#pragma once
#include "engine/core/app.h"

class SampleApp : public eng::App {
public:
    // Frame loop at 1/60 s, the 768 x 1024 design space, then the sample scene.
    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;
};
