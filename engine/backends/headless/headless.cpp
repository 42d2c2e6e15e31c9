// The headless platform: the runtime with SDL's software renderer, the exact 1/60 s clock and
// input handed in by the caller.
#include "engine/backends/headless/headless.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/app.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/runtime/script_player.h"

namespace fs = std::filesystem;

namespace eng {
namespace headless {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string base = (fs::temp_directory_path() / "moonfeast-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable copy that ends in a
        // null byte. When it fails, path stays empty and the destructor removes nothing.
        std::vector<char> buf(base.begin(), base.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path = buf.data();
    }
    ~TempFolder() {
        // The error code overload reports a failed removal through ec, which is ignored, rather
        // than throwing out of a destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// A folder named by the caller wins; the temporary one only fills an empty dataDir.
Options withDataDir(Options o, const TempFolder* temp) {
    if (o.dataDir.empty() && temp) o.dataDir = temp->path;
    return o;
}

}  // namespace

struct Platform::Impl {
    // Members are initialised in the order of their declaration, not of this list: temp must come
    // before options, which takes its path, and options before runtime, which is built from them.
    // Reordering the fields would read members not yet constructed.
    explicit Impl(const Options& o)
        : temp(o.dataDir.empty() ? std::make_unique<TempFolder>() : nullptr),
          options(withDataDir(o, temp.get())),
          runtime(options, "headless", true) {}
    std::unique_ptr<TempFolder> temp;  // removed last, after the runtime has written its files
    Options options;
    // Declared before runtime and therefore destroyed after it, because the runtime is handed a
    // plain pointer to this object. Stays null unless real audio was asked for.
    std::unique_ptr<MixerAudio> realAudio;
    Runtime runtime;  // destroyed first
};

Platform::Platform(const Options& o) : impl_(std::make_unique<Impl>(o)) {
    Runtime& rt = impl_->runtime;
    // Copies back the resources value the runtime holds, so that options() reports the same one.
    impl_->options.resources = rt.options().resources;
    std::unique_ptr<RenderDevice> device = SdlRenderDevice::createSoftware(768, 1024);
    // Not fatal: the platform still runs without a device, but renderer() then fails its check.
    if (!device) eng::log("headless: no software renderer could be made; no pictures can be taken");
    rt.setRenderer(std::move(device));
    rt.setWaitForPreloads(true);  // its frames take no real time
    if (o.realAudio) {
        // Made only now because it looks files up through the runtime's context, which has to
        // exist first.
        impl_->realAudio = std::make_unique<MixerAudio>(rt.context().files);
        rt.setAudio(impl_->realAudio.get());
    }
}

// Defined here, where Impl is a complete type, as the unique_ptr needs it to delete the object.
Platform::~Platform() = default;

Context& Platform::context() { return impl_->runtime.context(); }
const Options& Platform::options() const { return impl_->options; }
Runtime& Platform::runtime() { return impl_->runtime; }

RenderDevice& Platform::renderer() {
    ENG_CHECK(impl_->runtime.renderer() != nullptr);
    return *impl_->runtime.renderer();
}

bool Platform::launch(App& app) { return impl_->runtime.launch(app); }

void Platform::frame() { impl_->runtime.frame(kFrame); }

void Platform::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Platform::advance(float seconds) {
    // 0.1 s gives 6 frames, 0.02 s (1.2 frames) gives 1, and 0.005 s (0.3 of a frame) gives none.
    // Zero, negative and NaN times run no frame.
    frames(seconds > 0 ? int(std::lround(double(seconds) * 60.0)) : 0);
}

// The three calls share touch 0, so they describe a single finger. None of them runs a frame;
// unlike tap() and drag(), they leave that to the caller.
void Platform::press(float x, float y) { context().input->touchBegan(0, {x, y}); }
void Platform::move(float x, float y) { context().input->touchMoved(0, {x, y}); }
void Platform::release(float x, float y) { context().input->touchEnded(0, {x, y}); }

// Taps and drags spend their frames as a script's do: the script player lays them out.
void Platform::tap(float x, float y) {
    ScriptCommand c;
    c.kind = ScriptCommand::Tap;
    c.a = x;
    c.b = y;
    play(c);
}

void Platform::drag(float x1, float y1, float x2, float y2, float seconds) {
    // The first pair, a and b, is where the drag starts; c and d are where it ends.
    ScriptCommand c;
    c.kind = ScriptCommand::Drag;
    c.a = x1;
    c.b = y1;
    c.c = x2;
    c.d = y2;
    c.seconds = seconds;
    play(c);
}

// Wraps the one command in a script player of its own and runs frames until the player has no more
// to do, so tap() and drag() return only after their frames are spent. The shots folder is empty,
// as these commands take no pictures.
void Platform::play(const ScriptCommand& c) {
    ScriptPlayer player(impl_->runtime, {c}, "");
    while (player.beforeFrame()) frame();
}

void Platform::back() { context().input->keyReleased(KeyCode::Back); }
void Platform::background() { impl_->runtime.background(); }
void Platform::foreground() { impl_->runtime.foreground(); }

Image Platform::screenshot(int width, int height) { return impl_->runtime.shot(width, height); }

bool Platform::saveScreenshot(const std::string& path, int width, int height) {
    return impl_->runtime.saveShot(path, width, height);
}

std::string Platform::dump() { return impl_->runtime.dump(); }

CapturedLog& Platform::log() { return impl_->runtime.log(); }
RecordingAudio& Platform::audio() { return impl_->runtime.audio(); }
RecordingHost& Platform::host() { return impl_->runtime.host(); }
MemorySettings& Platform::settings() { return impl_->runtime.settings(); }
ScriptedHttp& Platform::http() { return impl_->runtime.http(); }

namespace {

RunResult runStream(Platform& p, std::istream& script, const std::string& shotsDir) {
    RunResult result;
    // The whole script is checked before a player exists, so a mistake in the last line also keeps
    // the first command from running.
    result.error = checkScript(script);
    if (!result.error.empty()) {
        result.status = 2;
        eng::log("script: %s", result.error.c_str());
        return result;
    }
    // Reading to the end leaves the stream's end and fail flags set, and seekg does nothing while
    // the fail flag stands. They are cleared before going back to the start for the second pass.
    script.clear();
    if (!script.seekg(0)) {  // a pipe: read once through already
        result.status = 2;
        result.error = "the script cannot be read a second time (give a file)";
        eng::log("script: %s", result.error.c_str());
        return result;
    }
    // The player works from the stream itself, so the stream has to stay open until the loop ends.
    ScriptPlayer player(p.runtime(), script, shotsDir);
    while (player.beforeFrame()) p.frame();
    result.status = player.status();
    result.error = player.error();
    result.shots = player.written();
    return result;
}

}  // namespace

RunResult runScript(Platform& p, const std::string& scriptText, const std::string& shotsDir) {
    // A string stream can always be rewound, so the second pass in runStream() works for any text.
    std::istringstream in(scriptText);
    return runStream(p, in, shotsDir);
}

RunResult runScriptFile(Platform& p, const std::string& path, const std::string& shotsDir) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened ends here with status 2, before the platform has run a frame.
    if (!in) {
        RunResult result;
        result.status = 2;
        result.error = "cannot read the script " + printable(path);
        eng::log("script: %s", result.error.c_str());
        return result;
    }
    return runStream(p, in, shotsDir);
}

}  // namespace headless
}  // namespace eng
