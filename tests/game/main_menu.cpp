// The main menu: layout, title language, blink, pulses, play and the strip's images decoded
// ahead, video-ad button, back key and the reachability probe.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/particles/library.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "engine/scene/sprite.h"
#include "game/menus/HelloWorld.h"
#include "game/screen/Setting_Playarea.h"
#include "game/menus/level_screen.h"
#include "tests/harness/game_driver.h"

namespace {

// Changes nothing but the language, so that a menu launched with these options differs from the
// usual test game in that alone.
eng::headless::Options with_language(const std::string& code) {
    eng::headless::Options o = GameDriver::test_options();
    o.language = code;
    return o;
}

}  // namespace

TEST(MainMenu, BuildsItsChildrenWhereTheyBelong) {
    GameDriver game;
    HelloWorld* m = game.screen<HelloWorld>();
    ASSERT_NE(m, nullptr);
    struct Row {
        eng::Sprite* sprite;
        const char* file;
        eng::Vec2 at;
    };
    const Row rows[] = {
        {m->background, "main_bg.png", {384, 512}},
        {m->title, "Language_title_3_starbloom.png", {375.810974f, 912.319458f}},
        {m->character, "Character-1.png", {266.193085f, 417.155792f}},
        {m->play_button, "Play-Button.png", {384, 200}},
        {m->video_button, "video_ads_button.png", {100, 200}},
    };
    for (const Row& r : rows) {
        // Stops here rather than reading through a null pointer: a sprite whose picture cannot be
        // loaded is null on this screen.
        ASSERT_NE(r.sprite, nullptr) << r.file;
        EXPECT_EQ(r.sprite->file(), r.file);
        EXPECT_EQ(r.sprite->position(), r.at) << r.file;
        EXPECT_EQ(r.sprite->zOrder(), 0);
    }
    // The panel is looked up by type among the menu's children. Its order of 5 puts it above the
    // sprites checked here, which are at 0.
    Baby_setting_panel* panel = nullptr;
    for (eng::Node* child : m->children())
        if (auto* p = dynamic_cast<Baby_setting_panel*>(child)) panel = p;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->zOrder(), 5);
}

TEST(MainMenu, TitleFollowsTheDeviceLanguage) {
    // Codes without a title of their own, the empty code among them, fall back to the English
    // number 3. Italian and Portuguese are in that group.
    const std::pair<const char*, int> cases[] = {
        {"ar", 1}, {"zh", 2}, {"en", 3}, {"fr", 4}, {"de", 5}, {"ja", 8}, {"ko", 9},
        {"ru", 10}, {"es", 11}, {"it", 3}, {"pt", 3}, {"xx", 3}, {"", 3},
    };
    for (const auto& [code, n] : cases) {
        EXPECT_EQ(HelloWorld::title_number(code), n) << code;
    }
    // The table above tests the mapping alone. These two launches show that the device's language
    // really reaches the title sprite.
    GameDriver german(with_language("de"));
    ASSERT_NE(german.screen<HelloWorld>()->title, nullptr);
    EXPECT_EQ(german.screen<HelloWorld>()->title->file(), "Language_title_5_starbloom.png");
    GameDriver italian(with_language("it"));
    EXPECT_EQ(italian.screen<HelloWorld>()->title->file(), "Language_title_3_starbloom.png");
}

TEST(MainMenu, TitleRocksAndCharacterBlinksEveryMomentAndAHalf) {
    GameDriver game;
    HelloWorld* m = game.screen<HelloWorld>();
    ASSERT_NE(m->character, nullptr);
    ASSERT_NE(m->title, nullptr);
    game.wait(0.45f);
    EXPECT_LT(m->title->rotation(), -2.0f);
    EXPECT_EQ(m->character->file(), "Character-1.png");
    game.wait(0.5f);
    EXPECT_GT(m->title->rotation(), 2.0f);
    // The waits add up to 0.45 + 0.5 + 0.55 = 1.5 s. At 0.2 s a frame the eighth frame starts at 7
    // * 0.2 = 1.4 s, so this looks at its middle, and the next wait ends at 1.7 s, after it.
    game.wait(0.55f);  // 1.5 s: the eighth frame shows from 1.4 s to 1.6 s
    EXPECT_EQ(m->character->file(), "Character-2.png");
    game.wait(0.2f);
    EXPECT_EQ(m->character->file(), "Character-1.png");
    // The loop's own step advances the game, so the angle is checked on each frame up to 4 s of
    // stage time and not just at the two swings above.
    for (float angle = 0; game.context().stage->totalTime() < 4; game.frames(1)) {
        angle = m->title->rotation();
        ASSERT_GE(angle, -3.0f);
        ASSERT_LE(angle, 3.0f);
    }
}

