// The application object: launch, background and foreground, and the native start hook.
#include "game/app/GameApplication.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/audio.h"
#include "game/app/globals.h"
#include "game/menus/HelloWorld.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

const char* const moonfeast_window_name = "moonfeast_makeover";

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

GameApplication* GameApplication::instance() {
    return dynamic_cast<GameApplication*>(eng::App::current());
}

void GameApplication::onSurfaceAttributes() {
    eng::SurfaceAttributes a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    eng::setSurfaceAttributes(a);
}

bool GameApplication::onLaunched() {
    // Every launch starts from the shared variables' first values.
    reset_game_globals();
    eng::Context& ctx = eng::context();
    eng::Stage& stage = *ctx.stage;

    // 1. The backend has installed the drawing view (named moonfeast_window_name) already.
    // 2-4. No statistics overlay, 60 frames a second, the 768 x 1024 design space (exact fit).
    stage.setStatsOverlay(false);
    stage.setFrameInterval(1.0f / 60);
    stage.setDesignSize({768, 1024});

    // 5. The looping tune; the volumes are set once it plays.
    if (ctx.audio) {
        ctx.audio->playMusic("Moonfeast.mp3", true);
        ctx.audio->setMusicVolume(0.5f);
        ctx.audio->setEffectVolume(1.0f);
    }

    // 6-7. First-run keys.
    if (ctx.settings) mark_first_run(*ctx.settings);

    // 8. The main menu.
    stage.runWithScene(HelloWorld::createScene());
    return true;
}

void GameApplication::onBackground() {
    eng::context().stage->stopLoop();
}

void GameApplication::onForeground() {
    eng::context().stage->startLoop();
}

#ifdef __ANDROID__
extern "C" void moonfeast_start(JNIEnv*) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "moonfeast_start: creating the game");
#else
extern "C" void moonfeast_start(void*) {
    eng::log("main: moonfeast_start: creating the game");
#endif
    if (GameApplication::instance()) {
        eng::log("main: the game exists already");
        return;
    }
    // Lives for the whole process; the engine keeps it as its current application.
    new GameApplication();
}
