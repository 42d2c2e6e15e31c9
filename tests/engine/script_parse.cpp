// The scripted runner's parser: every command, comments and blanks, and errors by line.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/script.h"

using namespace eng;

TEST(ScriptParse, ReadsEveryCommandWithItsArgumentsAndLineNumbers) {
    ScriptParse p = parseScript(
        "# a child's visit\n"
        "\n"
        "wait 1.5\n"
        "tap 384 200   # the play button\n"
        "press 715 375\n"
        "move 600.5 -20\n"
        "release 600 500\n"
        "drag 100 100 600 600 1.0\n"
        "   back\n"
        "background\n"
        "foreground\n"
        "shot main_menu\n"
        "dump level-1.page\n"
        "quit\n");
    // These two stop the test on failure, because the checks below index the commands without
    // looking at the size.
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 12u);
    const auto& c = p.commands;
    EXPECT_EQ(c[0].kind, ScriptCommand::Wait);
    EXPECT_FLOAT_EQ(c[0].seconds, 1.5f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, ScriptCommand::Tap);
    EXPECT_EQ(c[1].a, 384);
    EXPECT_EQ(c[1].b, 200);
    EXPECT_EQ(c[3].kind, ScriptCommand::Move);
    EXPECT_FLOAT_EQ(c[3].a, 600.5f);
    EXPECT_FLOAT_EQ(c[3].b, -20);
    EXPECT_EQ(c[5].kind, ScriptCommand::Drag);
    // A drag keeps its start in a and b, its end in c and d, and its fifth number in seconds, the
    // field that wait uses too.
    EXPECT_EQ(c[5].c, 600);
    EXPECT_EQ(c[5].d, 600);
    EXPECT_FLOAT_EQ(c[5].seconds, 1.0f);
    EXPECT_EQ(c[6].kind, ScriptCommand::Back);
    EXPECT_EQ(c[7].kind, ScriptCommand::Background);
    EXPECT_EQ(c[8].kind, ScriptCommand::Foreground);
    EXPECT_EQ(c[9].kind, ScriptCommand::Shot);
    EXPECT_EQ(c[9].name, "main_menu");
    EXPECT_EQ(c[10].name, "level-1.page");
    EXPECT_EQ(c[11].kind, ScriptCommand::Quit);
    EXPECT_EQ(c[11].line, 14);
    EXPECT_TRUE(parseScript("").ok());
    // The last line holds only a carriage return and must pass as blank, not as an unknown
    // command.
    EXPECT_TRUE(parseScript("# only a comment\n\n\r\n").ok());
}

TEST(ScriptParse, AMalformedLineIsNamedByItsNumber) {
    // Number cases cover text left over after the digits (1.5s), nan, and a value too large for a
    // float (1e40 against about 3.4e38). Unprintable bytes in an unknown command come back
    // escaped, as \x1B, while a bad name is quoted with its bytes as they were.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\njump 3 4\n", "line 2: unknown command 'jump'"},
        {"tap 384\n", "line 1: tap takes 2 numbers, got 1"},
        {"\n\ntap 1 2 3\n", "line 3: tap takes 2 numbers, got 3"},
        {"wait soon\n", "line 1: bad number 'soon'"},
        {"wait 1.5s\n", "line 1: bad number '1.5s'"},
        {"move nan 3\n", "line 1: bad number 'nan'"},
        {"press 1e40 3\n", "line 1: bad number '1e40'"},
        {"wait -1\n", "line 1: wait needs a time of 0 or more"},
        {"drag 1 2 3 4\n", "line 1: drag takes 5 numbers, got 4"},
        {"drag 1 2 3 4 -2\n", "line 1: drag needs a time of 0 or more"},
        {"back now\n", "line 1: back takes no arguments, got 1"},
        {"shot\n", "line 1: shot takes a name, got 0"},
        {"shot ../../etc/x\n", "line 1: bad name '../../etc/x' (letters, digits, '_', '-', '.')"},
        {"dump a/b\n", "line 1: bad name 'a/b' (letters, digits, '_', '-', '.')"},
        {"dump .hidden\n", "line 1: bad name '.hidden' (letters, digits, '_', '-', '.')"},
        {"wait 1\n\x1b[2J\xff\n", "line 2: unknown command '\\x1B[2J\\xFF'"},
        {"shot caf\xc3\xa9\n", "line 1: bad name 'caf\xc3\xa9' (letters, digits, '_', '-', '.')"},
    };
    // The second line is 5000 spaces plus "back", 5004 characters. The limit counts leading
    // blanks; were they trimmed first, this would be a valid command. The string must outlive the
    // table below, which keeps only a pointer into it.
    std::string long_line = "wait 1\n" + std::string(5000, ' ') + "back\n";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({long_line.c_str(), "line 2: longer than 4096 characters"});
    for (const Case& c : all) {
        ScriptParse p = parseScript(c.text);
        EXPECT_FALSE(p.ok()) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
        EXPECT_TRUE(p.commands.empty());
    }
}

// Read a line at a time, a script gives the same commands as read whole, with or without a
// last newline and with Windows line ends; checkScript reads to the first error.
TEST(ScriptParse, TheLineReaderGivesTheSameCommands) {
    const std::string text = "wait 1\r\ntap 1 2\r\n# note\r\ndrag 1 2 3 4 0.5\r\nshot end";
    std::istringstream in(text);
    ScriptReader reader(in);
    std::vector<ScriptCommand> read;
    // The loop ends as soon as next returns false, which by itself doesn't tell the end of the
    // script from a bad line; the empty error checked next does.
    for (ScriptCommand c; reader.next(c);) read.push_back(c);
    EXPECT_EQ(reader.error(), "");
    ScriptParse whole = parseScript(text);
    ASSERT_TRUE(whole.ok()) << whole.error;
    ASSERT_EQ(read.size(), 4u);
    ASSERT_EQ(whole.commands.size(), 4u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, whole.commands[i].kind);
        EXPECT_EQ(read[i].line, whole.commands[i].line);
    }
    EXPECT_EQ(read[3].name, "end");
    EXPECT_EQ(read[3].line, 5);

    std::istringstream bad("wait 1\nwait 2\nhop\nwait 3\n");
    EXPECT_EQ(checkScript(bad), "line 3: unknown command 'hop'");
    // A fresh stream over the same text, since the reader above has already consumed the first
    // one.
    std::istringstream good(text);
    EXPECT_EQ(checkScript(good), "");
}
