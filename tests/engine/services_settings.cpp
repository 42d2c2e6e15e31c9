// The settings file: its text form, the store on a real file, damaged files, failed writes,
// and writers killed in the middle of a flush.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/runtime/recording.h"
#include "engine/core/context.h"
#include "engine/services/file_settings.h"
#include "engine/services/settings_format.h"
#include "tests/engine/read_only_folder.h"

namespace fs = std::filesystem;
using eng::FileSettingsStore;
using Values = std::map<std::string, int>;

namespace {

// A missing file and an empty one both come back as "", so callers that care about the difference
// check fs::exists as well.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream closes when the function returns, so the bytes are in the file before the caller
// opens a store on it.
void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The body of a settings file with a correct checksum line added.
std::string withChecksum(const std::string& body) {
    // The usual line takes 19 bytes with its terminator: 9 for "checksum ", 8 digits, the newline
    // and the null. Even 16 digits from a 64-bit long would fit.
    char line[32];
    std::snprintf(line, sizeof line, "checksum %08lx\n", eng::settingsChecksum(body.data(), body.size()));
    return body + line;
}

// A fresh folder and a context whose log the test reads.
class SettingsFile : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side out of each other's
    // folders. The folder is emptied first because an earlier process may have had the same id.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mf-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.txt";
        ctx.log = &logs;
        previous = eng::installContext(&ctx);
    }
    // Owner permissions come back before the removal, since entries cannot be deleted from a
    // folder an ordinary user may not write to. The error_code overloads keep a failed cleanup
    // from throwing.
    void TearDown() override {
        eng::installContext(previous);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Counts whatever lies in the folder, so a stray temporary or set-aside file shows up in the
    // total.
    int filesInDir() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir)) (void)e, ++n;
        return n;
    }

    fs::path dir, file;
    // Declared before ctx, which holds its address, so it is destroyed after ctx.
    eng::CapturedLog logs;
    eng::Context ctx;
    eng::Context* previous = nullptr;
};

}  // namespace

// --- the text form -----------------------------------------------------------------------

TEST(SettingsText, AnyKeyAndValueRoundTrip) {
    // The keys include the characters the format itself uses: the equals sign, the percent sign,
    // line ends and spaces. The null-byte key needs its explicit length of 10, or the string would
    // end after "nul".
    Values v = {
        {"temp", 1},
        {"temp2", 1},
        {"", 7},
        {"=", INT_MIN},
        {"%", INT_MAX},
        {"a key with spaces", -1},
        {"line\nbreak\r\n", 0},
        {std::string("nul\0inside", 10), 42},
        {"\xc3\xa9t\xc3\xa9 \xe6\x9c\x88", 3},
        {"%41", 5},  // looks escaped but is not
        {std::string(5000, 'k'), 9},
    };
    std::string text = eng::formatSettingsText(v);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the header line.
    EXPECT_EQ(text.rfind(std::string(eng::kSettingsHeader) + "\n", 0), 0u);
    Values back;
    std::string why;
    ASSERT_TRUE(eng::parseSettingsText(text, back, &why)) << why;
    EXPECT_EQ(back, v);

    Values empty;
    ASSERT_TRUE(eng::parseSettingsText(eng::formatSettingsText({}), empty));
    EXPECT_TRUE(empty.empty());
}

TEST(SettingsText, EveryTornPrefixAndEverySingleBitFlipIsRejected) {
    const std::string text = eng::formatSettingsText({{"temp", 1}, {"temp2", 1}, {"odd key=%", -12345}});
    Values out;
    // The longest prefix lacks just the final newline and must be refused too; n = 0 covers the
    // empty text.
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_FALSE(eng::parseSettingsText(text.substr(0, n), out)) << "prefix of " << n << " bytes";
    // The flips also hit the header, the checksum digits and the line ends, so no byte of the file
    // may go unchecked.
    for (size_t i = 0; i < text.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = text;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            EXPECT_FALSE(eng::parseSettingsText(bad, out)) << "byte " << i << " bit " << bit;
            EXPECT_TRUE(out.empty());
        }
}

