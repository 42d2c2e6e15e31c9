// The printf-style debug log: one call, one line, to the context's sink or stderr.
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/context.h"

namespace eng {

namespace {

std::string format(const char* fmt, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    std::string line;
    if (n < 0) {
        line = fmt;  // a broken format: keep the raw text rather than nothing
    } else if (size_t(n) < sizeof small) {
        line.assign(small, size_t(n));
    } else {
        std::vector<char> big(size_t(n) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, copy);
        line.assign(big.data(), size_t(n));
    }
    va_end(copy);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

void send(const std::string& line, bool isProblem) {
    if (hasContext() && context().log) {
        if (isProblem) context().log->writeProblem(line);
        else context().log->write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    send(line, false);
}

void problem(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    send(line, true);
}

}  // namespace eng
