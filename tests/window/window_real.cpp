// The real window under a virtual X server: it opens, draws the sample scene, takes a real
// mouse click and the Escape key, closes with status 0, and draws what the headless renderer
// draws for the same frame; it keeps the design's shape when resized and in full screen, and
// the installed game opens under its own name and icon.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <sys/resource.h>

#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/app.h"
#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// How long a wait for the game (a window, a picture, a log line, an exit) holds on before it
// gives up: the waits end as soon as what they wait for happens, so only a game that is
// really stuck takes this long, however busy the machine.
constexpr double kPatience = 180;

pid_t spawn(const std::vector<std::string>& args, int keepFd = -1, const std::string& outFile = "") {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!outFile.empty()) {
        int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) { dup2(fd, 1); dup2(fd, 2); close(fd); }
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The exit status, or -1 when the process did not end in time (it is then killed).
int waitFor(pid_t pid, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        int st = 0;
        pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

template <class F>
bool within(double seconds, F ready) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ready();
}

std::string readText(const std::string& path) {
    auto t = eng::readWholeFile(path);
    return t ? *t : std::string();
}

bool decodePng(const std::string& path, eng::Image& out) {
    static auto device = eng::SdlRenderDevice::createSoftware(16, 16);
    auto bytes = eng::readWholeFile(path);
    return device && bytes && device->decode(*bytes, out);
}

// A virtual X server on a free display, chosen by the server itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = spawn({MF_XVFB, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"},
                     fds[1], std::string(MF_BINARY_DIR) + "/window_real_xvfb.log");
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        auto end = Clock::now() + std::chrono::duration<double>(kPatience);
        while (Clock::now() < end && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 200) > 0) {
                char buf[32];
                ssize_t n = read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                number.append(buf, size_t(n));
            }
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (waitFor(pid_, 5) < 0) kill(pid_, SIGKILL);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_.name().c_str(), 1);
        dir_ = fs::path(MF_BINARY_DIR) / "window_real" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }

    // Starts the sample scene (or the game) in a 576 x 768 window with `script`.
    pid_t startGame(const std::string& script, bool headless = false, const std::string& shots = "shots",
                    bool sample = true) {
        std::string file = (dir_ / (headless ? "headless.script" : "window.script")).string();
        std::ofstream(file) << script;
        std::vector<std::string> args = {MF_GAME_BINARY, "--window", "576x768", "--seed", "7",
                                         "--data-dir", (dir_ / (headless ? "headless_data" : "data")).string(), "--probe-url", "http://127.0.0.1:9/",
                                         "--log", (dir_ / (headless ? "headless.log" : "window.log")).string(),
                                         "--trace", (dir_ / (headless ? "headless.trace" : "window.trace")).string(),
                                         "--script", file, "--shots", (dir_ / shots).string(),
                                         "--resources", MF_RESOURCES_DIR};
        if (headless) args.push_back("--headless");
        if (sample) args.push_back("--sample");
        return spawn(args, -1, (dir_ / (headless ? "headless.out" : "window.out")).string());
    }

    std::string run(const std::string& cmd) {
        std::string out;
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
        if (!p) return out;
        char buf[256];
        while (fgets(buf, sizeof buf, p.get())) out += buf;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }

    std::string findWindow(const std::string& title) {
        return run("timeout " + std::to_string(int(kPatience)) + " " + MF_XDOTOOL + " search --sync --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n1");
    }

    bool grab(const std::string& wid, eng::Image& out) {
        std::string png = (dir_ / "grab.png").string();
        fs::remove(png);
        run(std::string(MF_IMPORT) + " -window " + wid + " " + png + " 2>/dev/null");
        return decodePng(png, out);
    }

    bool logSays(const std::string& line, double seconds = kPatience) {
        std::string path = (dir_ / "window.log").string();
        return within(seconds, [&] { return readText(path).find(line) != std::string::npos; });
    }

    int backKeys() { return countOf("sample: back key"); }

    // The window's size as xdotool sees it, "WxH".
    std::string geometry(const std::string& wid) {
        return run(std::string(MF_XDOTOOL) + " getwindowgeometry " + wid + " 2>/dev/null | sed -n 's/.*Geometry: //p'");
    }
    static bool isThreeByFour(const std::string& size) {
        int w = 0, h = 0;
        return std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && std::abs(h - w * 4 / 3) <= 1;
    }

    int countOf(const std::string& line) {
        std::string log = readText((dir_ / "window.log").string());
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }

    // A window manager on the test's display (full screen and size hints need one). True once
    // it has announced itself on the root window.
    bool startWindowManager() {
        if (std::string(MF_OPENBOX).empty()) return false;
        wm_ = spawn({MF_OPENBOX}, -1, (dir_ / "openbox.log").string());
        return within(kPatience, [&] {
            return run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != std::string::npos;
        });
    }
    void TearDown() override {
        if (wm_ > 0) {
            kill(wm_, SIGTERM);
            waitFor(wm_, kPatience);
        }
    }

    // The size of the icon the window shows the desktop (_NET_WM_ICON's first picture), "WxH".
    static std::string iconSize(const std::string& display, unsigned long wid) {
        Display* d = XOpenDisplay(display.c_str());
        if (!d) return "";
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string size;
        if (XGetWindowProperty(d, wid, XInternAtom(d, "_NET_WM_ICON", False), 0, 2, False, AnyPropertyType, &type, &format,
                               &items, &after, &data) == Success && data && format == 32 && items == 2) {
            const long* v = reinterpret_cast<const long*>(data);
            size = std::to_string(v[0]) + "x" + std::to_string(v[1]);
        }
        if (data) XFree(data);
        XCloseDisplay(d);
        return size;
    }

    // The window manager's close request, as a title bar's close button sends it.
    static void askToClose(const std::string& display, unsigned long wid) {
        Display* d = XOpenDisplay(display.c_str());
        ASSERT_NE(d, nullptr);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = wid;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", True);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, wid, False, NoEventMask, &e);
        XFlush(d);
        XCloseDisplay(d);
    }

    VirtualDisplay display_;
    fs::path dir_;
    pid_t wm_ = -1;
};

