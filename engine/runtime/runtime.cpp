// The shared runtime: the context's wiring, the frame order, lifecycle calls, shots and dumps.
#include "engine/runtime/runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/particles/library.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/file_settings.h"
#include "engine/services/http.h"
#include "engine/services/traced.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// Every log line to the captured log, to stderr and to a file, as asked (flushed a line).
class LogTee : public LogSink {
public:
    CapturedLog* captured = nullptr;  // null: lines are not kept
    bool echo = false;
    std::FILE* file = nullptr;
    LogSink* also = nullptr;  // the platform's own sink (a browser's console)
    void write(const std::string& line) override {
        if (captured) captured->write(line);
        if (also) also->write(line);
        if (echo && !(captured && captured->echo)) std::fprintf(stderr, "%s\n", line.c_str());
        if (file) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fflush(file);
        }
    }
};

// The trace file: "FRAME EVENT" a line, flushed a line so that a watcher sees it at once.
class TraceFile : public TraceSink {
public:
    std::FILE* file = nullptr;
    void event(long long frame, const std::string& what) override {
        std::fprintf(file, "%lld %s\n", frame, what.c_str());
        std::fflush(file);
    }
};

std::string resourcesFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("MF_RESOURCES"); env && *env) return env;
    return "resources";
}

}  // namespace

std::string settingsFile(const std::string& dataDir) {
    return (fs::path(dataDir) / "moonfeast.settings").string();
}

struct Runtime::Parts {
    LogTee tee;
    TraceFile traceFile;
    FileLookup files;
    Random random;
    std::unique_ptr<TextureCache> textures;
    ParticleLibrary particles;
    PictureWriter pictures;
    InputDispatcher input;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<FileSettingsStore> fileSettings;
    std::unique_ptr<HttpClient> network;
    TracedAudio audio;
    TracedSettings settings;
    TracedHost host;
    HttpClient* http = nullptr;
};

Runtime::Runtime(const RuntimeOptions& o, const char* platform, bool headless)
    : options_(o), platform_(platform), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.tee.captured = o.keepLog ? &captured_ : nullptr;
    p.tee.echo = o.echoLog;
    if (!o.logFile.empty() && !(p.tee.file = std::fopen(o.logFile.c_str(), "a")))
        std::fprintf(stderr, "%s: cannot open the log file %s\n", platform, o.logFile.c_str());
    ctx_.log = &p.tee;
    previous_ = installContext(&ctx_);

    if (!o.traceFile.empty()) {
        p.traceFile.file = std::fopen(o.traceFile.c_str(), "w");
        if (p.traceFile.file) ctx_.trace = &p.traceFile;
        else eng::log("%s: cannot open the trace file %s", platform, o.traceFile.c_str());
    }
    if (!o.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        if (ec) eng::log("%s: cannot create the data folder %s: %s", platform, o.dataDir.c_str(), ec.message().c_str());
    }
    options_.resources = resourcesFolder(o.resources);
    p.files.addSearchFolder(options_.resources);
    p.random.reseed(o.seed ? o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!o.workerThreads) p.pictures.workInSlices(o.sliceSeconds);
    p.stage = std::make_unique<Stage>();
    if (o.realSettings) p.fileSettings = std::make_unique<FileSettingsStore>(settingsFile(o.dataDir));
    if (o.realHttp) p.network = makeHttpClient();

    ctx_.stage = p.stage.get();
    ctx_.input = &p.input;
    ctx_.files = &p.files;
    ctx_.random = &p.random;
    ctx_.particles = &p.particles;
    ctx_.pictures = &p.pictures;
    ctx_.language = o.language.empty() ? "en" : o.language;
    ctx_.dataDir = o.dataDir;
    ctx_.probeUrl = o.probeUrl;
    ctx_.headless = headless;
    setAudio(nullptr);
    setSettings(p.fileSettings.get());
    setHttp(p.network.get());
    setHost(nullptr);
    setRenderer(nullptr);
}

