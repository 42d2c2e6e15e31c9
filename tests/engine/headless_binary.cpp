// The moonfeast executable run headless: its flags, scripts, the demo, and where it keeps
// its files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backends/sdl/render_device.h"
#include "engine/core/files.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process through the shell and judges it from outside, by its
// exit status, its two output streams and the files it leaves. A test takes a clean folder from
// scratch, writes its scripts or decoy files there, and hands the folder to runGame, which makes
// it the working directory, so relative paths in the flags land inside it. The captured streams
// are kept in that same folder and replaced by the next run. Pictures are checked by decoding
// them, not just by their presence. The fixture skips the tests when there is no binary to run.
const std::string kGame = std::string(MF_BINARY_DIR) + "/apps/moonfeast";

// A status of -1 means the child did not exit normally, so it can match neither the 0 nor the 2
// the tests expect.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Wipes what an earlier run left under this name, so a file found later was made by this run.
// Tests need different names, or one would delete the other's folder.
fs::path scratch(const std::string& name) {
    fs::path d = fs::path(MF_BINARY_DIR) / "headless_binary" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Runs the game with `args` (shell words) from folder `dir`; `env` holds env(1) options and
// assignments.
Outcome runGame(const fs::path& dir, const std::string& args, const std::string& env = "") {
    std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    // The caller's env text comes first because env takes options such as -u before assignments.
    // The fixed audio and probe settings follow, so they win over the same names in it. The paths
    // are single-quoted and must hold no single quote themselves, while args stays bare so that
    // the shell splits it and runs the printf substitutions some cases use.
    std::string cmd = "cd '" + dir.string() + "' && env " + env +
                      " SDL_AUDIODRIVER=dummy MF_PROBE_URL=http://127.0.0.1:9/ '" + kGame + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int rc = std::system(cmd.c_str());
    Outcome o;
    // std::system returns a wait status with the exit code packed inside, so exit code 2 is
    // readable as 2 only after WEXITSTATUS.
    o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    // A stream file that cannot be read counts as empty text, which fails the searches in the
    // tests instead of stopping them here.
    o.out = eng::readWholeFile(out).value_or("");
    o.err = eng::readWholeFile(err).value_or("");
    return o;
}

// False covers a missing file, bytes that do not decode, and a picture of another size than 768 x
// 1024.
bool isDesignSizedPng(const fs::path& file) {
    // Created on the first call and shared by later ones. Its own 16 x 16 size does not limit what
    // it can decode, since it serves here as a decoder and draws nothing.
    static auto device = eng::SdlRenderDevice::createSoftware(16, 16);
    auto bytes = eng::readWholeFile(file.string());
    eng::Image img;
    return device && bytes && device->decode(*bytes, img) && img.width == 768 && img.height == 1024;
}

class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a build without the game reports
        // skips, not failures.
        if (!fs::exists(kGame)) GTEST_SKIP() << "the game binary is not built: " << kGame;
    }
};

}  // namespace