// Window pixel of a design point, for the 576 x 768 window.
const uint8_t* atDesign(const eng::Image& img, float x, float y) {
    int px = int(x * img.width / 768), py = int((1024 - y) * img.height / 1024);
    return img.pixel(px, py);
}

testing::AssertionResult near(const uint8_t* p, int r, int g, int b, int tol = 12) {
    if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                                       << ") is not near (" << r << "," << g << "," << b << ")";
}

}  // namespace

TEST_F(WindowTest, OpensDrawsTakesAClickAndEscapeAndClosesWithStatusZero) {
    pid_t game = startGame("wait 1.0\nshot drawn\nwait 600\n");
    std::string wid = findWindow("moonfeast_sample");
    ASSERT_FALSE(wid.empty()) << readText((dir_ / "window.out").string());
    ASSERT_TRUE(within(kPatience, [&] { return fs::exists(dir_ / "shots" / "drawn.png"); }));

    eng::Image img;
    ASSERT_TRUE(grab(wid, img));
    ASSERT_EQ(img.width, 576);
    ASSERT_EQ(img.height, 768);
    EXPECT_TRUE(near(atDesign(img, 40, 620), 214, 190, 240)) << "the sky";
    EXPECT_TRUE(near(atDesign(img, 40, 80), 120, 200, 140)) << "the ground";
    EXPECT_TRUE(near(atDesign(img, 316, 300), 90, 170, 250, 30)) << "the button";

    // A real click at the button's centre: design (384, 300) is window (288, 543).
    run(std::string(MF_XDOTOOL) + " mousemove --window " + wid + " 288 543 click 1");
    EXPECT_TRUE(logSays("sample: button fired"));
    ASSERT_TRUE(within(kPatience, [&] { return grab(wid, img) && near(atDesign(img, 40, 620), 250, 214, 160); }))
        << "the sky did not change colour after the click";

    // Escape, Backspace and the Android back key (XF86Back under X) are all the back key.
    run(std::string(MF_XDOTOOL) + " windowfocus --sync " + wid + " key Escape");
    EXPECT_TRUE(logSays("sample: back key"));
    run(std::string(MF_XDOTOOL) + " key BackSpace");
    run(std::string(MF_XDOTOOL) + " key XF86Back");
    EXPECT_TRUE(within(kPatience, [&] { return backKeys() == 3; })) << backKeys() << " back keys arrived";

    askToClose(display_.name(), std::stoul(wid));
    EXPECT_EQ(waitFor(game, kPatience), 0) << readText((dir_ / "window.out").string());
}