Runtime::~Runtime() {
    Parts& p = *parts_;
    p.pictures.flush();
    if (p.fileSettings) p.fileSettings->flush();
    p.stage.reset();
    ReleasePool::drain();
    p.textures.reset();
    device_.reset();
    p.network.reset();
    if (p.tee.file) std::fclose(p.tee.file);
    p.tee.file = nullptr;
    if (p.traceFile.file) std::fclose(p.traceFile.file);
    p.traceFile.file = nullptr;
    installContext(previous_);
}

void Runtime::setRenderer(std::unique_ptr<RenderDevice> device) {
    parts_->textures.reset();
    device_ = std::move(device);
    parts_->textures = std::make_unique<TextureCache>(device_.get());
    if (!options_.workerThreads) parts_->textures->workInSlices(options_.sliceSeconds);
    ctx_.textures = parts_->textures.get();
}

void Runtime::setAudio(Audio* a) {
    parts_->audio.wrap(a ? a : &recAudio_);
    ctx_.audio = &parts_->audio;
}

void Runtime::setSettings(SettingsStore* s) {
    parts_->settings.wrap(s ? s : &recSettings_);
    ctx_.settings = &parts_->settings;
}

void Runtime::setHttp(HttpClient* h) {
    parts_->http = h ? h : &recHttp_;
    ctx_.http = parts_->http;
}

void Runtime::setHost(HostMethods* h) {
    parts_->host.wrap(h ? h : &recHost_);
    ctx_.host = &parts_->host;
}

void Runtime::setLogSink(LogSink* s) { parts_->tee.also = s; }

void Runtime::setTrace(TraceSink* t) {
    ctx_.trace = t ? t : (parts_->traceFile.file ? &parts_->traceFile : nullptr);
}

PictureWriter& Runtime::pictures() { return parts_->pictures; }

bool Runtime::launch(App& app, const std::function<bool()>& openSurface) {
    app.onSurfaceAttributes();
    if (openSurface && !openSurface()) return false;
    bool ok = app.onLaunched();
    if (!ok) eng::log("%s: the app declined to launch", platform_);
    return ok;
}

void Runtime::frame(float dt, const std::function<void(DrawList&)>& present) {
    Parts& p = *parts_;
    if (p.stage->isLooping()) p.stage->step(dt, present);
    if (ctx_.http) ctx_.http->poll();
    p.pictures.poll();
    // Pictures decoded ahead of a screen change are uploaded between frames, a few at a time
    // as they arrive, so the switch itself has little left to do. They count against the
    // cache's budget at once: what no node shows goes first, the oldest first.
    if (ctx_.textures && ctx_.textures->finishPreloads(false) > 0) ctx_.textures->trim();
}

void Runtime::background() {
    background_ = true;
    if (App* a = App::current()) a->onBackground();
    else parts_->stage->stopLoop();
}

void Runtime::foreground() {
    background_ = false;
    if (App* a = App::current()) a->onForeground();
    else parts_->stage->startLoop();
}

Image Runtime::shot(int w, int h) {
    Stage& stage = *parts_->stage;
    Size d = stage.designSize();
    if (w <= 0 || h <= 0) {
        w = int(d.width);
        h = int(d.height);
    }
    Image out;
    DrawList list;
    if (stage.runningScene()) stage.drawRunning(list);
    if (!device_ || !device_->renderToImage(list, d, w, h, out)) {
        eng::log("%s: the shot could not be drawn", platform_);
        return Image{};
    }
    return out;
}

bool Runtime::saveShot(const std::string& path, int w, int h) {
    Image img = shot(w, h);
    std::string png = img.empty() ? std::string() : encodePng(img);
    if (png.empty() || !writeFileAtomically(path, png)) {
        eng::log("%s: could not write the shot %s", platform_, path.c_str());
        return false;
    }
    return true;
}

std::string Runtime::dump() {
    Scene* s = parts_->stage->runningScene();
    return s ? dumpTree(s) : std::string("null");
}

}  // namespace eng
