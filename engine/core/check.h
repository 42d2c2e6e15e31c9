// Programmer's-mistake checks that stay on in every build: a failed check logs the condition
// and aborts, so tests turn it into a failure instead of carrying on with broken state.
#pragma once

namespace eng {
[[noreturn]] void checkFailed(const char* cond, const char* file, int line);
}  // namespace eng

#define ENG_CHECK(cond) ((cond) ? (void)0 : ::eng::checkFailed(#cond, __FILE__, __LINE__))
