// A script played on the runtime frame by frame. A platform asks the player for the commands
// due before each of its frames and runs the frame when told to, so a script spends exactly
// the same frames on every platform: headless as fast as the machine allows, in a window in
// real time, in a browser from its animation callback.
#pragma once
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/input/script.h"

namespace eng {

class Runtime;

// `wait S` is S * 60 frames (rounded to the nearest); `tap` a frame down and a frame up;
// `drag ... S` a frame down, one frame a move for S * 60 frames (at least one), a frame up;
// `press`, `move`, `release` and `back` a frame each. Shots, dumps, the lifecycle calls and
// `quit` run before the next frame (or at the end, when no frame follows).
class ScriptPlayer {
public:
    // Shots and dumps go into `shotsDir` ("" = the current folder), created when the script
    // first writes a file. A script with a shot or dump name that is not a plain file name is
    // refused: status 2, the error "line N: 'NAME' is not a plain file name", logged, and
    // nothing runs.
    ScriptPlayer(Runtime& rt, const std::vector<ScriptCommand>& commands, std::string shotsDir);
    // Plays the script read from `script` as it goes (it must outlive the player), so that a
    // script of any length takes no more memory than a short one. Check the stream first
    // (checkScript) for a run that refuses a malformed script before anything happens; a
    // malformed line met while playing ends the run there with status 2.
    ScriptPlayer(Runtime& rt, std::istream& script, std::string shotsDir);

    // Runs the commands due before the next frame. True when the platform should now run
    // that frame; false once the script has ended (it ran out, quit, or was refused).
    bool beforeFrame();
    bool finished() const { return ended_; }

    // 0: everything ran; 1: a shot or dump could not be written (the run went on);
    // 2: refused. The first failure's text ("line N: ...").
    int status() const { return status_; }
    const std::string& error() const { return error_; }
    int written() const { return written_; }  // shots and dumps written

private:
    void run(const ScriptCommand& c);
    void fail(const std::string& why);
    Runtime& rt_;
    std::function<bool(ScriptCommand&)> next_;  // the script's next command; false at its end
    std::function<std::string()> readError_;    // why the script stopped early ("" at its end)
    // The command whose frames are being played (a wait, tap or drag), and how far.
    ScriptCommand current_;
    long long step_ = 0, steps_ = 0;
    std::string dir_;
    bool dirMade_ = false;
    int status_ = 0;
    std::string error_;
    int written_ = 0;
    bool ended_ = false;
};

}  // namespace eng
