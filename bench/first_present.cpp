// Loaded into a program with LD_PRELOAD by the start-up benchmark: when the program's first
// frame has been shown (its first SDL_RenderPresent has returned), the moment is written to
// the file descriptor MF_FIRST_PRESENT_FD names, as CLOCK_MONOTONIC nanoseconds (8 bytes).
// The program itself goes on unchanged.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool told = false;
    if (real) real(renderer);
    if (told) return;
    told = true;
    const char* fd = std::getenv("MF_FIRST_PRESENT_FD");
    if (!fd) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    int64_t ns = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns) return;
}