TEST(MainMenu, PlayIsTestedAgainstItsPulsedSize) {
    GameDriver game;
    HelloWorld* m = game.screen<HelloWorld>();
    ASSERT_NE(m->play_button, nullptr);
    // Taken before the pulse has shrunk the button. At scale 0.9 the box loses a tenth of its
    // width, so a point 2 inside this edge lies outside the smaller box.
    eng::Rect full = m->play_button->boundingBox();  // scale 1.0 at the build
    game.wait(0.7f);                                   // the pulse is at 0.9 now
    ASSERT_NEAR(m->play_button->scaleX(), 0.9f, 0.01f);
    // Just inside the full-size edge, outside the pulsed box: nothing.
    game.tap(full.maxX() - 2, 200);
    EXPECT_EQ(game.screen<HelloWorld>(), m);
    EXPECT_EQ(game.audio().effectCount("play_btn.mp3"), 0);
    // The middle is inside the box at either size, so the tap that failed at the edge now works.
    game.tap(384, 200);
    game.frames(1);
    EXPECT_EQ(game.audio().effectCount("play_btn.mp3"), 1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

TEST(MainMenu, TheStripsImagesAreDecodedWhileTheMenuShows) {
    GameDriver game;
    game.wait(0.5f);
    eng::TextureCache& cache = *game.context().textures;
    // This alone would also hold for a file nobody asked for. The unchanged count after the strip
    // is built is what shows that the pictures were really there.
    for (const std::string& f : level_screen::image_files()) EXPECT_FALSE(cache.isPreloading(f)) << f;
    size_t before = cache.textureCount();
    // The build happens within this tap, so the cache has to be counted before it.
    game.tap_on(game.screen<HelloWorld>()->play_button);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    EXPECT_EQ(cache.textureCount(), before) << "the strip's build found every image in the cache";
    EXPECT_EQ(cache.failedCount(), 0u);
}

TEST(MainMenu, TheFirstFrameDecodesOnlyWhatItShowsAndTheClosedEyesComeAhead) {
    GameDriver game;  // launched, its first frame drawn
    eng::DrawList first;
    game.context().stage->drawRunning(first);
    std::set<std::string> drawn;
    // A set, because several quads may share one texture, and quads without a texture are left
    // out. Its size is then the number of different pictures on the frame.
    for (const eng::Quad& q : first.quads())
        if (q.texture) drawn.insert(q.texture->file());
    eng::TextureCache& cache = *game.context().textures;
    EXPECT_EQ(cache.textureCount(), drawn.size()) << "every picture decoded for the first frame is on it";
    EXPECT_EQ(drawn.count("Character-2.png"), 0u);
    game.wait(0.5f);  // the closed eyes and the strip decoded ahead
    // Taken at 0.5 s, before the blink is due at 1.4 s. If the closed eyes were decoded only when
    // shown, the count would be higher at 1.5 s.
    size_t ahead = cache.textureCount();
    game.wait(1.0f);  // 1.5 s: the eyes are closed
    EXPECT_EQ(game.screen<HelloWorld>()->character->file(), "Character-2.png");
    EXPECT_EQ(cache.textureCount(), ahead) << "the closed eyes were in the cache before they were due";
    EXPECT_EQ(cache.failedCount(), 0u);
}

namespace {

// What the menu has read ahead: the effects asked for, the bursts' descriptions, and the
// pictures loaded or on their way.
struct ReadAhead {
    std::set<std::string> effects;
    size_t bursts = 0, pictures = 0;
    // Effects are compared by name, bursts and pictures only by number.
    bool operator==(const ReadAhead& o) const {
        return effects == o.effects && bursts == o.bursts && pictures == o.pictures;
    }
};
ReadAhead read_ahead(GameDriver& game) {
    eng::TextureCache& cache = *game.context().textures;
    // A picture moves from pending to loaded without changing this sum, so two games can be
    // compared however far their decoding has got.
    return {game.audio().preloaded, game.context().particles->size(), cache.textureCount() + cache.pendingPreloads()};
}

}  // namespace

TEST(MainMenu, ReadsEverythingAheadWithinAFewFramesAndAPlayTapBeforeThatLosesNothing) {
    ReadAhead shown;  // the menu on show for half a second
    {
        GameDriver game;
        game.wait(0.5f);
        shown = read_ahead(game);
        // Checks that half a second was enough. If more were still to come, shown would be too
        // small a measure for the early taps below.
        game.wait(1.5f);
        EXPECT_TRUE(read_ahead(game) == shown) << "nothing more comes later";
    }
    // One sound belongs to the menu and the other to the activity selection, so the menu must read
    // ahead for the next screen too.
    EXPECT_TRUE(shown.effects.count("play_btn.mp3") && shown.effects.count("level_viewtap.mp3"));
    EXPECT_GT(shown.bursts, 0u);

    struct Case {
        const char* when;
        int frames;  // on the menu before the tap
    };
    // Both taps come before the menu has finished reading ahead: with no frame run by the test,
    // and after four.
    for (const Case c : {Case{"at once", 0}, Case{"in the read-ahead's first frames", 4}}) {
        SCOPED_TRACE(c.when);
        GameDriver game;
        game.frames(c.frames);
        game.tap_on(game.screen<HelloWorld>()->play_button);
        ASSERT_NE(game.screen<level_screen>(), nullptr);
        EXPECT_EQ(game.audio().effectCount("play_btn.mp3"), 1);
        EXPECT_EQ(game.audio().playedUndecoded, std::set<std::string>{}) << "the tap's sound was asked for ahead";
        // Compared on the selection screen, so whatever the menu had not yet asked for must have
        // been asked for by the time play leads here.
        EXPECT_TRUE(read_ahead(game) == shown) << "effects " << game.audio().preloaded.size() << " of "
                                               << shown.effects.size() << ", bursts " << read_ahead(game).bursts
                                               << " of " << shown.bursts << ", pictures " << read_ahead(game).pictures
                                               << " of " << shown.pictures;
        EXPECT_EQ(game.context().textures->failedCount(), 0u);
    }
}

TEST(MainMenu, BackKeyIsDeadForTheFirstSecondThenAsksForTheExitDialog) {
    GameDriver game;
    HelloWorld* m = game.screen<HelloWorld>();
    // 0.9 s falls just inside the dead second, and the 0.2 s that follow lead to 1.1 s, just
    // outside it. The first press must not even be logged.
    game.wait(0.9f);
    game.back();
    EXPECT_EQ(game.log_count("You pressed back button"), 0);
    EXPECT_EQ(game.host().count("extiDialog"), 0);
    game.wait(0.2f);
    game.back();
    EXPECT_EQ(game.log_count("You pressed back button"), 1);
    EXPECT_EQ(game.host().count("extiDialog"), 1);
    game.frames(2);
    // The game only asks the host for the dialog. It stays on the same menu object and does not
    // close anything itself.
    EXPECT_EQ(game.screen<HelloWorld>(), m);
}

TEST(MainMenu, VideoTapBlocksPlayAndBackForItsLock) {
    GameDriver game;
    // Gets past the back key's dead first second. Without this wait a refused back would prove
    // nothing about the video lock.
    game.wait(1.1f);
    game.tap(100, 200);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    game.wait(0.3f);
    game.tap(384, 200);
    game.back();
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
    EXPECT_EQ(game.host().count("extiDialog"), 0);
    // 0.3 + 0.5 = 0.8 s after the video tap the lock is over, and both back and play work again.
    game.wait(0.5f);
    game.back();
    EXPECT_EQ(game.host().count("extiDialog"), 1);
    game.tap(384, 200);
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

TEST(MainMenu, MissingFilesLeaveAMenuThatStillWorks) {
    namespace fs = std::filesystem;
    fs::path empty = fs::path(MF_BINARY_DIR) / "empty_resources";
    fs::create_directories(empty);
    eng::headless::Options o = GameDriver::test_options();
    o.resources = empty.string();
    GameDriver game(o);
    HelloWorld* m = game.screen<HelloWorld>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->title, nullptr);
    EXPECT_TRUE(game.log().contains("main_bg.png"));
    // The places where the play and video buttons would stand. The exit dialog asked for below
    // also shows that the menu was not left.
    game.tap(384, 200);
    game.tap(100, 200);
    // Past the dead first second of the back key and into the time of the first blink, which here
    // has no character to act on.
    game.wait(1.5f);
    game.back();
    EXPECT_EQ(game.host().count("extiDialog"), 1);
    EXPECT_FALSE(game.shot("main_menu_no_files").empty());
}

// --- the reachability probe -------------------------------------------------------------

TEST(Probe, ScriptedAnswers) {
    {
        // The menu sends its probe when it opens, so the answer has to be set up before the
        // launch.
        GameDriver game(GameDriver::NotLaunched{});
        game.http().statusFor["http://127.0.0.1:9/"] = 200;
        game.launch();
        // The reply is not handled within the launch itself, so a couple of frames are run before
        // the log is read.
        game.frames(2);
        EXPECT_EQ(game.http().requested, std::vector<std::string>{"http://127.0.0.1:9/"});
        EXPECT_EQ(game.log_count("Internet available"), 1);
    }
    {
        GameDriver game;  // no answer for the address: the request fails
        game.frames(2);
        EXPECT_EQ(game.log_count("No internet connection"), 1);
        EXPECT_EQ(game.log_count("Internet available"), 0);
    }
}

TEST(Probe, EveryVisitOfTheMenuAsksAgain) {
    GameDriver game;
    game.tap(384, 200);
    game.wait(0.2f);
    game.back();  // level screen: back to the menu
    game.wait(0.2f);
    ASSERT_NE(game.screen<HelloWorld>(), nullptr);
    // One request from the launch and one from the return. The visit to the level screen adds
    // none.
    EXPECT_EQ(game.http().requested.size(), 2u);
}

TEST(Probe, AReplyAfterTheMenuIsGoneOnlyLogs) {
    GameDriver game(GameDriver::NotLaunched{});
    // Set before the launch so that the first request is already held. The reply is let go only
    // once the menu has been replaced, and it must not touch the level screen.
    game.http().holdReplies = true;
    game.launch();
    game.tap(384, 200);
    game.wait(0.5f);
    level_screen* level = game.screen<level_screen>();
    ASSERT_NE(level, nullptr);
    game.http().releaseReplies();
    game.wait(0.2f);
    EXPECT_EQ(game.log_count("No internet connection"), 1);
    EXPECT_EQ(game.screen<level_screen>(), level);
    EXPECT_EQ(level->page_index, 0);
}

namespace {

// A one-shot HTTP server of the test's own on 127.0.0.1 that answers 200 to every request.
class TinyServer {
public:
    // When binding or listening fails, the port stays 0 and no thread is started, so a test must
    // check port() before using the server.
    TinyServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, which getsockname then reports. Tests running
        // side by side do not collide over a fixed number.
        a.sin_port = 0;
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 4) != 0) return;
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, when the socket is listening and the port is known. A client that connects
        // before the first accept waits in the queue.
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        // The flag and the shutdown come before the join. The thread normally sits in accept,
        // where the flag alone would not wake it, and the join would wait for ever. The join
        // itself is needed because destroying a running std::thread ends the program.
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    int served() const { return served_; }

private:
    void serve() {
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            // Also the normal way out: the shutdown in the destructor makes accept fail.
            if (c < 0) return;
            char buf[2048];
            (void)recv(c, buf, sizeof buf, 0);
            // The length of 2 matches the body "ok", and sizeof reply - 1 keeps the string's
            // closing zero out of what is sent.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)send(c, reply, sizeof reply - 1, 0);
            close(c);
            served_++;
        }
    }
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test's thread and the server's thread both use them without a lock.
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::thread thread_;
};

