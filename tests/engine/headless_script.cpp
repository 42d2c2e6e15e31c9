// The scripted runner on the headless platform: timing, files, and malformed scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backends/headless/headless.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "engine/input/script_layout.h"
#include "engine/render/device.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Plays text scripts on a headless platform and checks how many frames they spend, which files
// they write and how they fail. runScript takes the text itself and runScriptFile a path, and both
// return a result with a status, an error text and a count of shots. Status 0 is a clean run, 1 a
// run in which a shot failed, and 2 a script that was refused or could not be read. Frame counts
// are compared exactly, since they show whether a command ran. The last test holds the frame
// layout against what the player really did.
headless::Options quiet() {
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    return o;
}

// Removes the folder but does not create it, so a script that writes shots has to make it. The
// blocked-folder test relies on this to put a plain file at the same path.
std::string freshDir(const std::string& name) {
    fs::path d = fs::path(MF_BINARY_DIR) / "headless_script" / name;
    fs::remove_all(d);
    return d.string();
}

}  // namespace

TEST(HeadlessScript, CommandsSpendTheirFramesAndQuitEndsTheRun) {
    headless::Platform p(quiet());
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    p.context().stage->runWithScene(scene);
    std::vector<std::string> seen;
    TouchListener l;
    l.onBegan = [&](const Touch& t) { seen.push_back("began " + std::to_string(int(t.location.x))); return true; };
    // Folds a run of moves into one entry, so the 15 moves of the drag below read as a single
    // "moved".
    l.onMoved = [&](const Touch&) { if (seen.empty() || seen.back() != "moved") seen.push_back("moved"); };
    l.onEnded = [&](const Touch& t) { seen.push_back("ended " + std::to_string(int(t.location.y))); };
    p.context().input->addTouchListener(&l, layer);

    std::string dir = freshDir("timing");
    headless::RunResult r = headless::runScript(p,
        "# a comment, then a blank line\n"
        "\n"
        "wait 1.0\n"          // 60 frames
        "tap 100 200\n"       // 2
        "press 300 300\n"     // 1
        "move 310 320\n"      // 1
        "release 320 340\n"   // 1
        "drag 10 10 20 20 0.25\n"  // 1 + 15 + 1
        "back\n"              // 1
        "shot first\n"
        "dump first\n"
        "quit\n"
        "wait 100\n", dir);
    p.context().input->removeTouchListener(&l);
    EXPECT_EQ(r.status, 0) << r.error;
    // The dump counts as a shot too, which makes two.
    EXPECT_EQ(r.shots, 2);
    // Shots and dumps spend no frames, and neither does anything after quit: the final wait would
    // have added 6000.
    EXPECT_EQ(p.context().stage->frameCount(), 60 + 2 + 3 + 17 + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100", "ended 200", "began 300", "moved", "ended 340",
                                             "began 10", "moved", "ended 20"}));

    auto png = readWholeFile(dir + "/first.png");
    ASSERT_TRUE(png);
    Image img;
    ASSERT_TRUE(p.renderer().decode(*png, img));
    EXPECT_EQ(img.width, 768);
    EXPECT_EQ(img.height, 1024);
    auto json = readWholeFile(dir + "/first.json");
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("scene"), std::string::npos);
    EXPECT_NE(json->find("layer"), std::string::npos);
}

TEST(HeadlessScript, MalformedLinesAreNamedAndNothingRuns) {
    struct { const char* script; const char* line; } cases[] = {
        {"wait 1\njump 3 4\n", "line 2"},
        {"tap 100\n", "line 1"},
        {"wait soon\n", "line 1"},
        {"# fine\nwait 1\n\ndrag 1 2 3 4\n", "line 4"},
        {"shot ../escape\n", "line 1"},
        {"wait 1\ndump sub/dir\n", "line 2"},
        {"shot\n", "line 1"},
    };
    for (auto c : cases) {
        // A new platform for each case keeps the frame count at zero and the log free of the
        // earlier cases' errors.
        headless::Platform p(quiet());
        headless::RunResult r = headless::runScript(p, c.script, freshDir("malformed"));
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.error.find(c.line), std::string::npos) << c.script << " -> " << r.error;
        EXPECT_TRUE(p.log().contains(c.line)) << "the error was not logged: " << c.script;
        EXPECT_EQ(p.context().stage->frameCount(), 0) << "a malformed script ran: " << c.script;
    }
    // From the folder headless_script/malformed the name ../escape would have landed exactly here.
    EXPECT_FALSE(fs::exists(fs::path(MF_BINARY_DIR) / "headless_script" / "escape.png"));
}

TEST(HeadlessScript, AShotThatCannotBeWrittenFailsTheRunButNotTheGame) {
    headless::Platform p(quiet());
    std::string blocker = freshDir("blocked");
    // freshDir removes only the last folder and creates nothing, so its parent may not exist when
    // this test runs first.
    fs::create_directories(fs::path(blocker).parent_path());
    { std::ofstream(blocker) << "a file where the folder should be"; }
    headless::RunResult r = headless::runScript(p, "shot one\nwait 0.5\n", blocker);
    // A failed shot gives status 1, where a malformed script gives 2, and the wait after it still
    // spends its 30 frames.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.shots, 0);
    EXPECT_NE(r.error.find("line 1"), std::string::npos) << r.error;
    EXPECT_EQ(p.context().stage->frameCount(), 30) << "the run stopped at the failed shot";
    // Leaves no plain file behind at a path where a folder is normally made.
    fs::remove(blocker);
}

