// The screen skeleton: scene wrapper, layout, touch and back-key wiring, input lock and the
// video-ad button, written once for every screen.
#include "game/screen/screen.h"

#include <cstdio>
#include <iterator>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/particles/emitter.h"
#include "engine/particles/library.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "engine/services/audio.h"
#include "game/bridge/AdmobHelper.h"

// A null `screen` still gives a valid, empty scene; nullptr comes back only when the scene itself
// cannot be created.
eng::Scene* wrap_in_scene(eng::Node* screen, const char* name) {
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return nullptr;
    scene->setName(name);  // the trace names the screen switch by it
    if (screen)
        scene->addChild(screen, 0);
    else
        eng::log("%s could not be built: its scene stays empty", name);
    return scene;
}

// The two factors are independent: a visible size of 1536 x 1024 gives 2 and 1.
LayoutFactors layout_factors() {
    eng::Size v = eng::context().stage->visibleSize();
    return {v.width / 768, v.height / 1024};
}

// Neither leg sets a starting scale, so the first one begins from the node's current scale. One
// full cycle lasts twice `seconds`.
eng::Action* endless_pulse(float first, float second, float seconds) {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::ScaleTo::create(seconds, first), eng::ScaleTo::create(seconds, second)}));
}

// `pattern` must take exactly one int. A result longer than 127 characters is cut to fit the
// buffer.
std::string numbered_file(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void play_effect(const char* file) {
    if (eng::hasContext() && eng::context().audio) eng::context().audio->playEffect(file, false);
}

// Every sound effect the screens play.
static const char* const effect_files[] = {
    "play_btn.mp3", "level_viewtap.mp3", "tap_sound.mp3", "click.mp3", "texture_change.mp3",
    "pretty.mp3", "ohwow.mp3", "Perfect.mp3", "cool.mp3", "nice1.mp3", "Particle_sound.mp3",
    "Cream_playing.mp3", "shower.mp3", "towel_playing.mp3", "steam_playing.mp3", "camera_Click.wav",
};

// Every burst the screens make.
static const char* const burst_files[] = {
    "ExplodingRing.plist", "dress.plist", "Complete_Star_Blue_Particle.plist", "like.plist",
    "ToolCompleteParticle.plist", "attrection_star.plist", "shower_particle.plist", "steam.plist",
    "eyebrow.plist", "multicolor_shine_star copy.plist",
};

// With ten bursts, steps 0 to 10 return true and 11 returns false. Step 0 has to come first, as it
// starts the reading that the later steps draw on.
bool preload_effects(int step) {
    const int bursts = int(std::size(burst_files));
    // False also comes back for a negative step or when there is no context, so it does not always
    // mean that the work is finished.
    if (step < 0 || step > bursts || !eng::hasContext()) return false;
    if (step == 0) {
        if (eng::context().audio)
            eng::context().audio->preloadEffects({std::begin(effect_files), std::end(effect_files)});
        // The bursts' descriptions are read and parsed beside the frames, where there are
        // threads; each later step takes one up and asks for its picture (without threads, it
        // reads and parses it itself).
        if (eng::ParticleLibrary* bursts = eng::context().particles)
            bursts->readBeside({std::begin(burst_files), std::end(burst_files)});
    } else {
        // Step 0 belongs to the sounds, so burst files are shifted by one: step 1 takes index 0
        // and step 10 takes index 9.
        eng::ParticleEmitter::preload({burst_files[step - 1]});
    }
    return true;
}

void replace_scene(eng::Scene* scene) {
    if (!scene) {
        eng::log("No scene to show: staying on this screen");
        return;
    }
    eng::context().stage->replaceScene(scene);
}

bool hit(const eng::Node* node, eng::Vec2 point) {
    return node && node->boundingBox().contains(point);
}

// Callers must be ready to keep a nullptr. `parent` is not checked and has to exist.
eng::Sprite* add_sprite(eng::Node* parent, const char* file, eng::Vec2 pos, float sx, float sy, int z) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(pos);
    sprite->setScale(sx, sy);
    parent->addChild(sprite, z);
    return sprite;
}

// The position goes to the menu, while scale and tag go to the button, so moving the pair later
// means moving the menu. `menu_out` may be nullptr when the caller does not need it.
eng::ImageButton* add_button(eng::Node* parent, const char* file, eng::ImageButton::Handler h, eng::Vec2 pos,
                             float scale, int tag, int z, eng::ButtonMenu** menu_out) {
    eng::ImageButton* button = eng::ImageButton::create(file, file, std::move(h));
    if (button) {
        button->setScale(scale);
        button->setTag(tag);
    }
    eng::ButtonMenu* menu = eng::ButtonMenu::create(button);
    menu->setPosition(pos);
    parent->addChild(menu, z);
    if (menu_out) *menu_out = menu;
    return button;
}

// --- GameScreen ----------------------------------------------------------------------

// The timer keys of the two re-enable callbacks, by ReopenBy.
static const char* const reopen_keys[2] = {"set_touch_enable", "settouchenable_true"};