// Gives a port where a connection is refused at once, so the failing probe needs no long timeout.
// The system picks the number, as in TinyServer.
int closed_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);  // bound once and closed: nothing listens there
    return ntohs(a.sin_port);
}

// Runs frames until `line` is logged or about ten seconds of frames have passed.
bool wait_for_line(GameDriver& game, const std::string& line) {
    for (int i = 0; i < 600; i++) {
        if (game.log_count(line) > 0) return true;
        game.frames(1);
        // Test frames take far less real time than they stand for, while a real request needs real
        // time. 600 sleeps of 15 ms give it at least 9 s.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    // The last frame may have logged the line after the loop's last look.
    return game.log_count(line) > 0;
}

}  // namespace

TEST(Probe, RealClientAgainstALocalServerAndAClosedPort) {
    {
        // Declared before the game and therefore destroyed after it, so the server is there for as
        // long as the client may call.
        TinyServer server;
        ASSERT_GT(server.port(), 0);
        eng::headless::Options o = GameDriver::test_options();
        // Replaces the scripted answers with the real client. This and the address must be set
        // before the game is built, because building it launches the menu and its probe.
        o.realHttp = true;
        o.probeUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
        GameDriver game(o);
        EXPECT_TRUE(wait_for_line(game, "Internet available"));
        EXPECT_EQ(game.log_count("No internet connection"), 0);
        EXPECT_EQ(server.served(), 1);
    }
    {
        eng::headless::Options o = GameDriver::test_options();
        o.realHttp = true;
        o.probeUrl = "http://127.0.0.1:" + std::to_string(closed_port()) + "/";
        GameDriver game(o);
        EXPECT_TRUE(wait_for_line(game, "No internet connection"));
        EXPECT_EQ(game.log_count("Internet available"), 0);
    }
}
