// Reporting events to the context's trace sink.
#include "engine/core/trace.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/context.h"

namespace eng {

bool tracing() { return hasContext() && context().trace; }

void trace(const char* fmt, ...) {
    if (!tracing()) return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures, yet it uses up args, so the second pass needs the copy. The count
    // leaves out the terminator, hence the extra byte below.
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string what;
    // An empty or failed format still reports an event, with empty text.
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, copy);
        what.assign(buf.data(), size_t(n));
    }
    va_end(copy);
    context().trace->event(context().frame, what);
}

}  // namespace eng
