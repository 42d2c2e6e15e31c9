// The runtime's log: a file that rolls over past its limit, and standard error that hears of
// real problems only, unless every line is asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backends/headless/headless.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

fs::path scratch(const std::string& name) {
    fs::path d = fs::path(MF_BINARY_DIR) / "runtime_log" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

headless::Options withLog(const fs::path& file, size_t limit) {
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    o.logFile = file.string();
    o.logFileLimit = limit;
    return o;
}

size_t sizeOf(const fs::path& p) {
    std::error_code ec;
    size_t n = size_t(fs::file_size(p, ec));
    return ec ? 0 : n;
}

}  // namespace

// However much a long play writes, at most twice the limit stays on disk, and the newest lines
// are in the file itself.
TEST(RuntimeLog, TheLogFileRollsOverPastItsLimit) {
    fs::path d = scratch("roll");
    fs::path file = d / "moonfeast.log";
    {
        headless::Platform p(withLog(file, 1000));
        for (int i = 0; i < 500; ++i) eng::log("line %03d of a long play", i);
        EXPECT_EQ(p.log().lines.size(), 500u) << "every line is still captured";
    }
    std::string now = readWholeFile(file.string()).value_or("");
    std::string before = readWholeFile(file.string() + ".1").value_or("");
    EXPECT_LE(now.size(), 1000u);
    EXPECT_GE(before.size(), 1000u);
    EXPECT_LT(before.size(), 1100u);
    EXPECT_NE(now.find("line 499 of a long play"), std::string::npos) << now;
    EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 2) << "no third file";

    // A file already past its limit at start-up rolls over before the first new line.
    fs::resize_file(file, 5000);
    {
        headless::Platform p(withLog(file, 1000));
        eng::log("the next start");
    }
    EXPECT_EQ(sizeOf(file.string() + ".1"), 5000u);
    EXPECT_EQ(readWholeFile(file.string()).value_or(""), "the next start\n");

    // Without a limit (a file the user named), nothing rolls over.
    fs::path named = d / "named.log";
    {
        headless::Platform p(withLog(named, 0));
        for (int i = 0; i < 200; ++i) eng::log("line %03d of a long play", i);
    }
    EXPECT_GT(sizeOf(named), 4000u);
    EXPECT_FALSE(fs::exists(named.string() + ".1"));
}

TEST(RuntimeLog, StandardErrorHearsOfProblemsOnlyUnlessEveryLineIsAsked) {
    struct Case {
        bool echoLog, echoProblems;
        const char* expected;
    } cases[] = {
        {false, false, ""},
        {false, true, "Image \"gone.png\" not found\n"},
        {true, false, "x= 1.0\nImage \"gone.png\" not found\n"},
        {true, true, "x= 1.0\nImage \"gone.png\" not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "echo " << c.echoLog << ", problems " << c.echoProblems);
        headless::Options o;
        o.resources = MF_RESOURCES_DIR;
        o.echoLog = c.echoLog;
        o.echoProblems = c.echoProblems;
        headless::Platform p(o);
        testing::internal::CaptureStderr();
        eng::log("x= %.1f", 1.0);
        eng::problem("Image \"%s\" not found", "gone.png");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
        EXPECT_EQ(p.log().lines.size(), 2u) << "both lines are in the log";
    }
}