// With no window manager to keep the shape while the user drags, the window comes back to
// the design's 3:4 itself after the resize (the side changed more leads), and the design space
// fills it exactly, as the game expects.
TEST_F(WindowTest, AResizedWindowComesBackToTheDesignsShapeAndClicksStillLand) {
    pid_t game = startGame("wait 600\n");
    std::string wid = findWindow("moonfeast_sample");
    ASSERT_FALSE(wid.empty()) << readText((dir_ / "window.out").string());
    run(std::string(MF_XDOTOOL) + " windowsize --sync " + wid + " 400 400");
    ASSERT_TRUE(within(kPatience, [&] { return geometry(wid) == "300x400"; })) << geometry(wid);
    eng::Image img;
    // Not letterboxed or cropped: the ground reaches the bottom corners, the sky the top ones
    // (the first frames after the resize may still show the old picture).
    ASSERT_TRUE(within(kPatience, [&] { return grab(wid, img) && img.width == 300 && img.height == 400 &&
                                        near(img.pixel(2, 397), 120, 200, 140); }))
        << "the picture was not drawn over the new size";
    EXPECT_TRUE(near(img.pixel(297, 397), 120, 200, 140, 40)) << "bottom-right corner";
    EXPECT_TRUE(near(img.pixel(2, 2), 214, 190, 240)) << "top-left corner";
    // The button's centre, design (384, 300), is now at window (150, 283).
    run(std::string(MF_XDOTOOL) + " mousemove --window " + wid + " 150 283 click 1");
    EXPECT_TRUE(logSays("sample: button fired"));
    askToClose(display_.name(), std::stoul(wid));
    EXPECT_EQ(waitFor(game, kPatience), 0) << readText((dir_ / "window.out").string());
}

