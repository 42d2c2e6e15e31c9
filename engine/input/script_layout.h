// A script laid out over frames, for a platform whose input is not the script's own (the
// browser check replays it with real mouse and finger events, frame by frame). It spends the
// same frames as the script player.
#pragma once
#include <vector>

#include "engine/input/script.h"

namespace eng {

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

}  // namespace eng
