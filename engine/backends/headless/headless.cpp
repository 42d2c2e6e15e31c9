// The headless platform: the exact 1/60 s clock, scripted input, software screenshots and the
// recording (or real) services, all behind one installed context.
#include "engine/backends/headless/headless.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/app.h"
#include "engine/core/check.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/particles/library.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/curl_http.h"
#include "engine/services/file_settings.h"
#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"


namespace fs = std::filesystem;

namespace eng {
namespace headless {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<RenderDevice> makeSoftwareDevice() {
    return SdlRenderDevice::createSoftware(768, 1024);
}

// Log lines go to the captured log and, when asked, to a file (one line each, flushed).
class TeeLog : public LogSink {
public:
    CapturedLog* captured = nullptr;
    std::FILE* file = nullptr;
    void write(const std::string& line) override {
        captured->write(line);
        if (file) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fflush(file);
        }
    }
};

std::string makeTempDir() {
    std::string base = (fs::temp_directory_path() / "moonfeast-XXXXXX").string();
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

std::string defaultResources() {
    if (const char* env = std::getenv("MF_RESOURCES"); env && *env) return env;
    return "resources";
}

}  // namespace

std::string settingsFile(const std::string& dataDir) {
    return (fs::path(dataDir) / "moonfeast.settings").string();
}

struct Platform::Impl {
    Options options;
    CapturedLog captured;
    TeeLog tee;
    RecordingAudio recAudio;
    RecordingHost recHost;
    MemorySettings recSettings;
    ScriptedHttp recHttp;
    std::unique_ptr<Audio> realAudio;
    std::unique_ptr<SettingsStore> realSettings;
    std::unique_ptr<HttpClient> realHttp;
    std::string tempDir;  // removed at exit
    FileLookup files;
    Random random;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<TextureCache> textures;
    ParticleLibrary particles;
    PictureWriter pictures;
    InputDispatcher input;
    std::unique_ptr<Stage> stage;  // destroyed first: its nodes hold textures
    Context ctx;
    Context* previous = nullptr;
};

Platform::Platform(const Options& o) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = o;
    m.captured.echo = o.echoLog;
    m.tee.captured = &m.captured;
    if (!o.logFile.empty()) {
        m.tee.file = std::fopen(o.logFile.c_str(), "a");
        if (!m.tee.file) std::fprintf(stderr, "headless: cannot open the log file %s\n", o.logFile.c_str());
    }
    m.ctx.log = &m.tee;
    m.previous = installContext(&m.ctx);

    std::string dataDir = o.dataDir;
    if (dataDir.empty()) {
        m.tempDir = makeTempDir();
        dataDir = m.tempDir;
    } else {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) eng::log("headless: cannot create the data folder %s: %s", dataDir.c_str(), ec.message().c_str());
    }
    m.options.dataDir = dataDir;
    std::string res = o.resources.empty() ? defaultResources() : o.resources;
    m.options.resources = res;
    m.files.addSearchFolder(res);
    m.random.reseed(o.seed);

    m.device = makeSoftwareDevice();
    if (!m.device) eng::log("headless: no software renderer could be made; no pictures can be taken");
    m.textures = std::make_unique<TextureCache>(m.device.get());
    m.stage = std::make_unique<Stage>();

    if (o.realAudio) m.realAudio = std::make_unique<MixerAudio>(&m.files);
    if (o.realSettings) m.realSettings = std::make_unique<FileSettingsStore>(settingsFile(dataDir));
    if (o.realHttp) m.realHttp = std::make_unique<CurlHttpClient>();

    Context& c = m.ctx;
    c.stage = m.stage.get();
    c.input = &m.input;
    c.textures = m.textures.get();
    c.particles = &m.particles;
    c.files = &m.files;
    c.random = &m.random;
    c.audio = m.realAudio ? m.realAudio.get() : static_cast<Audio*>(&m.recAudio);
    c.settings = m.realSettings ? m.realSettings.get() : static_cast<SettingsStore*>(&m.recSettings);
    c.http = m.realHttp ? m.realHttp.get() : static_cast<HttpClient*>(&m.recHttp);
    c.host = &m.recHost;
    c.pictures = &m.pictures;
    c.language = o.language.empty() ? "en" : o.language;
    c.dataDir = dataDir;
    c.probeUrl = o.probeUrl;
    c.headless = true;
}

Platform::~Platform() {
    Impl& m = *impl_;
    m.pictures.flush();
    if (m.realSettings) m.realSettings->flush();
    m.stage.reset();
    ReleasePool::drain();
    m.textures.reset();
    m.device.reset();
    m.realAudio.reset();
    m.realHttp.reset();
    if (m.tee.file) std::fclose(m.tee.file);
    m.tee.file = nullptr;
    installContext(m.previous);
    if (!m.tempDir.empty()) {
        std::error_code ec;
        fs::remove_all(m.tempDir, ec);
    }
}

Context& Platform::context() { return impl_->ctx; }
const Options& Platform::options() const { return impl_->options; }
RenderDevice& Platform::renderer() {
    ENG_CHECK(impl_->device != nullptr);
    return *impl_->device;
}

bool Platform::launch(App& app) {
    app.onSurfaceAttributes();
    bool ok = app.onLaunched();
    if (!ok) eng::log("headless: the app declined to launch");
    return ok;
}

