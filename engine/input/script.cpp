// The scripted runner's script parser: one command a line, errors named by line number.
#include "engine/input/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/printable.h"

namespace eng {

namespace {

// Turns script text into ScriptCommand values along one path: ScriptReader::next takes a line from
// readLine, cuts its comment, splits it into words, finds the first word in kCommands and fills
// the command from the rest. checkScript and parseScript are loops over next; the first keeps just
// the error, the second collects the commands. Once error_ is set, next reads no further, so a
// caller must look at error() after a false to tell a bad line from the end of the script.
struct Spec {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;     // how many numbers follow
    bool name;       // a NAME follows instead
};

// No row may ask for more than five numbers, the size of the array next() parses into. A command
// whose numbers mean more than a and b also needs a case in the switch there.
const Spec kCommands[] = {
    {"wait", ScriptCommand::Wait, 1, false},
    {"tap", ScriptCommand::Tap, 2, false},
    {"press", ScriptCommand::Press, 2, false},
    {"move", ScriptCommand::Move, 2, false},
    {"release", ScriptCommand::Release, 2, false},
    {"drag", ScriptCommand::Drag, 5, false},
    {"back", ScriptCommand::Back, 0, false},
    {"background", ScriptCommand::Background, 0, false},
    {"foreground", ScriptCommand::Foreground, 0, false},
    {"shot", ScriptCommand::Shot, 0, true},
    {"dump", ScriptCommand::Dump, 0, true},
    {"quit", ScriptCommand::Quit, 0, false},
};

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it cannot use, so the end test refuses "12px". It does
    // accept "inf" and "nan", which isfinite turns away.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    if (std::fabs(v) > 1e7) return false;
    out = float(v);
    return true;
}

}  // namespace

// Output names become file names in the shots folder: no folders, no hidden files.
bool isPlainFileName(const std::string& n) {
    if (n.empty() || n[0] == '.' || n.size() > 128) return false;
    for (char c : n) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// True when anything was read, a bare newline included, so a last line without a newline still
// counts and blank lines do not end the script.
bool ScriptReader::readLine(std::string& line) {
    line.clear();
    bool any = false;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        // One byte past the limit is kept so that next() can tell a line of 4097 bytes or more
        // from one of exactly 4096.
        if (line.size() < kMaxLineBytes + 1) line.push_back(char(c));  // the rest is only skipped
    }
    return any;
}

bool ScriptReader::next(ScriptCommand& cmd) {
    std::string raw;
    while (error_.empty() && readLine(raw)) {
        ++line_;
        auto fail = [&](const std::string& what) {
            error_ = "line " + std::to_string(line_) + ": " + printable(what);
            return false;
        };
        // Tested before the comment is cut, so a line that is too long only because of its comment
        // fails as well.
        if (raw.size() > kMaxLineBytes)
            return fail("longer than " + std::to_string(kMaxLineBytes) + " characters");
        size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        // Splitting on whitespace also drops the '\r' that a CRLF line end leaves behind.
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;

        const Spec* spec = nullptr;
        for (const Spec& s : kCommands)
            if (w[0] == s.word) spec = &s;
        if (!spec) return fail("unknown command '" + w[0] + "'");

        // Starting afresh keeps a name or number of the previous command from leaking into this
        // one. A later failure leaves cmd partly filled, so its content counts only when next()
        // returns true.
        cmd = ScriptCommand();
        cmd.kind = spec->kind;
        cmd.line = line_;
        size_t want = size_t(spec->numbers) + (spec->name ? 1 : 0);
        // w[0] is the command itself: "tap 10" has one argument where two are wanted and fails
        // with "tap takes 2 numbers, got 1".
        if (w.size() - 1 != want) {
            std::string needs = spec->name ? "a name" : std::to_string(spec->numbers) + " number" + (spec->numbers == 1 ? "" : "s");
            if (want == 0) needs = "no arguments";
            return fail(w[0] + " takes " + needs + ", got " + std::to_string(w.size() - 1));
        }
        if (spec->name) {
            if (!isPlainFileName(w[1])) return fail("bad name '" + w[1] + "' (letters, digits, '_', '-', '.')");
            cmd.name = w[1];
        }
        float v[5] = {0, 0, 0, 0, 0};
        for (int i = 0; i < spec->numbers; ++i)
            if (!parseNumber(w[size_t(i) + 1], v[i])) return fail("bad number '" + w[size_t(i) + 1] + "'");
        switch (spec->kind) {
            case ScriptCommand::Wait:
                if (v[0] < 0) return fail("wait needs a time of 0 or more");
                cmd.seconds = v[0];
                break;
            case ScriptCommand::Drag:
                if (v[4] < 0) return fail("drag needs a time of 0 or more");
                cmd.a = v[0], cmd.b = v[1], cmd.c = v[2], cmd.d = v[3], cmd.seconds = v[4];
                break;
            // Commands without numbers come here too and get the zeros v started with.
            default:
                cmd.a = v[0], cmd.b = v[1];
                break;
        }
        return true;
    }
    return false;
}

std::string checkScript(std::istream& in) {
    ScriptReader reader(in);
    for (ScriptCommand c; reader.next(c);) {
    }
    return reader.error();
}

ScriptParse parseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    ScriptReader reader(in);
    for (ScriptCommand c; reader.next(c);) out.commands.push_back(std::move(c));
    out.error = reader.error();
    // All or nothing: one bad line also discards the good commands before it.
    if (!out.ok()) out.commands.clear();
    return out;
}

}  // namespace eng
