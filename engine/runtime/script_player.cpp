// The script player: a script's commands spread over frames and played on the runtime.
#include "engine/runtime/script_player.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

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

ScriptPlayer::ScriptPlayer(Runtime& rt, const std::vector<ScriptCommand>& commands, std::string shotsDir)
    : rt_(rt), dir_(shotsDir.empty() ? std::string(".") : std::move(shotsDir)) {
    // Every shot and dump name is checked before `next_` is set, so a bad name near the end of the
    // list stops the script before its first command. With `ended_` set, beforeFrame never calls
    // the empty `next_`.
    for (const ScriptCommand& c : commands) {
        if ((c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump) && !isPlainFileName(c.name)) {
            status_ = 2;
            error_ = "line " + std::to_string(c.line) + ": '" + c.name + "' is not a plain file name";
            log("script: %s", error_.c_str());
            ended_ = true;
            return;
        }
    }
    // The lambda holds its own copy of the list and its own position, so the caller's vector need
    // not outlive the constructor.
    next_ = [list = commands, i = size_t(0)](ScriptCommand& c) mutable {
        if (i >= list.size()) return false;
        c = list[i++];
        return true;
    };
}

ScriptPlayer::ScriptPlayer(Runtime& rt, std::istream& script, std::string shotsDir)
    : rt_(rt), dir_(shotsDir.empty() ? std::string(".") : std::move(shotsDir)) {
    // Shared because both functions must use the one reader: the error asked for at the end has to
    // come from the reader that met it.
    auto reader = std::make_shared<ScriptReader>(script);
    next_ = [reader](ScriptCommand& c) { return reader->next(c); };
    readError_ = [reader] { return reader->error(); };
}

// Loops until a command needs a frame. Commands that take none run on the way, so several dumps in
// a row all happen before the same frame. A wait, tap or drag is only stored here, and the next
// turn of the loop plays its first step.
bool ScriptPlayer::beforeFrame() {
    InputDispatcher& input = *rt_.context().input;
    while (!ended_) {
        // `steps_` is the number of frames the stored command takes. A wait of 0 seconds has none,
        // so the loop goes straight on to the next command.
        if (step_ < steps_) {  // the next frame of the wait, tap or drag in hand
            const ScriptCommand& c = current_;
            const long long k = step_++;
            if (c.kind == ScriptCommand::Tap) {
                if (k == 0) input.touchBegan(0, {c.a, c.b});
                else input.touchEnded(0, {c.a, c.b});
            } else if (c.kind == ScriptCommand::Drag) {
                // The first and last steps are the touch down and up. At least one move lies
                // between them, so the division below is never by zero.
                const long long moves = steps_ - 2;
                if (k == 0) {
                    input.touchBegan(0, {c.a, c.b});
                } else if (k <= moves) {
                    // Runs from 1/moves to exactly 1, so the last move lands on the end point
                    // before the touch is lifted there. A drag of 0.1 seconds has 8 steps: down,
                    // six moves at 1/6 to 6/6, up.
                    float t = float(double(k) / double(moves));
                    input.touchMoved(0, {c.a + (c.c - c.a) * t, c.b + (c.d - c.b) * t});
                } else {
                    input.touchEnded(0, {c.c, c.d});
                }
            }
            return true;
        }
        ScriptCommand c;
        if (!next_(c)) {
            ended_ = true;
            // `readError_` is set only when reading from a stream; a list just runs out. A read
            // error sets status 2 even after a failed shot had set 1.
            if (std::string why = readError_ ? readError_() : ""; !why.empty()) {
                log("script: %s", why.c_str());
                status_ = 2;
                error_ = why;
            }
            return false;
        }
        switch (c.kind) {
        case ScriptCommand::Wait:
        case ScriptCommand::Tap:
        case ScriptCommand::Drag:
            current_ = c;
            step_ = 0;
            steps_ = c.kind == ScriptCommand::Wait ? framesOf(c.seconds)
                     : c.kind == ScriptCommand::Tap ? 2
                                                     : std::max(1, framesOf(c.seconds)) + 2;
            break;
        case ScriptCommand::Press:
        case ScriptCommand::Move:
        case ScriptCommand::Release:
        case ScriptCommand::Back:
            // Input is handed over first, then true is returned, so the frame that follows can
            // react to it before another command is read.
            run(c);
            return true;
        case ScriptCommand::Quit:
            ended_ = true;
            return false;
        default:  // shot, dump, background, foreground: before the next frame
            run(c);
            break;
        }
    }
    return false;
}

// Later failures are logged too, but only the first sets the status and the text. The script goes
// on.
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
    auto makeFolder = [&] {
        // Tried once per player, whether or not it succeeds. A folder that could not be made shows
        // up as a failed write of the shot or dump.
        if (dirMade_) return;
        std::error_code ec;
        fs::create_directories(dir_, ec);
        dirMade_ = true;
    };
    switch (c.kind) {
    case ScriptCommand::Press: input.touchBegan(0, {c.a, c.b}); break;
    case ScriptCommand::Move: input.touchMoved(0, {c.a, c.b}); break;
    case ScriptCommand::Release: input.touchEnded(0, {c.a, c.b}); break;
    case ScriptCommand::Back: input.keyReleased(KeyCode::Back); break;
    case ScriptCommand::Background: rt_.background(); break;
    case ScriptCommand::Foreground: rt_.foreground(); break;
    case ScriptCommand::Shot:
        makeFolder();
        if (rt_.saveShot(where(".png"))) ++written_;
        else fail(line() + "could not write " + where(".png"));
        break;
    case ScriptCommand::Dump:
        makeFolder();
        if (writeFileAtomically(where(".json"), rt_.dump() + "\n")) ++written_;
        else fail(line() + "could not write " + where(".json"));
        break;
    default: break;  // waits, taps, drags and quit are the player's own
    }
}

}  // namespace eng
