// A screen reaching past the engine to the platform.
#include <string>
#include <SDL.h>
#include <SDL2/SDL_mixer.h>
#include <curl/curl.h>
#include <jni.h>
#include "engine/scene/sprite.h"