void Platform::frame() {
    Impl& m = *impl_;
    if (m.stage->isLooping()) m.stage->step(kFrame);
    m.ctx.http->poll();
}

void Platform::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void Platform::advance(float seconds) {
    frames(seconds > 0 ? int(std::lround(double(seconds) * 60.0)) : 0);
}

void Platform::press(float x, float y) { impl_->input.touchBegan(0, {x, y}); }
void Platform::move(float x, float y) { impl_->input.touchMoved(0, {x, y}); }
void Platform::release(float x, float y) { impl_->input.touchEnded(0, {x, y}); }

void Platform::tap(float x, float y) {
    press(x, y);
    frame();
    release(x, y);
    frame();
}

void Platform::drag(float x1, float y1, float x2, float y2, float seconds) {
    int n = std::max(1, int(std::lround(double(seconds) * 60.0)));
    press(x1, y1);
    frame();
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frame();
    }
    release(x2, y2);
    frame();
}

void Platform::back() { impl_->input.keyReleased(KeyCode::Back); }

void Platform::background() {
    if (App* a = App::current()) a->onBackground();
    else impl_->stage->stopLoop();
}

void Platform::foreground() {
    if (App* a = App::current()) a->onForeground();
    else impl_->stage->startLoop();
}

Image Platform::screenshot(int width, int height) {
    Impl& m = *impl_;
    Image out;
    DrawList list;
    if (m.stage->runningScene()) m.stage->drawRunning(list);
    if (!m.device || !m.device->renderToImage(list, m.stage->designSize(), width, height, out)) {
        eng::log("headless: the screenshot could not be drawn");
        return Image{};
    }
    return out;
}

bool Platform::saveScreenshot(const std::string& path, int width, int height) {
    Image img = screenshot(width, height);
    std::string png = img.empty() ? std::string() : encodePng(img);
    if (png.empty() || !writeFileAtomically(path, png)) {
        eng::log("headless: could not write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

std::string Platform::dump() {
    Scene* s = impl_->stage->runningScene();
    return s ? dumpTree(s) : std::string("null");
}

CapturedLog& Platform::log() { return impl_->captured; }
RecordingAudio& Platform::audio() { return impl_->recAudio; }
RecordingHost& Platform::host() { return impl_->recHost; }
MemorySettings& Platform::settings() { return impl_->recSettings; }
ScriptedHttp& Platform::http() { return impl_->recHttp; }

namespace {
// A shot or dump name must stay inside the shots folder.
bool plainName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n.find('\\') == std::string::npos && n[0] != '.';
}
}  // namespace

RunResult runScript(Platform& p, const std::string& scriptText, const std::string& shotsDir) {
    RunResult result;
    ScriptParse parsed = parseScript(scriptText);
    if (parsed.ok()) {
        for (const auto& c : parsed.commands) {
            if ((c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump) && !plainName(c.name)) {
                parsed.error = "line " + std::to_string(c.line) + ": '" + c.name + "' is not a plain file name";
                break;
            }
        }
    }
    if (!parsed.ok()) {
        result.status = 2;
        result.error = parsed.error;
        eng::log("script: %s", parsed.error.c_str());
        return result;
    }
    bool wantsFiles = false;
    for (const auto& c : parsed.commands)
        wantsFiles |= c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump;
    if (wantsFiles) {
        std::error_code ec;
        fs::create_directories(shotsDir.empty() ? "." : shotsDir, ec);
    }
    auto where = [&](const std::string& name, const char* ext) {
        return (fs::path(shotsDir.empty() ? "." : shotsDir) / (name + ext)).string();
    };
    auto fail = [&](const std::string& why) {
        eng::log("script: %s", why.c_str());
        if (result.status == 0) {
            result.status = 1;
            result.error = why;
        }
    };
    for (const auto& c : parsed.commands) {
        switch (c.kind) {
        case ScriptCommand::Wait: p.advance(c.seconds); break;
        case ScriptCommand::Tap: p.tap(c.a, c.b); break;
        case ScriptCommand::Press: p.press(c.a, c.b); p.frame(); break;
        case ScriptCommand::Move: p.move(c.a, c.b); p.frame(); break;
        case ScriptCommand::Release: p.release(c.a, c.b); p.frame(); break;
        case ScriptCommand::Drag: p.drag(c.a, c.b, c.c, c.d, c.seconds); break;
        case ScriptCommand::Back: p.back(); p.frame(); break;
        case ScriptCommand::Background: p.background(); break;
        case ScriptCommand::Foreground: p.foreground(); break;
        case ScriptCommand::Shot:
            if (p.saveScreenshot(where(c.name, ".png"))) ++result.shots;
            else fail("line " + std::to_string(c.line) + ": could not write " + where(c.name, ".png"));
            break;
        case ScriptCommand::Dump:
            if (writeFileAtomically(where(c.name, ".json"), p.dump() + "\n")) ++result.shots;
            else fail("line " + std::to_string(c.line) + ": could not write " + where(c.name, ".json"));
            break;
        case ScriptCommand::Quit: return result;
        }
    }
    return result;
}

}  // namespace headless
}  // namespace eng