TEST_F(Binary, HelpNamesEveryFlag) {
    fs::path d = scratch("flags");
    Outcome help = runGame(d, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--window", "--lang", "--data-dir", "--probe-url", "--seed", "--log",
                             "--script", "--shots", "--stats", "--resources", "--sample", "--verbose"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

// A bad command line stops before anything runs: status 2, one line on stderr saying what is
// wrong (with bytes that cannot be printed escaped), nothing on stdout, and no data folder,
// log or trace made. Each case's flags come after good ones, so that they are what is wrong.
TEST_F(Binary, ABadCommandLineStopsWithOneLineBeforeAnythingRuns) {
    fs::path d = scratch("bad_flags");
    // The cases name these entries by relative path, which works because the child runs in d.
    fs::create_directories(d / "empty");
    fs::create_directories(d / "folder");
    std::ofstream(d / "a_file") << "not a folder";
    // The first two lines are well formed and the third lacks its y, so the message has to carry
    // line number 3.
    std::ofstream(d / "bad.script") << "wait 0.5\nshot early\ntap 10\n";
    // args is shell text, says is a piece that must appear in the message, and env goes to
    // runGame. The case with empty args puts its bad value in the environment instead of a flag.
    struct {
        const char* args;
        const char* says;
        const char* env;
    } cases[] = {
        {"--resources no-such-folder", "--resources 'no-such-folder': no such folder", ""},
        {"--resources empty", "--resources 'empty': the folder is empty", ""},
        {"--resources a_file", "--resources 'a_file': not a folder", ""},
        {"", "MF_RESOURCES 'gone': no such folder", "MF_RESOURCES=gone"},
        {"--data-dir a_file", "--data-dir 'a_file': a file, not a folder", ""},
        {"--data-dir a_file/inside", "is a file", ""},
        {"--probe-url ftp://127.0.0.1/", "--probe-url 'ftp://127.0.0.1/': not an http:// or https:// address", ""},
        {"--probe-url 127.0.0.1:9", "not an http:// or https:// address", ""},
        {"--probe-url https://", "no host after 'https://'", ""},
        {"--log folder", "--log 'folder': a folder, not a file", ""},
        {"--log no-such-folder/game.log", "no folder", ""},
        {"--trace folder", "--trace 'folder': a folder, not a file", ""},
        {"--shots a_file", "--shots 'a_file': a file, not a folder", ""},
        {"--seed 18446744073709551616", "--seed wants a whole number from 0 to 18446744073709551615", ""},
        {"--seed -3", "--seed wants", ""},
        {"--seed ' 7'", "--seed wants", ""},
        {"--seed many", "got 'many'", ""},
        {"--window 10x", "--window", ""},
        {"--window 800", "--window", ""},
        {"--lang", "--lang needs a value", ""},
        {"--data-dir ''", "--data-dir needs a value", ""},
        {"--bogus", "unknown option '--bogus'", ""},
        {"--script no-such-file.txt", "cannot read the script 'no-such-file.txt'", ""},
        {"--script folder", "cannot read the script 'folder'", ""},
        {"--script bad.script", "script 'bad.script': line 3: tap takes 2 numbers, got 1", ""},
        {"--resources \"$(printf 'x\\033[2Jy\\377z')\"", "--resources 'x\\x1B[2Jy\\xFFz': no such folder", ""},
        {"\"$(printf -- '--\\tab\\001')\"", "unknown option '--\\tab\\x01'", ""},
        {"--resources 'Bilder für Kinder'", "--resources 'Bilder für Kinder': no such folder", ""},
    };
    for (auto& c : cases) {
        // The good flags name four outputs in d, which are the four looked for below. A case that
        // gives --data-dir, --log, --trace or --shots gives that flag a second time, after the
        // good one.
        Outcome o = runGame(d, std::string("--headless --data-dir data --log game.log --trace trace.txt --shots shots ") + c.args, c.env);
        EXPECT_EQ(o.status, 2) << c.args << ": " << o.err;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(o.err.rfind("moonfeast: ", 0), 0u) << c.args << ": " << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << ": " << o.err;
        // One newline in all, together with the next check that it is the last byte, means exactly
        // one complete line.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.args << ": " << o.err;
        EXPECT_FALSE(o.err.empty() || o.err.back() != '\n') << c.args;
        // The cast matters where char is signed: the bytes of the "ü" in one case would be
        // negative, compare below 0x20 and be counted as control characters.
        EXPECT_EQ(std::count_if(o.err.begin(), o.err.end(), [](char ch) { return ch != '\n' && (unsigned char)ch < 0x20; }), 0)
            << c.args << ": a byte that cannot be printed";
        EXPECT_EQ(o.out, "") << c.args;
        for (const char* made : {"data", "game.log", "trace.txt", "shots"}) {
            EXPECT_FALSE(fs::exists(d / made)) << c.args << " made " << made;
            // Clears what a failing case made, so that it is not blamed on the cases after it.
            fs::remove_all(d / made);
        }
    }
}

TEST_F(Binary, SampleScriptWritesItsShotsLogAndCapture) {
    fs::path d = scratch("sample");
    // The shot comes after 1.5 seconds and the tap after the shot, so a.png shows the sample
    // before it is touched. The dump follows the tap by 0.2 seconds.
    std::ofstream(d / "s.script") << "wait 1.5\nshot a\ntap 384 300\nwait 0.2\ndump b\nback\nquit\n";
    Outcome o = runGame(d, "--headless --sample --seed 3 --script s.script --shots out --data-dir data --log game.log");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(isDesignSizedPng(d / "out" / "a.png"));
    // The dump goes to the --shots folder beside the pictures, as JSON under the name given in the
    // script.
    EXPECT_NE(eng::readWholeFile((d / "out" / "b.json").string()).value_or("").find("image_button"), std::string::npos);
    EXPECT_TRUE(isDesignSizedPng(d / "data" / "sample_capture.png")) << "the capture was not saved";
    std::string log = eng::readWholeFile((d / "game.log").string()).value_or("");
    // Each line is searched for on its own, so their order in the log is not checked.
    for (const char* line : {"sample: launched", "sample: captured", "sample: button fired", "sample: back key"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(Binary, TheDemoVisitsEveryScreenAndSaysWhereThePicturesAre) {
    fs::path d = scratch("demo");
    // With no --script the headless run plays the demo. The relative folder given here is also the
    // text looked for on standard output.
    Outcome o = runGame(d, "--headless --shots pictures --data-dir data");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("pictures"), std::string::npos) << o.out;
    for (const char* shot : {"01_main_menu", "02_activities", "03_spa", "05_makeup", "07_dressup", "09_photo",
                             "10_main_menu_again"})
        EXPECT_TRUE(isDesignSizedPng(d / "pictures" / (std::string(shot) + ".png"))) << shot;
    EXPECT_TRUE(fs::exists(d / "pictures" / "09_photo.json"));
}

TEST_F(Binary, SettingsGoToTheXdgDataFolderByDefault) {
    fs::path d = scratch("xdg");
    std::ofstream(d / "q.script") << "wait 0.5\nquit\n";
    // Unsetting XDG_DATA_HOME drops any value inherited from the caller, which leaves the fallback
    // under HOME. HOME is moved into the scratch folder, so the run stays out of the real user's
    // settings.
    Outcome o = runGame(d, "--headless --script q.script", "-u XDG_DATA_HOME HOME='" + d.string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    fs::path store = d / ".local/share/moonfeast-makeover/moonfeast.settings";
    ASSERT_TRUE(fs::exists(store));
    std::string text = eng::readWholeFile(store.string()).value_or("");
    EXPECT_NE(text.find("temp2"), std::string::npos) << "the first-run keys were not stored: " << text;

    // This folder does not exist yet, so the game has to create the whole path. It also lies
    // outside the first run's store, so the file found there must come from the second run.
    fs::path other = d / "elsewhere";
    o = runGame(d, "--headless --script q.script", "XDG_DATA_HOME='" + other.string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(other / "moonfeast-makeover/moonfeast.settings"));
}

// A normal run says nothing on the terminal: its debug lines go to moonfeast.log in the data
// folder. A real problem (here a missing packaged picture) is the one thing it prints; --log -
// sends every line to standard error instead of the file, --verbose to both.
TEST_F(Binary, TheTerminalHearsOnlyOfRealProblemsAndTheLogGoesToTheDataFolder) {
    fs::path d = scratch("quiet");
    std::ofstream(d / "q.script") << "wait 1.5\nquit\n";
    const std::string run = "--headless --script q.script --data-dir data";
    Outcome o = runGame(d, run);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    std::string log = eng::readWholeFile((d / "data" / "moonfeast.log").string()).value_or("");
    // runGame points the probe at port 9 of the local machine, where nothing is expected to
    // answer, so the failed probe gives a predictable debug line to search for.
    EXPECT_NE(log.find("No internet connection"), std::string::npos) << log;

    // The packaged files less the main menu's background.
    fs::create_directories(d / "res");
    // Links the top-level entries without copying them, and a subfolder is linked as a whole. The
    // links live in res, so MF_RESOURCES_DIR has to be an absolute path for them to resolve.
    for (const auto& e : fs::directory_iterator(MF_RESOURCES_DIR))
        if (e.path().filename() != "main_bg.png") fs::create_symlink(e.path(), d / "res" / e.path().filename());
    o = runGame(d, run + " --resources res");
    ASSERT_EQ(o.status, 0) << o.err;
    // Compared whole, so a repeated message or any other line on standard error fails too.
    EXPECT_EQ(o.err, "Image \"main_bg.png\" not found\n");

    // The runs above left a moonfeast.log here. Without this removal the check that --log - writes
    // no file would find the old one.
    fs::remove_all(d / "data");
    o = runGame(d, run + " --log -");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("No internet connection\n"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(d / "data" / "moonfeast.log"));

    // The previous run made no log file, so the line found in the file below was written by this
    // run.
    o = runGame(d, run + " --verbose");
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.err.find("No internet connection\n"), std::string::npos) << o.err;
    EXPECT_NE(eng::readWholeFile((d / "data" / "moonfeast.log").string()).value_or("").find("No internet connection"),
              std::string::npos);
}