// On a desktop with a window manager: the window asks it to keep the shape while the user
// drags, and F11 fills the screen with the picture kept at 3:4, centred between quiet bars;
// a click lands where the button is seen, one on a bar touches nothing, and F11 comes back
// to the window as it was.
TEST_F(WindowTest, FullScreenKeepsThePictureBetweenQuietBarsAndClicksLandWhereSeen) {
    ASSERT_TRUE(startWindowManager()) << "openbox did not take the display";
    pid_t game = startGame("wait 600\n");
    std::string wid = findWindow("moonfeast_sample");
    ASSERT_FALSE(wid.empty()) << readText((dir_ / "window.out").string());
    run(std::string(MF_XDOTOOL) + " windowsize --sync " + wid + " 400 400");
    ASSERT_TRUE(within(kPatience, [&] { return isThreeByFour(geometry(wid)); })) << geometry(wid);
    const std::string windowed = geometry(wid);

    run(std::string(MF_XDOTOOL) + " windowactivate --sync " + wid + " key F11");
    ASSERT_TRUE(within(kPatience, [&] { return geometry(wid) == "1024x1024"; })) << geometry(wid);
    // The picture is 768 x 1024 from x = 128; the bars are the night's deepest blue. (The
    // first frames after the switch may still show the old picture.)
    eng::Image img;
    auto letterboxed = [&](bool report) {
        bool ok = true;
        auto check = [&](testing::AssertionResult r, const std::string& what) {
            if (!r && report) ADD_FAILURE() << what << ": " << r.message();
            ok = ok && r;
        };
        for (int x : {2, 125, 899, 1021})
            for (int y : {2, 512, 1021})
                check(near(img.pixel(x, y), 20, 12, 48, 4), "a bar at " + std::to_string(x) + "," + std::to_string(y));
        check(near(img.pixel(133, 1021), 120, 200, 140), "the ground, at the picture's bottom-left");
        check(near(img.pixel(890, 2), 214, 190, 240), "the sky, at the picture's top-right");
        check(near(img.pixel(130, 404), 214, 190, 240), "the sky, at the picture's left edge");
        return ok;
    };
    ASSERT_TRUE(within(kPatience, [&] { return grab(wid, img) && img.width == 1024 && letterboxed(false); }) ||
                (img.width == 1024 && letterboxed(true)))
        << "the picture is not letterboxed in full screen";

    run(std::string(MF_XDOTOOL) + " mousemove --window " + wid + " 60 724 click 1");  // on a bar, level with the button
    run(std::string(MF_XDOTOOL) + " mousemove --window " + wid + " 512 724 click 1");  // design (384, 300)
    EXPECT_TRUE(logSays("sample: button fired"));
    EXPECT_EQ(countOf("sample: button fired"), 1) << "the click on the bar reached the game";

    run(std::string(MF_XDOTOOL) + " key F11");
    EXPECT_TRUE(within(kPatience, [&] { return geometry(wid) == windowed; })) << geometry(wid) << ", was " << windowed;
    askToClose(display_.name(), std::stoul(wid));
    EXPECT_EQ(waitFor(game, kPatience), 0) << readText((dir_ / "window.out").string());
}

// The installed game, started from its prefix with nothing pointing back at this tree, opens
// its window under its own name, class and icon, draws the main menu with every picture and
// keeps the terminal quiet. Its close button quits at once, even with the exit dialog open.
TEST_F(WindowTest, TheInstalledGameOpensUnderItsNameAndIconAndClosesAtOnce) {
    fs::path prefix = dir_ / "prefix";
    ASSERT_EQ(std::system(("'" MF_CMAKE "' --install '" MF_BINARY_DIR "' --prefix '" + prefix.string() + "' >'" +
                           (dir_ / "install.log").string() + "'").c_str()), 0)
        << readText((dir_ / "install.log").string());
    std::string resources = std::getenv("MF_RESOURCES") ? std::getenv("MF_RESOURCES") : "";
    unsetenv("MF_RESOURCES");
    pid_t game = spawn({(prefix / "bin" / "moonfeast").string(), "--window", "576x768", "--lang", "en", "--data-dir",
                        (dir_ / "data").string(), "--probe-url", "http://127.0.0.1:9/", "--log",
                        (dir_ / "window.log").string(), "--trace", (dir_ / "window.trace").string()},
                       -1, (dir_ / "window.out").string());
    if (!resources.empty()) setenv("MF_RESOURCES", resources.c_str(), 1);
    std::string wid = findWindow("Moonfeast Makeover");
    ASSERT_FALSE(wid.empty()) << readText((dir_ / "window.out").string());
    ASSERT_TRUE(logSays("No internet connection")) << "the main menu was not built";

    EXPECT_NE(run("xprop -id " + wid + " WM_CLASS").find("\"moonfeast-makeover\", \"moonfeast-makeover\""), std::string::npos)
        << "the class that ties the window to its desktop entry";
    EXPECT_EQ(iconSize(display_.name(), std::stoul(wid)), "64x64");
    eng::Image img;
    // The title's night sky at the top, the meadow at the bottom: the menu's own pictures.
    ASSERT_TRUE(within(kPatience, [&] {
        if (!grab(wid, img)) return false;
        const uint8_t *sky = img.pixel(10, 10), *meadow = img.pixel(10, 700);
        return sky[2] > sky[1] + 30 && meadow[1] > meadow[2];
    })) << "the main menu is not drawn";
    EXPECT_EQ(readText((dir_ / "window.log").string()).find("not found"), std::string::npos);

    // The exit dialog open (the menu's back key wakes up after a second), then the close button.
    ASSERT_TRUE(within(kPatience, [&] { return readText((dir_ / "window.trace").string()).find(" keys on") != std::string::npos; }));
    run(std::string(MF_XDOTOOL) + " windowfocus --sync " + wid + " key Escape");
    ASSERT_TRUE(logSays("host: exit dialog shown (en)"));
    askToClose(display_.name(), std::stoul(wid));
    EXPECT_EQ(waitFor(game, kPatience), 0);
    // The debug lines stayed off the terminal (under the sanitizer it still hears the leak
    // checker's own report).
    const std::string terminal = readText((dir_ / "window.out").string());
    for (const char* debug : {"No internet connection", "window: ", "host: ", "main: "})
        EXPECT_EQ(terminal.find(debug), std::string::npos) << "the terminal heard " << debug << ":\n" << terminal;
    EXPECT_EQ(countOf("host: leaving the game") + countOf("host: staying in the game"), 0);
}

