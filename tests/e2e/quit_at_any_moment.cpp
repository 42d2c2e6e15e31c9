// Closing the game at any moment: while the texture cache's decoder is reading the strip's
// pictures, while the mixer decodes an effect ahead, while a photo waits behind the picture
// writer, and while the main menu's probe waits for its server. Each thread is held at a gate
// when the game closes, and the gate opens only once the close has begun. The close must end,
// keep the settings and every picture asked for, and leave no thread of the game running.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/services/http.h"
#include "engine/services/file_settings.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"
#include "tests/harness/gate.h"
#include "tests/harness/watched_device.h"

namespace fs = std::filesystem;

namespace {

// A server on 127.0.0.1 that takes the probe's connection and never answers; accepted() says
// the request is on its way.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { client_ = ::accept(fd_, nullptr, nullptr); gate_.hold(); });
    }
    ~SilentServer() {
        gate_.open();
        if (thread_.joinable()) thread_.join();
        if (client_ >= 0) ::close(client_);
        if (fd_ >= 0) ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void wait_accepted() { gate_.wait_held(); }

private:
    int fd_ = -1, client_ = -1, port_ = 0;
    Gate gate_;
    std::thread thread_;
};

// The threads of the process, by name. A sanitizer starts a thread of its own with the first
// thread of the process: that one comes first.
std::multiset<std::string> threads_running() {
    static const bool first_thread_made = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)first_thread_made;
    std::multiset<std::string> out;
    for (auto& e : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(e.path() / "comm"), name);
        out.insert(name);
    }
    return out;
}

std::string read_all(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// One game on its own data folder and the real settings file, closed by quit() while `gate`
// holds one of its threads.
struct Closing {
    fs::path dir;
    std::multiset<std::string> threads_before = threads_running();
    std::unique_ptr<GameDriver> game;

    explicit Closing(std::function<void(eng::headless::Options&)> adjust = nullptr) {
        std::string tmpl = (fs::temp_directory_path() / "mf-quit-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        auto o = GameDriver::test_options();
        o.dataDir = dir.string();
        o.realSettings = true;
        if (adjust) adjust(o);
        game = std::make_unique<GameDriver>(GameDriver::NotLaunched{}, o);
    }
    ~Closing() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Closes the game; the gate opens from another thread once the close has begun.
    void quit(Gate& gate) {
        std::thread opener([&gate] { gate.open(); });
        game.reset();
        opener.join();
    }
    // What must hold after the close: the first-run keys are in the settings file, and no
    // thread of the game is left.
    void check_closed() {
        eng::FileSettingsStore store(eng::settingsFile(dir.string()));
        EXPECT_EQ(store.getInt("temp"), 1);
        EXPECT_EQ(store.getInt("temp2"), 1);
        EXPECT_EQ(::testing::PrintToString(threads_running()), ::testing::PrintToString(threads_before))
            << "a thread of the game outlived it";
    }
    bool decodes(const fs::path& picture) {
        std::string bytes = read_all(picture);
        eng::Image img;
        auto device = eng::SdlRenderDevice::createSoftware(8, 8);
        return !bytes.empty() && device && device->decode(bytes, img) && img.width == 768 && img.height == 1024;
    }
};

// The main menu asks for the strip's pictures; the decoder is reading the first of them.
TEST(QuitAtAnyMoment, WhileTheDecoderReadsTheStripsPictures) {
    Gate gate;
    Closing c;
    const std::thread::id main = std::this_thread::get_id();
    c.game->platform.runtime().setRenderer(std::make_unique<WatchedDevice>(
        eng::SdlRenderDevice::createSoftware(768, 1024), [&gate, main](const std::string&) {
            if (std::this_thread::get_id() != main) gate.hold();  // the decoder's first picture
        }));
    c.game->platform.runtime().setWaitForPreloads(false);  // as a window's frames: no wait
    ASSERT_TRUE(c.game->launch());
    c.game->wait(0.2f);
    gate.wait_held();
    EXPECT_GT(c.game->context().textures->pendingPreloads(), 0u);
    c.quit(gate);
    c.check_closed();
}

// The main menu asks for the effects; the mixer's thread is decoding the first of them.
TEST(QuitAtAnyMoment, WhileTheMixerDecodesAnEffectAhead) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Gate gate;
    std::string held;
    Closing c;
    auto audio = std::make_unique<eng::MixerAudio>(c.game->context().files);
    ASSERT_TRUE(audio->isOpen());
    audio->onDecodeAhead([&](const std::string& file) {
        if (held.empty()) held = file;  // only the first decode is held
        gate.hold();
    });
    c.game->platform.runtime().setAudio(audio.get());
    ASSERT_TRUE(c.game->launch());
    c.game->wait(0.2f);
    gate.wait_held();
    std::thread opener([&gate] { gate.open(); });
    c.game.reset();
    audio.reset();  // as the platform's own: after the runtime
    opener.join();
    EXPECT_FALSE(held.empty());
    c.check_closed();
}

// A photo taken while the picture writer is still busy with the picture before it: both are
// written before the game ends.
TEST(QuitAtAnyMoment, WhileAPhotoWaitsForThePictureWriter) {
    Gate gate;
    Closing c;
    eng::PictureWriter& writer = c.game->platform.runtime().pictures();
    writer.onAllWritten([&gate] { gate.hold(); });
    ASSERT_TRUE(c.game->launch());
    ASSERT_TRUE(c.game->open(ScreenId::PhotoView));
    auto* photo = c.game->screen<photo_view_playarea>();
    ASSERT_NE(photo, nullptr);
    eng::Image first = c.game->platform.screenshot();
    writer.write(first, (c.dir / "before.png").string());
    gate.wait_held();  // written, and the writer's thread held after it
    c.game->tap_on(photo->camera_button);
    for (int n = 0; n < 600 && writer.readingBack() > 0; ++n) c.game->frames(1);
    ASSERT_EQ(writer.readingBack(), 0);
    EXPECT_EQ(writer.pending(), 2) << "the writer's thread busy, and the photo queued behind it";
    c.quit(gate);
    EXPECT_TRUE(c.decodes(c.dir / "before.png"));
    EXPECT_TRUE(c.decodes(c.dir / "Image_Save.png")) << "the photo taken before the close is lost";
    c.check_closed();
}

// The main menu's probe has reached its server, which does not answer.
TEST(QuitAtAnyMoment, WhileTheProbeWaitsForItsServer) {
    SilentServer server;
    Gate none;
    Closing c([&](eng::headless::Options& o) {
        o.realHttp = true;
        o.probeUrl = server.url();
    });
    ASSERT_TRUE(c.game->launch());
    server.wait_accepted();
    c.game->frames(2);
    EXPECT_EQ(c.game->context().http->inFlight(), 1);
    c.quit(none);
    c.check_closed();
}

}  // namespace
