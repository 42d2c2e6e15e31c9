// The trace: one line per event that a tester checks the game's timings with (sounds played
// or stopped, host calls, settings read or written, input switched off or on, screens
// switched), each stamped with the number of the frame it happened in. The engine reports to
// the context's sink (its services, the input dispatcher, layers and the stage); the game
// never writes to it.
#pragma once
#include <string>

namespace eng {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One event, in the frame numbered `frame` (0 while the app launches).
    virtual void event(long long frame, const std::string& what) = 0;
};

// True when the installed context has a trace sink.
bool tracing();
// Reports one printf-formatted event to the installed context's sink, stamped with the
// context's frame number. Nothing happens (and nothing is formatted) without a sink.
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
