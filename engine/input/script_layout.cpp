// A script laid out over frames, as the script player spends them.
#include "engine/input/script_layout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Sorts commands into per-frame groups: frameWith closes a group made of whatever waits in pending
// followed by at most one input command, while the commands that take no frame only join pending.
// A shot written before a tap therefore runs in the tap's first frame, ahead of the press.
int framesOf(float seconds) { return seconds > 0 ? int(std::lround(double(seconds) * 60.0)) : 0; }
}  // namespace

std::vector<ScriptFrame> layOutScript(const std::vector<ScriptCommand>& commands) {
    std::vector<ScriptFrame> frames;
    std::vector<ScriptCommand> pending;
    auto frameWith = [&](const ScriptCommand* op) {
        ScriptFrame f;
        f.ops = std::move(pending);
        // A moved-from vector has unspecified content, so it is emptied explicitly before the next
        // group collects in it.
        pending.clear();
        if (op) f.ops.push_back(*op);
        frames.push_back(std::move(f));
    };
    auto as = [](ScriptCommand c, ScriptCommand::Kind k, float x, float y) {
        c.kind = k;
        c.a = x;
        c.b = y;
        return c;
    };
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
        case ScriptCommand::Wait:
            // The first waiting frame takes the pending commands and the rest are empty. A wait
            // that rounds to 0 frames leaves them pending.
            for (int i = framesOf(c.seconds); i > 0; --i) frameWith(nullptr);
            break;
        case ScriptCommand::Tap: {
            ScriptCommand down = as(c, ScriptCommand::Press, c.a, c.b), up = as(c, ScriptCommand::Release, c.a, c.b);
            frameWith(&down);
            frameWith(&up);
            break;
        }
        case ScriptCommand::Drag: {
            int n = std::max(1, framesOf(c.seconds));
            ScriptCommand down = as(c, ScriptCommand::Press, c.a, c.b);
            frameWith(&down);
            // Counting from 1 to n makes the last t exactly 1, so the final move lands on the end
            // point. A drag from x 0 to 100 over 0.05 seconds has n = 3: moves to about 33.3, 66.7
            // and 100, five frames with press and release.
            for (int i = 1; i <= n; ++i) {
                float t = float(i) / float(n);
                ScriptCommand m = as(c, ScriptCommand::Move, c.a + (c.c - c.a) * t, c.b + (c.d - c.b) * t);
                frameWith(&m);
            }
            ScriptCommand up = as(c, ScriptCommand::Release, c.c, c.d);
            frameWith(&up);
            break;
        }
        case ScriptCommand::Press:
        case ScriptCommand::Move:
        case ScriptCommand::Release:
        case ScriptCommand::Back: frameWith(&c); break;
        default: pending.push_back(c); break;  // shot, dump, background, foreground, quit
        }
    }
    if (!pending.empty()) {
        frameWith(nullptr);
        frames.back().stepsFrame = false;
    }
    return frames;
}

}  // namespace eng
