// The shared runtime: the context's wiring, the frame order, lifecycle calls, shots and dumps.
#include "engine/runtime/runtime.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// Every log line to the captured log, to stderr and to a file, as asked (flushed a line). A
// file with a limit rolls over: past the limit it becomes "<file>.1" (replacing the older one)
// and a new file starts, so that at most twice the limit stays on disk.
class LogTee : public LogSink {
public:
    CapturedLog* captured = nullptr;  // null: lines are not kept
    bool echo = false;
    bool echoProblems = false;
    std::FILE* file = nullptr;
    LogSink* also = nullptr;  // the platform's own sink (a browser's console)
    std::string path;
    size_t limit = 0;
    size_t written = 0;

    bool open(const std::string& p, size_t bytes) {
        path = p;
        limit = bytes;
        std::error_code ec;
        written = size_t(fs::file_size(path, ec));
        if (ec) written = 0;
        if (limit > 0 && written >= limit) {
            rollOver();
            written = 0;
        }
        file = std::fopen(path.c_str(), "a");
        return file != nullptr;
    }
    void close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    void write(const std::string& line) override { send(line, echo); }
    void writeProblem(const std::string& line) override { send(line, echo || echoProblems); }

private:
    void send(const std::string& line, bool toStderr) {
        if (captured) captured->write(line);
        if (also) also->write(line);
        if (toStderr && !(captured && captured->echo)) std::fprintf(stderr, "%s\n", line.c_str());
        if (!file) return;
        std::fprintf(file, "%s\n", line.c_str());
        std::fflush(file);
        written += line.size() + 1;
        if (limit > 0 && written >= limit) {
            close();
            rollOver();
            file = std::fopen(path.c_str(), "a");
            written = 0;
        }
    }
    void rollOver() {
        std::error_code ec;
        fs::rename(path, path + ".1", ec);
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

// A photo's buffers (the picture read back, its copy for the writer, the PNG file) are the
// largest the game frees while it plays. glibc keeps freed memory for later: at the top of
// the heap up to twice the largest buffer freed so far (here two whole photos), and as
// free pages between the pictures still shown, more of it or less from one round of play to
// the next. Once every queued photo is written, the writer's thread (off the frame loop, with
// nothing else to do) has the allocator hand those free pages back.
void giveFreePagesBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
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
    p.tee.echoProblems = o.echoProblems;
    ctx_.log = &p.tee;
    previous_ = installContext(&ctx_);

    // The data folder first: the log file may live in it.
    if (!o.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        if (ec) eng::problem("%s: cannot create the data folder %s: %s", platform, o.dataDir.c_str(), ec.message().c_str());
    }
    if (!o.logFile.empty() && !p.tee.open(o.logFile, o.logFileLimit))
        eng::problem("%s: cannot open the log file %s (%s)", platform, o.logFile.c_str(), std::strerror(errno));

    if (!o.traceFile.empty()) {
        p.traceFile.file = std::fopen(o.traceFile.c_str(), "w");
        if (p.traceFile.file) ctx_.trace = &p.traceFile;
        else eng::problem("%s: cannot open the trace file %s (%s)", platform, o.traceFile.c_str(), std::strerror(errno));
    }
    options_.resources = resourcesFolder(o.resources);
    p.files.addSearchFolder(options_.resources);
    p.random.reseed(o.seed ? o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!o.workerThreads) p.pictures.workInSlices(o.sliceSeconds);
    else p.pictures.onAllWritten(giveFreePagesBack);
    if (o.workerThreads) p.particles.startReader([&files = p.files](const std::string& f) { return files.read(f); });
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
    p.tee.close();
    if (p.traceFile.file) std::fclose(p.traceFile.file);
    p.traceFile.file = nullptr;
    installContext(previous_);
}

void Runtime::setRenderer(std::unique_ptr<RenderDevice> device) {
    parts_->textures.reset();
    device_ = std::move(device);
    parts_->textures = std::make_unique<TextureCache>(device_.get());
    if (!options_.workerThreads) parts_->textures->workInSlices(options_.sliceSeconds);
    else parts_->textures->startDecoder();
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
    // Pictures decoded ahead of a screen change are uploaded between frames, a slice a frame
    // as they arrive, so that neither the switch nor any frame before it has much to do. They
    // count against the cache's budget at once: what no node shows goes first, the oldest
    // first. A frame waits only for decodes the workers do: without threads it takes its
    // slice, as in the browser, and paused preloads stay paused.
    const bool wait = waitForPreloads_ && options_.workerThreads;
    if (ctx_.textures && ctx_.textures->finishPreloads(wait, options_.uploadBytesPerFrame) > 0) ctx_.textures->trim();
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
    std::string why = "nothing was drawn";
    if (img.empty() || !savePng(img, path, why)) {
        eng::log("%s: could not write the shot %s: %s", platform_, path.c_str(), why.c_str());
        return false;
    }
    return true;
}

std::string Runtime::dump() {
    Scene* s = parts_->stage->runningScene();
    return s ? dumpTree(s) : std::string("null");
}

}  // namespace eng