TEST_F(WindowTest, HeadlessPictureOfTheSameFrameMatchesTheWindow) {
    pid_t game = startGame("wait 1.5\nshot frame\nquit\n");
    EXPECT_EQ(waitFor(game, kPatience), 0) << readText((dir_ / "window.out").string());
    pid_t twin = startGame("wait 1.5\nshot frame\nquit\n", true, "headless_shots");
    EXPECT_EQ(waitFor(twin, kPatience), 0) << readText((dir_ / "headless.out").string());

    eng::Image a, b;
    ASSERT_TRUE(decodePng((dir_ / "shots" / "frame.png").string(), a));
    ASSERT_TRUE(decodePng((dir_ / "headless_shots" / "frame.png").string(), b));
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    double total = 0;
    size_t far = 0, n = a.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int d = std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 48) ++far;
    }
    double mean = total / double(n * 4);
    EXPECT_LT(mean, 3.0) << "mean channel difference";
    EXPECT_LT(double(far) / double(n), 0.02) << far << " pixels differ by more than 48";
}

// Both platforms run the same frames: the same script played headless and in the window gives
// the same trace, event for event and frame for frame.
TEST_F(WindowTest, TheSameScriptGivesTheSameTraceHeadlessAndInAWindow) {
    std::string script = readText(std::string(MF_SOURCE_DIR) + "/tests/scripts/trace_tour.script");
    ASSERT_FALSE(script.empty());
    pid_t window = startGame(script, false, "shots", false);
    pid_t twin = startGame(script, true, "headless_shots", false);
    EXPECT_EQ(waitFor(twin, kPatience), 0) << readText((dir_ / "headless.out").string());
    EXPECT_EQ(waitFor(window, kPatience), 0) << readText((dir_ / "window.out").string());

    auto lines = [&](const char* name) {
        std::vector<std::string> out;
        std::istringstream in(readText((dir_ / name).string()));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    };
    std::vector<std::string> headless = lines("headless.trace"), windowed = lines("window.trace");
    // What the tour does shows in the trace: screens, sounds, host calls, settings, pauses.
    for (const char* event : {" screen photo_view_playarea", " effect play \"camera_Click.wav\"",
                              " host AppLovin_FullAd", " settings write \"temp\" = 1", " input off", " input on",
                              " keys on", " host extiDialog"}) {
        EXPECT_TRUE(std::any_of(headless.begin(), headless.end(),
                                [&](const std::string& l) { return l.find(event) != std::string::npos; }))
            << "no" << event << " in the headless trace";
    }
    size_t same = 0;
    while (same < headless.size() && same < windowed.size() && headless[same] == windowed[same]) ++same;
    EXPECT_EQ(headless.size(), windowed.size());
    if (same < std::max(headless.size(), windowed.size()))
        ADD_FAILURE() << "the traces part at line " << same + 1 << ": headless \""
                      << (same < headless.size() ? headless[same] : "(end)") << "\", window \""
                      << (same < windowed.size() ? windowed[same] : "(end)") << "\"";
}

