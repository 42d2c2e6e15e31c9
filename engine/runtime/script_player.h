// A script played on the runtime frame by frame. A platform asks the player for the commands
// due before each of its frames and runs the frame when told to, so a script spends exactly
// the same frames on every platform: headless as fast as the machine allows, in a window in
// real time, in a browser from its animation callback.
#pragma once
#include <string>
#include <vector>

#include "engine/input/script.h"

namespace eng {

class Runtime;

// What to do before one frame; the last group of a script may run without a frame after it.
struct ScriptFrame {
    std::vector<ScriptCommand> ops;  // press, move, release, back, background, foreground,
                                     // shot, dump, quit: in the order the script gave them
    bool stepsFrame = true;
};

// `wait S` is S * 60 frames (rounded to the nearest); `tap` a frame down and a frame up;
// `drag ... S` a frame down, one frame a move for S * 60 frames (at least one), a frame up;
// `press`, `move`, `release` and `back` a frame each. Shots, dumps and the lifecycle calls
// join the next frame's group.
std::vector<ScriptFrame> layOutScript(const std::vector<ScriptCommand>& commands);

class ScriptPlayer {
public:
    // Shots and dumps go into `shotsDir` ("" = the current folder), created when the script
    // writes files. A script with a shot or dump name that is not a plain file name is
    // refused: status 2, the error "line N: 'NAME' is not a plain file name", logged, and
    // nothing runs.
    ScriptPlayer(Runtime& rt, const std::vector<ScriptCommand>& commands, std::string shotsDir);

    // Runs the commands due before the next frame. True when the platform should now run
    // that frame; false once the script has ended (it ran out, quit, or was refused).
    bool beforeFrame();
    bool finished() const { return next_ >= plan_.size(); }

    // 0: everything ran; 1: a shot or dump could not be written (the run went on);
    // 2: refused. The first failure's text ("line N: ...").
    int status() const { return status_; }
    const std::string& error() const { return error_; }
    int written() const { return written_; }  // shots and dumps written

private:
    void run(const ScriptCommand& c);
    void fail(const std::string& why);
    Runtime& rt_;
    std::vector<ScriptFrame> plan_;
    size_t next_ = 0;
    std::string dir_;
    int status_ = 0;
    std::string error_;
    int written_ = 0;
    bool quit_ = false;
};

}  // namespace eng
