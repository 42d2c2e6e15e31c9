// A child at the spa, for the spa's tests: picks the current tool up from its icon and drags it
// over the face in plain strokes, one move a frame, until the tool's work is done.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "game/spa/spa_screen_playarea.h"
#include "game/spa/spa_tables.h"
#include "tests/harness/game_driver.h"

namespace spa_test {

using Path = std::vector<eng::Vec2>;

// A tap there touches no button, icon or tool: the face between the eyes and the mouth.
const eng::Vec2 neutral = {384, 600};

// Strokes across the face, row by row (the finger's path; the tool's tip is where its offset
// puts it).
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

struct Player {
    GameDriver& game;
    spa_screen_playarea* spa;
    eng::Vec2 finger;
    int frames_dragged = 0;

    Player(GameDriver& g, spa_screen_playarea* s) : game(g), spa(s) {}

    // Frames until input is on again (at most `limit` seconds).
    bool wait_for_input(float limit = 3) {
        for (int i = 0; i < int(limit * 60) && !game.input_enabled(); ++i) game.frames(1);
        return game.input_enabled();
    }
    eng::Vec2 icon_centre(int step) {
        return centre_on_screen(spa->*spa_screen_playarea::step_row(step)->icon);
    }
    // Touch down on the icon of `step`.
    void press_icon(int step) {
        finger = icon_centre(step);
        game.press(finger.x, finger.y);
    }
    // Moves the held touch to `to` at `speed` design units a second, one move a frame;
    // stops early when `done` says so.
    void glide(eng::Vec2 to, const std::function<bool()>& done, float speed = 600) {
        float d = std::hypot(to.x - finger.x, to.y - finger.y);
        int n = std::max(1, int(std::ceil(d / (speed / 60))));
        eng::Vec2 from = finger;
        for (int k = 1; k <= n && !done(); ++k) {
            finger = from + (to - from) * (float(k) / float(n));
            game.move(finger.x, finger.y);
            ++frames_dragged;
        }
    }
    // Follows the path again and again until `done`, or `limit` seconds.
    void drag_along(const Path& path, const std::function<bool()>& done, float limit = 30) {
        int start = frames_dragged;
        while (!done() && frames_dragged - start < int(limit * 60))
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

    // Picks up the tool of the current step, drags it until its work is done, lifts, and
    // makes up a release lost in the pause with a tap, so that the next step is current.
    // False when the step did not move on.
    bool do_step() {
        int s = spa->tool_needto_use;
        if (!wait_for_input()) return false;
        press_icon(s);
        if (spa->tool_using != s) return false;
        auto done = [&] { return spa->tool_using != s || spa->tool_needto_use != s; };
        drag_along(strokes(s), done);
        lift();
        game.wait(2.1f);  // the slices' and the panel's timers
        if (!wait_for_input()) return false;
        if (spa->tool_needto_use == s) {
            game.tap(neutral.x, neutral.y);
            wait_for_input();
        }
        game.wait(0.6f);  // a slide of the panel ends
        return spa->tool_needto_use == s + 1 || (s == 16 && spa->tool_needto_use == 17);
    }
};

}  // namespace spa_test
