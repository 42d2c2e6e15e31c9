// The skeleton every screen follows: zero-filled creation, the scene wrapper, the layout
// factors of the 768 x 1024 design space, the touch listener, the back key, the input lock
// and the video-ad button.
#pragma once
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "game/screen/screen_table.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// create(): a zero-filled object, constructed, built; autoreleased, or nullptr when the
// build step fails.
template <class T>
T* create_zero_filled() {
    void* mem = ::operator new(sizeof(T), std::nothrow);
    if (!mem) return nullptr;
    std::memset(mem, 0, sizeof(T));
    T* obj = new (mem) T();
    if (!obj->init()) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// createScene(): an empty scene holding the screen at z-order 0. A screen that cannot be
// built leaves the scene empty, with one log line, instead of adding nothing as a child.
eng::Scene* wrap_in_scene(eng::Node* screen, const char* name);

template <class T>
eng::Scene* create_scene_of(const char* name) {
    return wrap_in_scene(T::create(), name);
}

// A position in design units, in a table.
struct Place {
    float x, y;
};

// The layout factors of the window: width / 768 and height / 1024 of the visible size, and
// the uniform button scale (x + y) / 2. Both factors are 1 under the exact-fit design space.
struct LayoutFactors {
    float x, y;
    float button() const { return (x + y) / 2; }
};
LayoutFactors layout_factors();

// An endless pulse: scale-to `first`, then to `second`, `seconds` each, for ever (absolute
// scales). Run it with runAction.
eng::Action* endless_pulse(float first, float second, float seconds);

// Shared small steps of every screen.
// A numbered file: `pattern` (one "%d") filled with `n`, as "Dress %d_Use.png" gives
// "Dress 4_Use.png".
std::string numbered_file(const char* pattern, int n);
// Plays a sound effect once (pitch 1, pan 0, gain 1); nothing when there is no audio.
void play_effect(const char* file);
// Has every sound effect and every burst of the game decoded ahead (the main menu asks, once
// it shows), so that no tap waits for its sound, its burst's description or its picture. In
// steps, each a small part of the work, from 0 on (the effects, then one burst a step), so
// that a caller can spread them over frames; false, doing nothing, once `step` is past the last.
bool preload_effects(int step);
// Shows `scene` from the next frame on; a null scene (a screen that could not be made) is
// logged and the running scene stays. Screens go to each other with go_to (navigation.h).
void replace_scene(eng::Scene* scene);
// The touch test of the screens: the point (in the node's parent's coordinates) against the
// node's bounding box, edges inside. A node that is missing (its file failed) is never hit.
bool hit(const eng::Node* node, eng::Vec2 point);
// A sprite from `file` added to `parent` at `pos` with scales (sx, sy) and z-order `z`.
// A missing file gives nullptr (the engine logs it) and the screen goes on without it.
eng::Sprite* add_sprite(eng::Node* parent, const char* file, eng::Vec2 pos, float sx, float sy, int z = 0);
// An image button using `file` for both images, alone in its own menu at `pos`, added to
// `parent` at z-order `z`; the button gets `scale` and `tag`. The menu always exists; the
// button is nullptr when its file is missing.
eng::ImageButton* add_button(eng::Node* parent, const char* file, eng::ImageButton::Handler h, eng::Vec2 pos,
                             float scale, int tag, int z, eng::ButtonMenu** menu_out);

// The two scheduled callbacks that end an input lock. Each is its own once-timer on the
// screen and they run independently: the first to run opens input (the other, running later,
// switches it on again). The spa ends its pauses with settouchenable_true; every other lock
// ends with set_touch_enable.
enum class ReopenBy { set_touch_enable, settouchenable_true };
// A lock taken while its callback is still pending either keeps that run and its time, or
// cancels it and waits afresh (the spa's restarting pauses).
enum class LockTiming { KeepPending, Restart };

class GameScreen : public eng::Layer {
public:
    eng::Size visible_size;
    float scale_x;
    float scale_y;

    // The input lock: input off at once, and the `by` callback scheduled to switch it back on
    // after `seconds`. With KeepPending, a lock taken while that callback is pending changes
    // only the switch: the pending run keeps its time, so a second lock never lengthens the
    // first and only one run of each callback is ever pending. With Restart the pending run
    // is cancelled first, so input comes back exactly `seconds` later (unless the other
    // callback runs sooner).
    void lock_input(float seconds, ReopenBy by = ReopenBy::set_touch_enable,
                    LockTiming timing = LockTiming::KeepPending);
    // The two re-enable callbacks: each switches the app-wide input dispatcher back on
    // (scheduled; the float is ignored).
    void set_touch_enable(float dt);
    void settouchenable_true(float dt);

    // The video-ad button: image-button form (the four activities).
    void VideoADS_clicked(eng::Ref* sender);
    // The video-ad action shared by both forms: click sound, host video, 0.8 s lock.
    void video_ad_action();

    // Design point to screen point, and the uniform button scale.
    eng::Vec2 design(float x, float y) const { return {x * scale_x, y * scale_y}; }
    float button_scale() const { return (scale_x + scale_y) / 2; }

protected:
    // Skeleton steps 1 to 4: base layer, input and keys as the screen's row says, layout factors.
    bool begin_build(const ScreenRow& row);
    // Skeleton steps 6 and 7: the touch listener and the key events.
    void finish_build(const ScreenRow& row);
    // Builds the image-button video-ad button at the row's position in a menu at z-order 100.
    eng::ImageButton* add_video_button(const ScreenRow& row, eng::ButtonMenu** menu_out);

    // Handlers; the touch position is in design coordinates.
    virtual bool on_touch_began(eng::Vec2 p) { return true; }
    virtual void on_touch_moved(eng::Vec2 p) {}
    // Writes "x= %f  y = %f".
    virtual void on_touch_ended(eng::Vec2 p);
    // After the "You pressed back button" line.
    virtual void on_back() {}
    // The spa stops all effects before the log line.
    virtual void before_back_log() {}

    void onKeyReleased(eng::KeyCode k) override;
    // A lock still pending when the screen leaves is lifted: its re-enable dies with the
    // screen, and the next screen would otherwise never take a touch.
    void onExit() override;
    ~GameScreen() override;

private:
    // The skeleton's own members start from these values whatever the zero-filled creation
    // left; the game's members above rely on the zero fill.
    std::unique_ptr<eng::TouchListener> touch_listener;
    eng::InputDispatcher* listener_dispatcher = nullptr;  // where touch_listener is registered
    bool reopen_pending[2] = {false, false};  // by ReopenBy: that callback is scheduled
    void reopen(ReopenBy by);
    void lift_pending_lock();
};
