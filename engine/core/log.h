// The debug log: printf-style lines, sent to the context's log sink (the log file on the
// desktop, captured in tests). One call writes one line; a trailing newline is not needed.
// A line that reports a real problem for whoever runs the game (a missing packaged file, no
// audio device, a picture that could not be saved) is written with problem() instead: it goes
// where every line goes, and the desktop also prints it on standard error.
#pragma once
#include <string>

namespace eng {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
    // A line that reports a real problem; by default a line like any other.
    virtual void writeProblem(const std::string& line) { write(line); }
};

// Writes one formatted line to the current context's sink (stderr when there is no context).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same for a line that reports a real problem (see above).
void problem(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
