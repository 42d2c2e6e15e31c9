// A child at the spa, for the spa's tests: picks the current tool up from its icon and drags it
// over the face in plain strokes, one move a frame, until the tool's work is done.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/spa/spa_screen_playarea.h"
#include "game/spa/spa_tables.h"
#include "tests/harness/game_driver.h"

namespace spa_test {

using namespace spa;

using Path = std::vector<eng::Vec2>;

// A tap there touches no button, icon or tool: the face between the eyes and the mouth.
const eng::Vec2 neutral = {384, 600};

// Strokes across the face, row by row (the finger's path).
inline Path face_scrub() {
    Path p;
    const float rows[] = {820, 730, 640, 550, 470};
    for (int k = 0; k < 5; ++k) {
        p.push_back({k % 2 ? 550.0f : 190.0f, rows[k]});
        p.push_back({k % 2 ? 190.0f : 550.0f, rows[k]});
    }
    return p;
}

// The finger's strokes that carry a tip with offset `off` across each point, left to right.
inline Path tip_tour(const std::vector<eng::Vec2>& points, eng::Vec2 off) {
    Path p;
    for (eng::Vec2 q : points) {
        p.push_back({q.x - 70 - off.x, q.y - off.y});
        p.push_back({q.x + 70 - off.x, q.y - off.y});
    }
    return p;
}

// A fresh spa screen on the running stage.
inline spa_screen_playarea* open_spa(GameDriver& game) {
    reset_game_globals();
    game.context().stage->replaceScene(spa_screen_playarea::createScene());
    game.frames(1);
    return game.screen<spa_screen_playarea>();
}

struct Player {
    GameDriver& game;
    spa_screen_playarea* spa;
    eng::Vec2 finger;

    Player(GameDriver& g, spa_screen_playarea* s) : game(g), spa(s) {}

    // Frames until input is on again (at most `limit` seconds); returns the frames waited.
    int wait_for_input(float limit = 3) {
        int n = 0;
        for (; n < int(limit * 60) && !game.input_enabled(); ++n) game.frames(1);
        return n;
    }
    eng::Vec2 icon_centre(int step) {
        return centre_on_screen(spa->*spa_screen_playarea::step_row(step)->icon);
    }
    void press(eng::Vec2 p) {
        finger = p;
        game.press(p.x, p.y);
    }
    void move(eng::Vec2 p) {
        finger = p;
        game.move(p.x, p.y);
    }
    // Moves the held touch to `to` at `speed` design units a second, one move a frame; stops
    // early when `done` says so.
    void glide(eng::Vec2 to, const std::function<bool()>& done, float speed = 600) {
        float d = std::hypot(to.x - finger.x, to.y - finger.y);
        int n = std::max(1, int(std::ceil(d / (speed / 60))));
        eng::Vec2 from = finger;
        for (int k = 1; k <= n && !done(); ++k) move(from + (to - from) * (float(k) / float(n)));
    }
    // Follows the path again and again until `done`, or `limit` seconds of moves.
    void drag_along(const Path& path, const std::function<bool()>& done, float limit = 30) {
        long long start = game.context().stage->frameCount();
        while (!done() && game.context().stage->frameCount() - start < (long long)(limit * 60))
            for (eng::Vec2 q : path) glide(q, done);
    }
    void lift() { game.release(finger.x, finger.y); }

    // The strokes a child makes for step `s` (finger positions).
    Path strokes(int s) {
        const StepRow& row = *spa_screen_playarea::step_row(s);
        switch (row.family) {
        case Family::slice: {
            eng::Node* eye = s == 7 ? spa->left_eye_cucumber : spa->right_eye_cucumber;
            return {eye->position() + eng::Vec2(0, -60)};
        }
        case Family::remover: {
            const RemoverRow& r = remover_rows[row.family_row];
            std::vector<eng::Vec2> points;
            eng::Sprite* targets[6];
            int n = target_sprites(*spa, r.targets, targets);
            for (int k = 0; k < n; ++k) points.push_back(targets[k]->position() + eng::Vec2(0, r.fades ? -30.0f : 0.0f));
            return tip_tour(points, r.tip_offset);
        }
        case Family::tweezers: {
            float left = spa->brow_hairs[1]->position().x, right = spa->brow_hairs[6]->position().x;
            return {{left - 60 - tweezers_tip_offset.x, 782}, {right + 60 - tweezers_tip_offset.x, 782}};
        }
        default: return face_scrub();
        }
    }

    // Waits for input and presses the current step's icon; true when its tool is held.
    bool pick_up() {
        wait_for_input();
        int s = spa->tool_needto_use;
        press(icon_centre(s));
        return spa->tool_using == s;
    }
    // Drags the held tool until its work is done: the tool is put away or the step moves on.
    void work() {
        int s = spa->tool_needto_use;
        drag_along(strokes(s), [&] { return spa->tool_using != s || spa->tool_needto_use != s; });
    }
    // After the lift: the timers of the slices and of the panel, then a tap that makes up a
    // release lost in the pause. True when the step has moved on.
    bool settle(int s) {
        game.wait(2.1f);
        wait_for_input();
        if (spa->tool_needto_use == s) {
            game.tap(neutral.x, neutral.y);
            wait_for_input();
        }
        game.wait(0.6f);  // a slide of the panel ends
        return spa->tool_needto_use == s + 1;
    }
    // One whole step: pick-up, work, lift, settle.
    bool do_step() {
        int s = spa->tool_needto_use;
        if (!pick_up()) return false;
        work();
        lift();
        return settle(s);
    }
    // Plays every step before `step`.
    bool play_to(int step) {
        while (spa->tool_needto_use < step)
            if (!do_step()) return false;
        return spa->tool_needto_use == step;
    }
};

// The index of the last playEffect of `file` in the recorded calls, or -1.
inline int last_play(const eng::RecordingAudio& audio, const std::string& file) {
    for (int k = int(audio.calls.size()) - 1; k >= 0; --k)
        if (audio.calls[size_t(k)].op == "playEffect" && audio.calls[size_t(k)].file == file) return k;
    return -1;
}
// True when every effect was stopped after the call at `index`.
inline bool stopped_after(const eng::RecordingAudio& audio, int index) {
    for (size_t k = size_t(index) + 1; k < audio.calls.size(); ++k)
        if (audio.calls[k].op == "stopAllEffects") return true;
    return false;
}

}  // namespace spa_test