// The photo view's camera keeps every picture in the user's pictures folder as well, named by
// user-dirs.dirs; the saved picture stays in the data folder.
TEST_F(WindowTest, TheCameraKeepsThePictureInThePicturesFolder) {
    fs::path home = dir_ / "home";
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by the test\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    pid_t game = startGame(
        "wait 2.0\ntap 384 200\nwait 1.5\n"                        // play
        "tap 700 220\nwait 1.0\ntap 700 220\nwait 1.0\ntap 700 220\nwait 1.0\n"  // to the photo tile
        "tap 384 600\nwait 2.5\n"                                   // the photo view
        "tap 85 750\nwait 3.0\nquit\n",                             // the camera
        false, "shots", false);
    int status = waitFor(game, kPatience);
    unsetenv("HOME");
    EXPECT_EQ(status, 0) << readText((dir_ / "window.out").string());
    fs::path gallery = home / "Bilder" / "Moonfeast Makeover";
    std::vector<fs::path> kept;
    if (fs::is_directory(gallery))
        for (const auto& e : fs::directory_iterator(gallery)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u) << "pictures in " << gallery << "\n" << readText((dir_ / "window.log").string());
    eng::Image img;
    EXPECT_TRUE(decodePng(kept[0].string(), img));
    EXPECT_GT(img.width, 0);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "Image_Save.png"));
}

namespace {

// An app that stops and starts the loop as the game's does, and counts the calls.
struct LifecycleApp : eng::App {
    int back = 0, fore = 0, fired = 0;
    bool onLaunched() override {
        eng::Stage& s = *eng::context().stage;
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        layer->scheduleOnce("one second", 1.0f, [this](float) { ++fired; });
        s.runWithScene(scene);
        return true;
    }
    void onBackground() override { ++back; eng::context().stage->stopLoop(); }
    void onForeground() override { ++fore; eng::context().stage->startLoop(); }
};

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void pushEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

// SDL cannot minimise a window without a window manager, so the platform's own events stand in.
TEST_F(WindowTest, MinimisedOrSentToTheBackgroundTheLoopAndItsTimersStandStill) {
    eng::sdl::WindowOptions o;
    o.realAudio = false;
    eng::sdl::WindowPlatform w(o, eng::sdl::WindowServices{});
    LifecycleApp app;
    ASSERT_TRUE(w.launch(app));
    eng::Stage& stage = *w.context().stage;
    auto play = [&](const char* script) {
        eng::ScriptParse p = eng::parseScript(script);
        ASSERT_TRUE(p.ok()) << p.error;
        EXPECT_EQ(w.run(&p.commands), 0);
    };
    play("wait 0.5\n");
    long long before = stage.frameCount();
    EXPECT_GE(before, 29);

    struct { Uint32 away, back; const char* what; } ways[] = {
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "minimise and restore"},
        {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, "background and foreground"},
    };
    int n = 0;
    for (auto way : ways) {
        SCOPED_TRACE(way.what);
        ++n;
        if (way.away == SDL_WINDOWEVENT_MINIMIZED) pushWindowEvent(Uint8(way.away)); else pushEvent(way.away);
        play("wait 0.75\n");
        EXPECT_EQ(app.back, n);
        EXPECT_EQ(stage.frameCount(), before) << "frames ran while away";
        EXPECT_EQ(app.fired, 0);
        if (way.back == SDL_WINDOWEVENT_RESTORED) pushWindowEvent(Uint8(way.back)); else pushEvent(way.back);
        play("wait 0.1\n");
        EXPECT_EQ(app.fore, n);
        EXPECT_GT(stage.frameCount(), before);
        before = stage.frameCount();
    }
    EXPECT_EQ(app.fired, 0) << "time spent away reached the timer";
    play("wait 0.5\n");
    EXPECT_EQ(app.fired, 1);
}

