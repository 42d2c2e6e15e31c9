// The installed context, and the always-on check used for programmer's mistakes.
#include "engine/core/context.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/check.h"

namespace eng {

namespace {
Context* g_context = nullptr;
}

void checkFailed(const char* cond, const char* file, int line) {
    std::fprintf(stderr, "engine check failed: %s (%s:%d)\n", cond, file, line);
    std::fflush(stderr);
    std::abort();
}

Context& context() {
    ENG_CHECK(g_context != nullptr);
    return *g_context;
}

bool hasContext() { return g_context != nullptr; }

Context* installContext(Context* c) {
    Context* old = g_context;
    g_context = c;
    return old;
}

}  // namespace eng
