// The debug log: printf-style lines, sent to the context's log sink (stderr on desktop,
// captured in tests). One call writes one line; a trailing newline is not needed.
#pragma once
#include <string>

namespace eng {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

// Writes one formatted line to the current context's sink (stderr when there is no context).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