// A paced loop sleeps between frames: it uses well under the whole of one core even while it
// draws every frame (a busy loop would use all of it).
TEST_F(WindowTest, TheLoopSleepsBetweenFrames) {
    eng::sdl::WindowOptions o;
    o.realAudio = false;
    eng::sdl::WindowPlatform w(o, eng::sdl::WindowServices{});
    LifecycleApp app;
    ASSERT_TRUE(w.launch(app));
    eng::ScriptParse settle = eng::parseScript("wait 0.25\n"), p = eng::parseScript("wait 1.5\n");
    w.run(&settle.commands);
    double cpu = cpuSeconds();
    auto start = Clock::now();
    w.run(&p.commands);
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    cpu = cpuSeconds() - cpu;
    EXPECT_GT(wall, 1.2) << "the loop ran faster than real time";
    EXPECT_LT(cpu / wall, 0.7) << cpu << " s of CPU in " << wall << " s";
}

// The script parser already refuses such names; the window keeps to its folder whatever
// commands it is handed.
TEST_F(WindowTest, AScriptsShotsStayInTheirFolder) {
    eng::sdl::WindowOptions o;
    o.realAudio = false;
    eng::sdl::WindowPlatform w(o, eng::sdl::WindowServices{});
    LifecycleApp app;
    ASSERT_TRUE(w.launch(app));
    struct { eng::ScriptCommand::Kind kind; const char* name; } bad[] = {
        {eng::ScriptCommand::Shot, "../outside"}, {eng::ScriptCommand::Dump, "sub/inside"},
        {eng::ScriptCommand::Shot, ".hidden"}, {eng::ScriptCommand::Shot, ""}};
    for (auto b : bad) {
        eng::ScriptParse p = eng::parseScript("wait 0.1\n");
        ASSERT_TRUE(p.ok()) << p.error;
        eng::ScriptCommand c;
        c.kind = b.kind;
        c.name = b.name;
        c.line = 2;
        p.commands.push_back(c);
        long long before = w.context().stage->frameCount();
        EXPECT_EQ(w.run(&p.commands, dir_.string()), 2) << b.name;
        EXPECT_EQ(w.context().stage->frameCount(), before) << "a refused script ran: " << b.name;
    }
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "outside.png"));
}

namespace {

// A screen that counts the touches it is given.
struct TouchCountingApp : eng::App {
    int began = 0, ended = 0;
    eng::TouchListener listener;
    bool onLaunched() override {
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        listener.onBegan = [this](const eng::Touch&) { ++began; return true; };
        listener.onEnded = [this](const eng::Touch&) { ++ended; };
        eng::context().input->addTouchListener(&listener, layer);
        eng::context().stage->runWithScene(scene);
        return true;
    }
    ~TouchCountingApp() override {
        if (eng::hasContext() && eng::context().input) eng::context().input->removeTouchListener(&listener);
    }
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

// SDL_PushEvent stands in for a release that happened outside the window and never arrived.
TEST_F(WindowTest, AFingerLostOutsideTheWindowIsLetGo) {
    eng::sdl::WindowOptions o;
    o.realAudio = false;
    eng::sdl::WindowPlatform w(o, eng::sdl::WindowServices{});
    TouchCountingApp app;
    ASSERT_TRUE(w.launch(app));
    eng::ScriptParse frame = eng::parseScript("wait 0.05\n");
    w.run(&frame.commands);

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    w.run(&frame.commands);
    EXPECT_EQ(app.began, 1);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    w.run(&frame.commands);
    EXPECT_EQ(app.ended, 1) << "the touch stayed down after the window lost the mouse";

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 200);  // its release was lost
    w.run(&frame.commands);
    EXPECT_EQ(app.began, 3);
    EXPECT_EQ(app.ended, 2);
    pushMouse(SDL_MOUSEBUTTONUP, 200, 200);
    w.run(&frame.commands);
    EXPECT_EQ(app.ended, 3);
}
