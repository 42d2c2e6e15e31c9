// The one explicit context through which the game reaches the engine and its services.
//
// A backend fills it in at start-up and installs it; tests build one with the recording
// services. Nothing in it is owned by the context: the backend that filled it owns the parts.
#pragma once
#include <string>

namespace eng {

class Stage;
class InputDispatcher;
class TextureCache;
class FileLookup;
class Random;
class LogSink;
class Audio;
class SettingsStore;
class HttpClient;
class HostMethods;
class PictureWriter;
class ParticleLibrary;
class TraceSink;

struct Context {
    Stage* stage = nullptr;            // the scene manager and frame loop
    InputDispatcher* input = nullptr;  // the app-wide input dispatcher
    TextureCache* textures = nullptr;
    FileLookup* files = nullptr;       // packaged files
    Random* random = nullptr;
    LogSink* log = nullptr;
    Audio* audio = nullptr;
    SettingsStore* settings = nullptr;
    HttpClient* http = nullptr;
    HostMethods* host = nullptr;
    PictureWriter* pictures = nullptr;  // saves captured pictures (PNG) off the frame loop
    ParticleLibrary* particles = nullptr;  // particle descriptions read once (optional)
    TraceSink* trace = nullptr;        // where the engine reports timed events (optional)
    long long frame = 0;               // the frame being run, as the stage numbers them (0: launch)
    std::string language = "en";       // device language, two-letter code
    std::string dataDir;               // writable folder: settings and the saved picture
    std::string probeUrl;              // address of the main menu's reachability probe
    bool headless = false;             // no window: dialogs must not block
};

// The installed context; asserts that one is installed.
Context& context();
bool hasContext();
// Installs (or, with nullptr, removes) the context. Returns the previous one.
Context* installContext(Context* c);

}  // namespace eng