// The checksum is correct in nearly all of these, so a refusal has to come from the rules for the
// header, keys and values rather than from the checksum comparison.
TEST(SettingsText, WellSealedButMalformedFilesAreRejected) {
    const std::string head = std::string(eng::kSettingsHeader) + "\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"value above 32 bits", withChecksum(head + "temp=2147483648\n")},
        {"value below 32 bits", withChecksum(head + "temp=-2147483649\n")},
        {"eleven digits", withChecksum(head + "temp=00000000001\n")},
        {"empty value", withChecksum(head + "temp=\n")},
        {"lone minus", withChecksum(head + "temp=-\n")},
        {"plus sign", withChecksum(head + "temp=+1\n")},
        {"trailing space", withChecksum(head + "temp=1 \n")},
        {"no equals sign", withChecksum(head + "temp\n")},
        {"raw space in key", withChecksum(head + "a b=1\n")},
        {"raw byte in key", withChecksum(head + "\xff=1\n")},
        {"short escape", withChecksum(head + "a%4=1\n")},
        {"bad escape", withChecksum(head + "a%zz=1\n")},
        {"duplicate key", withChecksum(head + "temp=1\ntemp=2\n")},
        {"carriage returns", withChecksum(head + "temp=1\r\n")},
        {"other header", withChecksum("moonfeast-settings 2\ntemp=1\n")},
        {"no header", withChecksum("temp=1\n")},
        {"upper-case checksum", [&] {
             std::string t = withChecksum(head + "temp=1\n");
             // The last nine characters are the eight digits and the newline, so the loop covers
             // just the digits. The case needs at least one letter from a to f in the checksum,
             // because toupper leaves 0 to 9 unchanged.
             for (size_t i = t.size() - 9; i < t.size() - 1; ++i) t[i] = static_cast<char>(std::toupper(t[i]));
             return t;
         }()},
        {"text after the checksum", withChecksum(head + "temp=1\n") + "temp2=1\n"},
        {"lone newline", "\n"},
    };
    for (const auto& c : cases) {
        // The stale entry shows that a refusal empties the caller's map instead of leaving old
        // values in it.
        Values out{{"stale", 1}};
        std::string why;
        EXPECT_FALSE(eng::parseSettingsText(c.text, out, &why)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The limits themselves are fine.
    Values out;
    // One step inside the two out-of-range rows above: 2147483647 and -2147483648 are accepted,
    // and "-0" reads as plain 0.
    ASSERT_TRUE(eng::parseSettingsText(withChecksum(head + "a=2147483647\nb=-2147483648\nc=-0\n"), out));
    EXPECT_EQ(out, (Values{{"a", INT_MAX}, {"b", INT_MIN}, {"c", 0}}));
}

// --- the store on a real file -------------------------------------------------------------

TEST_F(SettingsFile, MissingFileIsEmptyAndFlushCreatesIt) {
    FileSettingsStore store(file.string());
    EXPECT_EQ(store.getInt("temp2"), 0);
    // Checked after getInt, so it also shows that asking for a missing key does not add it. A
    // missing file is normal on a first run and logs nothing.
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(logs.lines.empty());
    store.setInt("temp2", 1);
    store.setInt("temp", 1);
    store.setInt("temp", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    EXPECT_EQ(filesInDir(), 1);

    // A second store on the same path has only the disk to read from, so these values prove what
    // flush wrote, including that the later 3 replaced the 1.
    FileSettingsStore again(file.string());
    EXPECT_EQ(again.getInt("temp2"), 1);
    EXPECT_EQ(again.getInt("temp"), 3);
    EXPECT_EQ(again.getInt("missing"), 0);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(SettingsFile, ReadsAFileSavedByAnEarlierRun) {
    // The store gets a copy, so the saved file in the test data stays as it is.
    fs::copy_file(fs::path(MF_TEST_DATA_DIR) / "settings" / "saved.txt", file);
    FileSettingsStore store(file.string());
    EXPECT_EQ(store.values(), (Values{{"temp", 1}, {"temp2", 1}, {"volume%", -7}}));
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(SettingsFile, DamagedFilesAreSetAsideAndReadAsEmpty) {
    const fs::path data = fs::path(MF_TEST_DATA_DIR) / "settings";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"torn", slurp(data / "torn.txt")},
        {"headerless", slurp(data / "headerless.txt")},
        {"garbage", slurp(data / "garbage.bin")},
        {"zero bytes", ""},
        {"oversized", std::string(FileSettingsStore::kMaxFileBytes + 1, 'x')},
    };
    // Counts the damaged files so far; it is also the number expected at the end of the set-aside
    // name, since the folder starts empty.
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        logs.clear();
        // From the second round on this overwrites the sound file that the previous round's flush
        // left under the same name.
        spit(file, c.bytes);
        FileSettingsStore store(file.string());
        EXPECT_TRUE(store.values().empty()) << c.what;
        EXPECT_EQ(store.getInt("temp2"), 0) << c.what;
        // Each damaged file gets the next free name; the earlier ones stay.
        const fs::path aside = dir / ("settings.txt.corrupt-" + std::to_string(n));
        EXPECT_EQ(store.setAsidePath(), aside.string()) << c.what;
        EXPECT_EQ(slurp(aside), c.bytes) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        ASSERT_EQ(logs.lines.size(), 1u) << c.what;
        EXPECT_NE(logs.lines[0].find(file.string()), std::string::npos) << logs.lines[0];

        // The next flush writes a sound file again.
        store.setInt("temp2", 1);
        ASSERT_TRUE(store.flush()) << c.what;
        EXPECT_EQ(FileSettingsStore(file.string()).getInt("temp2"), 1) << c.what;
    }
    // Five set-aside files plus the last sound settings.txt make six, so no temporary file is left
    // either.
    EXPECT_EQ(filesInDir(), n + 1);
}

TEST_F(SettingsFile, ALeftoverTemporaryFileIsIgnoredAndReplaced) {
    {
        FileSettingsStore store(file.string());
        store.setInt("temp", 1);
        ASSERT_TRUE(store.flush());
    }
    // The leftover holds 9 and the real file 1, so reading 1 below shows which of them was used.
    spit(dir / "settings.txt.tmp", "moonfeast-settings 1\ntemp=9");  // a writer that died
    FileSettingsStore store(file.string());
    EXPECT_EQ(store.getInt("temp"), 1);
    store.setInt("temp", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("temp"), 2);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(SettingsFile, AFolderThatIsAFileFailsTheFlush) {
    // A path through a plain file fails differently from a missing file: here the constructor is
    // expected to log a line, whereas a missing file logs none.
    spit(dir / "plain", "not a folder");
    const std::string path = (dir / "plain" / "settings.txt").string();
    FileSettingsStore store(path);
    EXPECT_EQ(logs.lines.size(), 1u);  // it cannot even be read
    logs.clear();
    store.setInt("temp", 1);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find(path), std::string::npos) << logs.lines[0];
    EXPECT_EQ(store.getInt("temp"), 1);  // still held in memory
}

// A folder nobody may write to: permissions for an ordinary user, the immutable flag for
// root (who ignores permissions).
TEST_F(SettingsFile, AReadOnlyFolderFailsTheFlushAndKeepsTheOldFile) {
    {
        FileSettingsStore store(file.string());
        store.setInt("temp", 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = slurp(file);
    enginetest::ReadOnlyFolder readOnly(dir.string());
    if (!readOnly.ok()) GTEST_SKIP() << "running as root without the immutable flag: no way to make the folder read-only";

    FileSettingsStore store(file.string());
    EXPECT_EQ(store.getInt("temp"), 1);
    store.setInt("temp", 2);
    // The second flush shows that a failure does not mark the values as written: it must try again
    // and fail again. Both results are stored so that the folder is writable again before the
    // checks.
    bool flushed = store.flush();
    bool flushedAgain = store.flush();
    readOnly.restore();

    EXPECT_FALSE(flushed);
    EXPECT_FALSE(flushedAgain);
    EXPECT_EQ(logs.lines.size(), 2u);  // one line per failed flush
    EXPECT_EQ(slurp(file), before);
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    // Writable again: the value held in memory reaches the disk.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("temp"), 2);
}

// A full disk, as the file-size limit shows it: the write fails after the temporary file
// exists; it is removed and the old file is untouched.
TEST_F(SettingsFile, AWriteThatFailsHalfwayLeavesTheOldFile) {
    {
        FileSettingsStore store(file.string());
        store.setInt("temp", 1);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = slurp(file);
    FileSettingsStore store(file.string());
    // Each line takes at least 7 bytes, as in "key0=0" and its newline, so 2000 of them need over
    // 14,000 bytes and are sure to pass the 4096-byte limit set below.
    for (int i = 0; i < 2000; ++i) store.setInt("key" + std::to_string(i), i);

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
    // without special rights.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that flush
    // can report.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so it and the signal handler are put back right after
    // the flush, before the checks and the final flush write anything.
    bool flushed = store.flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(flushed);
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(slurp(file), before);
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("key1999"), 1999);
}

// --- writers killed mid-flush ---------------------------------------------------------------

namespace {

// Every key changes with the round, so the old and the new file differ everywhere.
Values roundValues(int round) {
    // Round 2 gives "padding 3" the value 20003. As i stays below 10,000, two rounds never share a
    // value for the same key. Rounds up to 214,748 fit in an int.
    Values v{{"round", round}};
    for (int i = 0; i < 1500; ++i) v["padding " + std::to_string(i)] = round * 10000 + i;
    return v;
}

}  // namespace

// Each round forks a writer that flushes the next round's values, kills it after a random delay
// and reads the file back. The file must then hold one complete round, the previous or the new
// one.
TEST_F(SettingsFile, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    {
        FileSettingsStore store(file.string());
        for (auto& [k, v] : roundValues(0)) store.setInt(k, v);
        ASSERT_TRUE(store.flush());
    }
    // How long one flush takes here, so that the kills spread over the whole of it.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        FileSettingsStore store(file.string());
        ASSERT_TRUE(store.flush());
    }
    const auto flushTime = (std::chrono::steady_clock::now() - t0) / 5;
    // Delays run from 0 to just under twice the mean time, so kills fall both during and after a
    // flush. A mean of 3 ms gives delays below 6000 microseconds; a very fast disk still gets a
    // spread of 200.
    const long spreadUs = std::max<long>(
        200, 2 * std::chrono::duration_cast<std::chrono::microseconds>(flushTime).count());

    // MF_SETTINGS_KILLS asks for that many kills (./run-long: 10,000), all of them; the short
    // form stops at 300 or after 20 s on a slow machine, whichever comes first.
    const char* asked = std::getenv("MF_SETTINGS_KILLS");
    // atoi gives 0 for text that is not a number, which the next check turns into a failure
    // instead of a run with no rounds.
    const int wanted = asked && *asked ? std::atoi(asked) : 300;
    ASSERT_GT(wanted, 0) << "MF_SETTINGS_KILLS=" << asked;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto more = [&](int done) {
        return done < wanted && (asked || std::chrono::steady_clock::now() < deadline);
    };

    // A fixed seed repeats the sequence of random numbers, though the moment each kill lands still
    // depends on the machine.
    std::mt19937 rng(12345);
    int current = 0, killedBefore = 0, killedAfter = 0, tornTemporary = 0, rounds = 0;
    for (; more(rounds); ++rounds) {
        // The child reports through this pipe: 'r' just before the flush, then 'd' if it succeeded
        // or 'f' if it failed.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int next = current + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            eng::installContext(nullptr);
            FileSettingsStore store(file.string());
            // The values are set before the 'r' goes out, so the parent's delay is spent on the
            // flush and not on filling the store.
            for (auto& [k, v] : roundValues(next)) store.setInt(k, v);
            char c = 'r';
            (void)!::write(pipeFds[1], &c, 1);  // about to flush
            bool ok = store.flush();
            // After this report the child waits in pause() for its kill. It must not return into
            // the test, or two processes would run the remaining rounds.
            c = ok ? 'd' : 'f';
            (void)!::write(pipeFds[1], &c, 1);  // flushed
            ::pause();
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        char c = 0;
        // Blocks until the child is about to flush; the delay counts from here.
        ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % spreadUs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child is dead and the parent has closed its own write end, so this read returns
        // either the buffered byte or end of file. With a write end still open it could block for
        // good.
        const bool finished = ::read(pipeFds[0], &c, 1) == 1 && c == 'd';
        ::close(pipeFds[0]);
        (finished ? killedAfter : killedBefore)++;
        // A leftover temporary file is counted, not treated as an error; the next writer has to
        // cope with it.
        if (fs::exists(dir / "settings.txt.tmp")) ++tornTemporary;

        FileSettingsStore reader(file.string());
        ASSERT_TRUE(reader.setAsidePath().empty()) << "round " << rounds << " left a damaged file";
        const int got = reader.getInt("round");
        if (finished) {
            ASSERT_EQ(got, next) << "round " << rounds;
        } else {
            // Both are allowed, because the kill may come after the new file is in place but
            // before the 'd' is sent.
            ASSERT_TRUE(got == current || got == next) << "round " << rounds << " read " << got;
        }
        // Comparing the full set rules out a mixture in which "round" is right but other keys
        // belong to another round.
        ASSERT_EQ(reader.values(), roundValues(got)) << "round " << rounds;
        // If the old file survived, the next writer tries the same round number again.
        current = got;
    }
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_GE(rounds, asked ? wanted : 100);
    // Without a single kill before the report, the run would have shown nothing about interrupted
    // writes.
    EXPECT_GT(killedBefore, 0);
    std::printf("%d writers: %d killed before their flush ended (%d left a temporary file), %d after\n",
                rounds, killedBefore, tornTemporary, killedAfter);
}
