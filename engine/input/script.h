// The scripted runner's script: one command a line, design coordinates.
//
//   wait SECONDS | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 SECONDS
//   back | background | foreground | shot NAME | dump NAME | quit
//
// '#' starts a comment; blank lines are ignored.
#pragma once
#include <istream>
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

// Reads a script a line at a time, so that however long it is only the line in hand is held.
// A line longer than kMaxLineBytes is malformed.
class ScriptReader {
public:
    static constexpr size_t kMaxLineBytes = 4096;
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next command into `out`. False at the end, or at a malformed line: then error()
    // says "line N: ..." (bytes that cannot be printed escaped) and every later call is false.
    bool next(ScriptCommand& out);
    const std::string& error() const { return error_; }

private:
    bool readLine(std::string& line);
    std::istream& in_;
    int line_ = 0;
    std::string error_;
};

// Reads `in` to its end: "" when every line is well formed, else the first error.
std::string checkScript(std::istream& in);

// A shot or dump name that stays inside its folder: letters, digits, '_', '-' and '.', not
// starting with '.', at most 128 characters.
bool isPlainFileName(const std::string& name);

}  // namespace eng
