// The scripted runner's script: one command a line, design coordinates.
//
//   wait SECONDS | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 SECONDS
//   back | background | foreground | shot NAME | dump NAME | quit
//
// '#' starts a comment; blank lines are ignored.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ScriptCommand {
    enum Kind { Wait, Tap, Press, Move, Release, Drag, Back, Background, Foreground, Shot, Dump, Quit } kind;
    float a = 0, b = 0, c = 0, d = 0, seconds = 0;
    std::string name;
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

ScriptParse parseScript(const std::string& text);

// A shot or dump name that stays inside its folder: letters, digits, '_', '-' and '.', not
// starting with '.', at most 128 characters.
bool isPlainFileName(const std::string& name);

}  // namespace eng
