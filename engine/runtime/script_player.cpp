// The script player: a script laid out over frames and played on the runtime.
#include "engine/runtime/script_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/runtime/runtime.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
int framesOf(float seconds) { return seconds > 0 ? int(std::lround(double(seconds) * 60.0)) : 0; }
}  // namespace

std::vector<ScriptFrame> layOutScript(const std::vector<ScriptCommand>& commands) {
    std::vector<ScriptFrame> frames;
    std::vector<ScriptCommand> pending;
    auto frameWith = [&](const ScriptCommand* op) {
        ScriptFrame f;
        f.ops = std::move(pending);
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

ScriptPlayer::ScriptPlayer(Runtime& rt, const std::vector<ScriptCommand>& commands, std::string shotsDir)
    : rt_(rt), dir_(shotsDir.empty() ? std::string(".") : std::move(shotsDir)) {
    bool writes = false;
    for (const ScriptCommand& c : commands) {
        if (c.kind != ScriptCommand::Shot && c.kind != ScriptCommand::Dump) continue;
        writes = true;
        if (!isPlainFileName(c.name)) {
            status_ = 2;
            error_ = "line " + std::to_string(c.line) + ": '" + c.name + "' is not a plain file name";
            log("script: %s", error_.c_str());
            return;
        }
    }
    if (writes) {
        std::error_code ec;
        fs::create_directories(dir_, ec);
    }
    plan_ = layOutScript(commands);
}

bool ScriptPlayer::beforeFrame() {
    if (quit_ || finished()) return false;
    const ScriptFrame& f = plan_[next_++];
    for (const ScriptCommand& c : f.ops) {
        run(c);
        if (quit_) return false;
    }
    return f.stepsFrame;
}

void ScriptPlayer::fail(const std::string& why) {
    log("script: %s", why.c_str());
    if (status_ == 0) {
        status_ = 1;
        error_ = why;
    }
}

void ScriptPlayer::run(const ScriptCommand& c) {
    InputDispatcher& input = *rt_.context().input;
    auto where = [&](const char* ext) { return (fs::path(dir_) / (c.name + ext)).string(); };
    auto line = [&] { return "line " + std::to_string(c.line) + ": "; };
    switch (c.kind) {
    case ScriptCommand::Press: input.touchBegan(0, {c.a, c.b}); break;
    case ScriptCommand::Move: input.touchMoved(0, {c.a, c.b}); break;
    case ScriptCommand::Release: input.touchEnded(0, {c.a, c.b}); break;
    case ScriptCommand::Back: input.keyReleased(KeyCode::Back); break;
    case ScriptCommand::Background: rt_.background(); break;
    case ScriptCommand::Foreground: rt_.foreground(); break;
    case ScriptCommand::Shot:
        if (rt_.saveShot(where(".png"))) ++written_;
        else fail(line() + "could not write " + where(".png"));
        break;
    case ScriptCommand::Dump:
        if (writeFileAtomically(where(".json"), rt_.dump() + "\n")) ++written_;
        else fail(line() + "could not write " + where(".json"));
        break;
    case ScriptCommand::Quit: quit_ = true; break;
    default: break;  // waits, taps and drags were laid out as frames
    }
}

}  // namespace eng