// Must run before anything uses design() or button_scale(), since the factors they multiply by are
// set here. On false the caller's init should fail too, and create_zero_filled then releases the
// object.
bool GameScreen::begin_build(const ScreenRow& row) {
    if (!eng::Layer::init()) return false;
    eng::Context& ctx = eng::context();
    // The input switch is app-wide rather than per screen, so a row can ask for it to be on
    // whatever state it was left in.
    if (row.reenables_input) ctx.input->setEnabled(true);
    if (row.back_key_delay == 0) setKeysEnabled(true);
    visible_size = ctx.stage->visibleSize();
    LayoutFactors f = layout_factors();
    scale_x = f.x;
    scale_y = f.y;
    return true;
}

// The handlers capture `this` and call the virtual on_touch functions, so a derived screen only
// overrides those. The screen owns the listener and the dispatcher is handed a raw pointer, which
// is why the destructor has to take it out again.
void GameScreen::finish_build(const ScreenRow& row) {
    touch_listener = std::make_unique<eng::TouchListener>();
    touch_listener->onBegan = [this](const eng::Touch& t) { return on_touch_began(t.location); };
    touch_listener->onMoved = [this](const eng::Touch& t) { on_touch_moved(t.location); };
    touch_listener->onEnded = [this](const eng::Touch& t) { on_touch_ended(t.location); };
    // Kept so that the destructor can tell whether the context still holds the same dispatcher
    // before calling it.
    listener_dispatcher = eng::context().input;
    listener_dispatcher->addTouchListener(touch_listener.get(), this);
    if (row.back_key_delay == 0)
        setKeysEnabled(true);
    else
        scheduleOnce("set_keypad_enable", row.back_key_delay, [this](float) { setKeysEnabled(true); });
}

// Runs from both onExit and the destructor; the flags cleared by the first call make the second
// return early. That early return also leaves the switch alone when this screen holds no lock.
// Both timers are cancelled, even if only one was pending.
void GameScreen::lift_pending_lock() {
    if (!reopen_pending[0] && !reopen_pending[1]) return;
    for (int by = 0; by < 2; ++by) {
        reopen_pending[by] = false;
        unschedule(reopen_keys[by]);
    }
    if (eng::hasContext() && eng::context().input) {
        eng::context().input->setEnabled(true);
        eng::log("Input lock lifted as the screen leaves");
    }
}

void GameScreen::onExit() {
    lift_pending_lock();
    eng::Layer::onExit();
}

// Lifts the lock here as well, which covers a screen destroyed without having gone through onExit.
GameScreen::~GameScreen() {
    lift_pending_lock();
    // The dispatcher may be gone already when the whole platform shuts down.
    if (touch_listener && eng::hasContext() && eng::context().input == listener_dispatcher)
        listener_dispatcher->removeTouchListener(touch_listener.get());
}

void GameScreen::on_touch_ended(eng::Vec2 p) {
    eng::log("x= %f  y = %f", p.x, p.y);
}

// The order is fixed: the before_back_log hook, the log line, then on_back. Keys other than Back
// are ignored.
void GameScreen::onKeyReleased(eng::KeyCode k) {
    if (k != eng::KeyCode::Back) return;
    before_back_log();
    eng::log("You pressed back button");
    on_back();
}

void GameScreen::set_touch_enable(float) {
    reopen(ReopenBy::set_touch_enable);
}

void GameScreen::settouchenable_true(float) {
    reopen(ReopenBy::settouchenable_true);
}

// Clearing the flag records that this lock has ended, so lift_pending_lock will not act on it
// later. The other callback's flag and timer are untouched.
void GameScreen::reopen(ReopenBy by) {
    reopen_pending[int(by)] = false;
    eng::context().input->setEnabled(true);
}

// For example, a 0.8 s lock at time 0 followed by another at 0.5 reopens input at 0.8 with
// KeepPending, but at 1.3 with Restart.
void GameScreen::lock_input(float seconds, ReopenBy by, LockTiming timing) {
    eng::context().input->setEnabled(false);
    const char* key = reopen_keys[int(by)];
    // Has to come before scheduleOnce, which would otherwise find the key still pending and keep
    // the old time.
    if (timing == LockTiming::Restart) unschedule(key);
    reopen_pending[int(by)] = true;
    // A keyed once-timer: scheduling a key that is still pending changes nothing.
    scheduleOnce(key, seconds, [this, by](float dt) {
        // Goes through the public callback matching the key, and each of those clears its own flag
        // in reopen_pending.
        if (by == ReopenBy::set_touch_enable)
            set_touch_enable(dt);
        else
            settouchenable_true(dt);
    });
}

// The lock uses the default KeepPending, so if a set_touch_enable run is already pending, input
// returns at that earlier-set time rather than after 0.8 s.
void GameScreen::video_ad_action() {
    play_effect("click.mp3");
    AdmobHelper::showVideo();
    lock_input(0.8f);
}

void GameScreen::VideoADS_clicked(eng::Ref*) {
    video_ad_action();
}

// Needs begin_build to have set the factors: a row position of (200, 820) under factors of 2 and 2
// lands at (400, 1640). If the image is missing, the result is nullptr but `menu_out` still
// receives the empty menu.
eng::ImageButton* GameScreen::add_video_button(const ScreenRow& row, eng::ButtonMenu** menu_out) {
    eng::ImageButton* button = add_button(this, "video_ads_button.png",
                                          [this](eng::Ref* sender) { VideoADS_clicked(sender); },
                                          design(row.video_x, row.video_y), button_scale(), 1, 100, menu_out);
    if (button) button->runAction(endless_pulse(0.9f, 1.0f, 0.8f));
    return button;
}
