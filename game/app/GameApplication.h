// The game's application object and the native start hook that creates it.
#pragma once
#include "engine/core/app.h"

// Window name used when the game has to create its own drawing view.
extern const char* const moonfeast_window_name;

class GameApplication : public eng::App {
public:
    GameApplication();
    ~GameApplication() override;

    // The one application object, or nullptr before the start hook has run.
    static GameApplication* instance();

    // Hands the drawing-surface bit counts (8/8/8/8, depth 24, stencil 8) to the engine.
    void onSurfaceAttributes() override;
    // Frame loop, design space, music, first-run keys, then the main menu as the first
    // scene. Needs an installed context. Always returns true.
    bool onLaunched() override;
    // Stops / restarts the frame loop; audio and screens are left as they are.
    void onBackground() override;
    void onForeground() override;
};

// The native start hook: one log line under the tag "main", then the single GameApplication
// (a second call only logs). The native-interface environment is not kept.
#ifdef __ANDROID__
#include <jni.h>
extern "C" void moonfeast_start(JNIEnv* env);
#else
extern "C" void moonfeast_start(void* env);
#endif