TEST(HeadlessScript, BackgroundAndForegroundFromAScript) {
    headless::Platform p(quiet());
    headless::RunResult r = headless::runScript(p, "wait 0.5\nbackground\nwait 2\nforeground\nwait 0.5\n", "");
    EXPECT_EQ(r.status, 0) << r.error;
    // The two half-second waits give 30 frames each. The 2 seconds in the background add nothing,
    // where counting them would give 180.
    EXPECT_EQ(p.context().stage->frameCount(), 60);
    EXPECT_TRUE(p.context().stage->isLooping());
}

// A script file is read as it plays, after one pass that refuses a malformed line anywhere in
// it: a long file whose last line is wrong runs nothing; a long good one spends every frame.
TEST(HeadlessScript, AScriptFileIsCheckedWholeThenReadAsItPlays) {
    fs::path dir = freshDir("file");
    fs::create_directories(dir);
    std::string body;
    for (int i = 0; i < 20000; ++i) body += "tap 10 10\nwait 0.05\n";  // 5 frames each
    { std::ofstream(dir / "long.script") << body << "drag 1 2\n"; }
    { std::ofstream(dir / "good.script") << body << "shot last"; }

    headless::Platform bad(quiet());
    headless::RunResult r = headless::runScriptFile(bad, (dir / "long.script").string(), dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.error, "line 40001: drag takes 5 numbers, got 2");
    // Zero frames shows that the faulty last line was found before the first tap was played.
    EXPECT_EQ(bad.context().stage->frameCount(), 0);

    headless::Platform good(quiet());
    r = headless::runScriptFile(good, (dir / "good.script").string(), dir.string());
    EXPECT_EQ(r.status, 0) << r.error;
    // The last line of this file has no newline at its end and still has to run.
    EXPECT_EQ(r.shots, 1);
    EXPECT_EQ(good.context().stage->frameCount(), 20000 * 5);

    // Uses the platform that has already played a script. A file that cannot be read gives the
    // same status as a malformed one.
    r = headless::runScriptFile(good, (dir / "missing.script").string(), dir.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.error.find("cannot read the script"), std::string::npos) << r.error;
}

// The browser check replays a script from its frame layout with real input: the layout must
// put every touch before the very frame the script player gives it, and spend as many frames.
TEST(HeadlessScript, TheFrameLayoutIsTheFramesThePlayerSpends) {
    const std::string script =
        "wait 0.5\ntap 100 200\nwait 0.1\nshot s\npress 300 300\nmove 310 320\nrelease 320 340\n"
        "drag 10 10 20 30 0.2\nwait 0.25\nback\ntap 5 6\nshot t\n";
    headless::Platform p(quiet());
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    p.context().stage->runWithScene(scene);
    using Seen = std::vector<std::pair<long long, std::string>>;
    Seen played, laidOut;
    auto at = [&](const char* what, Vec2 v) {
        // Reads the stage's count at the moment of delivery, so the entry holds the number of the
        // frame in which the touch arrived.
        played.push_back({p.context().stage->frameCount(), std::string(what) + " " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y))});
    };
    TouchListener l;
    l.onBegan = [&](const Touch& t) { at("began", t.location); return true; };
    l.onMoved = [&](const Touch& t) { at("moved", t.location); };
    l.onEnded = [&](const Touch& t) { at("ended", t.location); };
    p.context().input->addTouchListener(&l, layer);
    headless::RunResult r = headless::runScript(p, script, freshDir("layout"));
    p.context().input->removeTouchListener(&l);
    ASSERT_EQ(r.status, 0) << r.error;

    ScriptParse parsed = parseScript(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Counts the frames finished so far. Touches in a layout entry therefore belong to frame + 1,
    // the same number the stage shows when the player delivers them.
    long long frame = 0;
    for (const ScriptFrame& f : layOutScript(parsed.commands)) {
        for (const ScriptCommand& c : f.ops) {
            // Only touches are compared, and other commands give null and are passed over. A tap
            // or drag has to appear in the layout as its separate presses, moves and releases, or
            // its entries would be absent here.
            const char* what = c.kind == ScriptCommand::Press ? "began" : c.kind == ScriptCommand::Move ? "moved"
                             : c.kind == ScriptCommand::Release ? "ended" : nullptr;
            // Touches given before a frame reach the listeners in it, once the stage has counted it.
            if (what) laidOut.push_back({frame + 1, std::string(what) + " " + std::to_string(int(c.a)) + "," + std::to_string(int(c.b))});
        }
        // An entry that steps no frame leaves the count alone, so touches in the next entry still
        // get the same frame number.
        if (f.stepsFrame) ++frame;
    }
    // Compares order, frame number, kind and whole-number position together, so a touch that is
    // one frame early or late fails.
    EXPECT_EQ(laidOut, played);
    // Catches a difference in frames after the last touch, which the comparison of touches cannot
    // see.
    EXPECT_EQ(frame, p.context().stage->frameCount());
}
