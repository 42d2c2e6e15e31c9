// The application base: the engine calls it at launch and on the lifecycle changes.
#pragma once

namespace eng {

// Bit counts of the drawing surface; the desktop renderer honours what it can.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};
void setSurfaceAttributes(const SurfaceAttributes& a);
const SurfaceAttributes& surfaceAttributes();

class App {
public:
    // Registers this object as the current application.
    App();
    virtual ~App();
    static App* current();

    // Asked once before the window is set up.
    virtual void onSurfaceAttributes() {}
    // Launching has finished: configure the stage and run the first scene. Returns true to go on.
    virtual bool onLaunched() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
};

}  // namespace eng
