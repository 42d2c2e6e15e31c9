// The bare SDL program the game's whole start-up is measured against: it opens the same
// window with the same drawing surface and renderer, reads and decodes the pictures of the
// game's first frame, draws that frame the best way (bench/bare.h) and shows it; only then
// does it open the audio device and start the music, off the first frame's path. Then it
// shows frames until it is stopped.
//
//   bare_window FRAME RESOURCES     FRAME: the first frame as bare::frameText wrote it
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/bare.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bare_window FRAME RESOURCES\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    const bare::Frame frame = bare::frameFromText(text.str());
    const std::string resources = argv[2];

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The drawing surface the game asks for.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("moonfeast_makeover", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 576, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                                   SDL_RENDERER_PRESENTVSYNC)
                             : nullptr;
    if (!r) return 1;
    {
        bare::Pictures pictures(r, resources);
        bare::Picture p;
        for (const std::string& f : bare::filesOf(frame)) pictures.load(f, p);
        bare::Drawer drawer(r);
        auto pictureOf = [&](const bare::RecordedQuad& q, bare::Picture& out) { return pictures.load(q.file, out); };
        drawer.present(frame, pictureOf);

        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        Mix_Music* music = nullptr;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            music = Mix_LoadMUS((resources + "/Moonfeast.mp3").c_str());
            if (music) Mix_PlayMusic(music, -1);
        }
        for (bool quit = false; !quit;) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
            drawer.present(frame, pictureOf);
            SDL_Delay(16);
        }
        if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
