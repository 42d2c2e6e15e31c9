// `cmake --install build --prefix DIR`: the binary, the packaged files, the desktop entry and
// the icon in their freedesktop places, and the installed game, started headless with no flag
// or variable pointing back at the source tree, finds its files beside itself, wherever the
// prefix is moved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/backends/sdl/render_device.h"
#include "engine/core/files.h"
#include "engine/render/image.h"

namespace fs = std::filesystem;

namespace {

// A prefix with a space in it: the desktop entry must quote the binary's path.
fs::path prefixFor(const std::string& name) {
    fs::path p = fs::path(MF_BINARY_DIR) / "install_prefix" / (name + " prefix");
    fs::remove_all(p);
    fs::create_directories(p.parent_path());
    return p;
}

int shell(const std::string& cmd) {
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

int install(const fs::path& prefix) {
    return shell("'" MF_CMAKE "' --install '" MF_BINARY_DIR "' --prefix '" + prefix.string() + "' >'" + prefix.string() +
                 ".log' 2>&1");
}

std::string read(const fs::path& p) { return eng::readWholeFile(p.string()).value_or(""); }

std::set<std::string> topLevelFiles(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out.insert(e.path().filename().string());
    return out;
}

struct Played {
    int status = -1;
    std::string err;
};

// Runs `binary` headless from `dir` (the game, or `flags` such as --sample) for a second and a
// half, without MF_RESOURCES; its shot goes to dir/shot.png.
Played play(const std::string& binary, const fs::path& dir, const std::string& flags = "") {
    fs::create_directories(dir);
    std::ofstream(dir / "shot.script") << "wait 1.5\nshot shot\nquit\n";
    Played r;
    r.status = shell("cd '" + dir.string() + "' && env -u MF_RESOURCES '" + binary + "' " + flags +
                     " --headless --script shot.script --shots . --data-dir data 2>stderr.txt");
    r.err = read(dir / "stderr.txt");
    return r;
}

// The moved copy of an install, and the build tree's binary beside it.
struct Moved {
    fs::path prefix, runs;
    int status;
    std::string log;
    explicit Moved(const std::string& name) {
        fs::path installed = prefixFor(name);
        status = install(installed);
        log = read(installed.string() + ".log");
        prefix = installed.parent_path() / (name + " elsewhere");
        fs::remove_all(prefix);
        if (status == 0) fs::rename(installed, prefix);
        runs = fs::path(MF_BINARY_DIR) / "install_prefix" / (name + " runs");
        fs::remove_all(runs);
    }
    std::string binary() const { return (prefix / "bin" / "moonfeast").string(); }
};

bool decode(const fs::path& file, eng::Image& out) {
    static auto device = eng::SdlRenderDevice::createSoftware(16, 16);
    auto bytes = eng::readWholeFile(file.string());
    return device && bytes && device->decode(*bytes, out);
}

}  // namespace

TEST(InstallPrefix, PutsTheBinaryFilesDesktopEntryAndIconInTheirPlaces) {
    fs::path prefix = prefixFor("places");
    ASSERT_EQ(install(prefix), 0) << read(prefix.string() + ".log");

    fs::path bin = prefix / "bin" / "moonfeast";
    struct stat st{};
    ASSERT_EQ(::stat(bin.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "the binary is not executable";

    // Every packaged file, and the icon only in the icon theme's folders.
    fs::path res = prefix / "share" / "moonfeast-makeover" / "resources";
    EXPECT_EQ(topLevelFiles(res), topLevelFiles(MF_RESOURCES_DIR));
    EXPECT_FALSE(fs::exists(res / "icon")) << "the icon is installed twice";
    for (int n : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string size = std::to_string(n) + "x" + std::to_string(n);
        fs::path icon = prefix / "share/icons/hicolor" / size / "apps/moonfeast-makeover.png";
        eng::Image img;
        ASSERT_TRUE(decode(icon, img)) << icon;
        EXPECT_EQ(img.width, n);
        EXPECT_EQ(img.height, n);
    }
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/moonfeast-makeover.svg"));

    fs::path entry = prefix / "share/applications/moonfeast-makeover.desktop";
    std::string text = read(entry);
    for (std::string line : {std::string("Name=Moonfeast Makeover"), std::string("Icon=moonfeast-makeover"),
                             "Exec=\"" + bin.string() + "\"", std::string("Type=Application"),
                             std::string("StartupWMClass=moonfeast-makeover")})
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " is not in\n" << text;
    std::string validate = MF_DESKTOP_FILE_VALIDATE;
    if (validate.find("NOTFOUND") == std::string::npos) {
        EXPECT_EQ(shell("'" + validate + "' '" + entry.string() + "'"), 0) << "desktop-file-validate refuses it";
    }
}

// The installed game draws the main menu exactly as the build tree's does, with nothing
// missing, and so does a copy of the prefix moved elsewhere.
TEST(InstallPrefix, TheInstalledGameFindsItsFilesBesideItselfWithoutFlags) {
    Moved moved("moved");
    ASSERT_EQ(moved.status, 0) << moved.log;

    Played built = play(MF_GAME_BINARY, moved.runs / "built");
    ASSERT_EQ(built.status, 0) << built.err;
    Played installed = play(moved.binary(), moved.runs / "installed");
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.err, "") << "the installed game reported a problem";
    std::string log = read(moved.runs / "installed" / "data" / "moonfeast.log");
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;

    eng::Image a, b;
    ASSERT_TRUE(decode(moved.runs / "built" / "shot.png", a));
    ASSERT_TRUE(decode(moved.runs / "installed" / "shot.png", b));
    EXPECT_TRUE(a.rgba == b.rgba) << "the installed game's main menu differs from the build's";
}

// The engine's sample scene of the moved install draws as the build tree's does, from the
// pictures installed beside the game's files: without them it says what it misses.
TEST(InstallPrefix, TheInstalledSampleSceneFindsItsPicturesBesideItself) {
    Moved moved("sample");
    ASSERT_EQ(moved.status, 0) << moved.log;

    Played built = play(MF_GAME_BINARY, moved.runs / "built", "--sample");
    ASSERT_EQ(built.status, 0) << built.err;
    Played installed = play(moved.binary(), moved.runs / "installed", "--sample");
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.err, "") << "the installed sample reported a problem";
    eng::Image a, b;
    ASSERT_TRUE(decode(moved.runs / "built" / "shot.png", a));
    ASSERT_TRUE(decode(moved.runs / "installed" / "shot.png", b));
    EXPECT_TRUE(a.rgba == b.rgba) << "the installed sample scene differs from the build's";

    fs::remove_all(moved.prefix / "share" / "moonfeast-makeover" / "sample");
    Played without = play(moved.binary(), moved.runs / "without", "--sample");
    EXPECT_NE(without.err.find("\"sample_star.png\" not found"), std::string::npos)
        << "the installed sample did not look for its pictures beside itself: " << without.err;
}
