// Host methods through a real JVM running under checked JNI: the ten host methods, missing
// classes and methods, exceptions, other threads, and a long run that must print no warning.
//
// One JVM per process: it is created once for all tests. The long runs happen in a child
// process (this same program, started with MF_JNI_CHILD set) whose JVM output is read back.
#include <fcntl.h>
#include <jni.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/jni_host.h"

// POSIX leaves this declaration to the program. runChild copies the array so that the child keeps
// the whole environment apart from its own MF_JNI_CHILD entry.
extern char** environ;

namespace {

const char kHost[] = "moonfeast/hosttest/FakeHost";
// manyCalls picks entries with i % 10, so the list must keep ten names, and showFullAd must stay
// first because that is the one it counts.
const char* const kHostMethods[] = {"showFullAd", "AppLovin_FullAd", "showChartboost_FULLAD", "displayVideoAds",
                                    "shareApp",   "rateUs",          "moreGames",             "shareTwitter",
                                    "shareFb",    "extiDialog"};

// Set by startJvm. The fixture reads it when it is constructed, which googletest does after the
// global environment's SetUp.
JavaVM* gVm = nullptr;
// Belongs to the thread that created the VM. The helpers below use it directly, so they may run on
// the main thread only.
JNIEnv* gEnv = nullptr;

// Creates the VM with checked JNI on. Creation also attaches the calling thread, which is how gEnv
// becomes the main thread's environment.
bool startJvm() {
    std::string classPath = std::string("-Djava.class.path=") + MF_JNI_CLASSES_DIR;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    // Makes the VM print a warning, or stop with a fatal error, when JNI is misused. The two
    // HostBridgeChecked tests search the output for those words.
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know makes creation fail, so the checker cannot be dropped
    // silently.
    args.ignoreUnrecognized = JNI_FALSE;
    return JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args) == JNI_OK;
}

class JvmEnvironment : public ::testing::Environment {
public:
    // A fatal failure here makes googletest skip the tests, so none of them runs with a null gVm
    // or gEnv.
    void SetUp() override { ASSERT_TRUE(startJvm()) << "the JVM did not start"; }
};

// Keeps the log in memory, because the tests judge a failed call by the number of lines it wrote.
struct Lines : eng::LogSink {
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Calls a static int/boolean reader of the stand-in host, checking every step itself.
int hostCount(const std::string& name) {
    jclass cls = gEnv->FindClass(kHost);
    if (!cls) std::abort();
    jmethodID m = gEnv->GetStaticMethodID(cls, "count", "(Ljava/lang/String;)I");
    jstring s = gEnv->NewStringUTF(name.c_str());
    jint n = gEnv->CallStaticIntMethod(cls, m, s);
    // The checker expects this after a call into Java. manyCalls uses this helper too, and its
    // output must hold no warning.
    if (gEnv->ExceptionCheck()) std::abort();
    // On the main thread no Java frame returns to release local references, so each helper deletes
    // its own.
    gEnv->DeleteLocalRef(s);
    gEnv->DeleteLocalRef(cls);
    return n;
}

// Reads a static method that takes nothing and returns a boolean, such as lastCallerIsMain. Like
// hostCount, it aborts on a broken set-up instead of returning a value that a test could mistake
// for an answer.
bool hostFlag(const char* method) {
    jclass cls = gEnv->FindClass(kHost);
    if (!cls) std::abort();
    jmethodID m = gEnv->GetStaticMethodID(cls, method, "()Z");
    jboolean b = gEnv->CallStaticBooleanMethod(cls, m);
    if (gEnv->ExceptionCheck()) std::abort();
    gEnv->DeleteLocalRef(cls);
    return b == JNI_TRUE;
}

// The tests compare exact call counts and the Java class lives as long as the VM, so counts from
// an earlier test must be cleared before the next one.
void hostReset() {
    jclass cls = gEnv->FindClass(kHost);
    if (!cls) std::abort();
    gEnv->CallStaticVoidMethod(cls, gEnv->GetStaticMethodID(cls, "reset", "()V"));
    if (gEnv->ExceptionCheck()) std::abort();
    gEnv->DeleteLocalRef(cls);
}

// Counts the local references that the code under test makes and deletes on the main thread,
// by putting counting entries into its JNI function table while the object lives. Java code
// run by a call (class loading, initialisers, the host method itself) may use JNI natives of
// its own, whose references die with their frames: calls nested inside a call are not counted.
class LocalReferences {
    // Runs a JNI call one level deeper and counts its result only at the outermost level. If
    // FindClass runs an initialiser that itself calls FindClass, the inner call sees depth 1 and
    // is left out, and the outer one adds one.
    template <class F>
    static auto counted(F call) {
        const bool outermost = depth == 0;
        ++depth;
        auto ref = call();
        --depth;
        // A null result, as from a failed lookup, created no reference.
        if (ref && outermost) ++made;
        return ref;
    }

public:
    // Copies the whole table, so entries that are not replaced below still lead to the VM's own
    // functions.
    LocalReferences() : saved_(gEnv->functions), table_(*gEnv->functions) {
        // The replacements are plain function pointers and cannot capture this object, so they
        // reach the original table and the counters through statics. Only one such object may
        // therefore live at a time.
        real = saved_;
        made = deleted = 0;
        depth = 0;
        table_.FindClass = [](JNIEnv* e, const char* n) { return counted([&] { return real->FindClass(e, n); }); };
        table_.GetObjectClass = [](JNIEnv* e, jobject o) { return counted([&] { return real->GetObjectClass(e, o); }); };
        table_.ExceptionOccurred = [](JNIEnv* e) { return counted([&] { return real->ExceptionOccurred(e); }); };
        table_.NewLocalRef = [](JNIEnv* e, jobject o) { return counted([&] { return real->NewLocalRef(e, o); }); };
        // Looking up a static method can initialise the class and so run Java code. The depth is
        // raised to hide that code's references, but nothing is counted, as a method ID is not a
        // reference.
        table_.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* n, const char* sig) {
            ++depth;
            jmethodID m = real->GetStaticMethodID(e, c, n, sig);
            --depth;
            return m;
        };
        // The variadic CallStaticVoidMethod of the C++ JNIEnv goes through this entry, so
        // replacing it covers the usual way of calling.
        table_.CallStaticVoidMethodV = [](JNIEnv* e, jclass c, jmethodID m, va_list a) {
            ++depth;
            real->CallStaticVoidMethodV(e, c, m, a);
            --depth;
        };
        table_.DeleteLocalRef = [](JNIEnv* e, jobject o) {
            // Mirrors counted: deleting null does nothing, and a nested deletion belongs to a
            // reference that was never counted.
            if (o && depth == 0) ++deleted;
            real->DeleteLocalRef(e, o);
        };
        // Done last, when the table is complete. From here on, calls made through this environment
        // pass through the counting entries.
        gEnv->functions = &table_;
    }
    // The table is a member of this object, so the environment must stop pointing at it before it
    // goes.
    ~LocalReferences() { gEnv->functions = saved_; }
    // Zero means that as many references were deleted as made. A positive number is what is still
    // held.
    long live() const { return made - deleted; }

    static inline const JNINativeInterface_* real = nullptr;
    static inline long made = 0, deleted = 0;
    static inline int depth = 0;

private:
    const JNINativeInterface_* saved_;
    JNINativeInterface_ table_;
};

class HostBridge : public ::testing::Test {
protected:
    // Every test starts with its own log as the installed context and with cleared Java counts.
    void SetUp() override {
        ctx.log = &logs;
        previous = eng::installContext(&ctx);
        hostReset();
    }
    // The context and its log are members of the fixture, so they must be uninstalled before it is
    // destroyed.
    void TearDown() override { eng::installContext(previous); }

    eng::JniHostMethods host{gVm};
    Lines logs;
    eng::Context ctx;
    eng::Context* previous = nullptr;
};

// --- the child process's long runs ---------------------------------------------------------

int gChildResult = 1;

// 100,000 calls from inside one native frame: the ten host methods in turn, with a missing
// method and a throwing one mixed in. Prints a summary and sets gChildResult.
void JNICALL manyCalls(JNIEnv* env, jclass, jint) {
    // The child runs no googletest fixture, so the body builds its own host, log and context.
    eng::JniHostMethods host(gVm);
    Lines quiet;
    eng::Context ctx;
    ctx.log = &quiet;
    eng::Context* previous = eng::installContext(&ctx);
    int expectedEach = 0, thrown = 0, failed = 0, unexpected = 0;
    // Control does not return to Java inside this loop, so a local reference left behind by each
    // call would pile up in the one frame.
    for (int i = 0; i < 100000; ++i) {
        // Of the 100,000 turns, 2,000 land here and 2,000 on the throwing method below, which
        // gives 4,000 failures. The remainders 7 and 31 never end in 0, so showFullAd keeps all
        // its 10,000 turns.
        if (i % 50 == 7) {
            // callStatic must return false here, so a true result adds one to the unexpected ones.
            // The normal branch below inverts the test.
            unexpected += host.callStatic(kHost, "noSuchMethod", "()V");
            ++failed;
        } else if (i % 50 == 31) {
            unexpected += host.callStatic(kHost, "explode", "()V");
            ++thrown, ++failed;
        } else {
            unexpected += !host.callStatic(kHost, kHostMethods[i % 10], "()V");
            if (i % 10 == 0) ++expectedEach;
        }
    }
    eng::installContext(previous);
    // explode counts itself before it throws, so its Java count must equal the number of attempts,
    // 2,000.
    const bool counted = hostCount("showFullAd") == expectedEach && hostCount("explode") == thrown;
    // One line for each failure and none for a success: 4,000 lines in all.
    const bool logged = static_cast<int>(quiet.lines.size()) == failed;
    std::printf("child: %d unexpected results, counts %s, %zu log lines\n", unexpected, counted ? "right" : "wrong",
                quiet.lines.size());
    std::fflush(stdout);
    // An exception still pending at the end also fails the run, even when every result was right.
    gChildResult = (unexpected == 0 && counted && logged && !env->ExceptionCheck()) ? 0 : 1;
}

// Skips an exception check on purpose, to show that the checker's warnings are seen.
void JNICALL uncheckedCall(JNIEnv* env, jclass, jint) {
    jclass cls = env->FindClass(kHost);
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "reset", "()V"));
    jclass again = env->FindClass(kHost);  // no ExceptionCheck before this call
    env->ExceptionCheck();
    env->DeleteLocalRef(again);
    env->DeleteLocalRef(cls);
    std::fflush(stdout);
    // Success only means that the body was reached. The test looks for the warning in the output.
    gChildResult = 0;
}

// Binds the body to a Java native method and calls that method, so the body runs in a real native
// frame with its own local references. The codes 3, 4 and 5 tell which step failed, and main uses
// 2 for a VM that did not start.
int runInNativeFrame(void (JNICALL* body)(JNIEnv*, jclass, jint)) {
    jclass frame = gEnv->FindClass("moonfeast/hosttest/NativeFrame");
    if (!frame || gEnv->ExceptionCheck()) return 3;
    // The signature must agree with the body's last parameter: (I)V passes one jint, which both
    // bodies ignore.
    JNINativeMethod m{const_cast<char*>("run"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(body)};
    if (gEnv->RegisterNatives(frame, &m, 1) != 0 || gEnv->ExceptionCheck()) return 4;
    gEnv->CallStaticVoidMethod(frame, gEnv->GetStaticMethodID(frame, "run", "(I)V"), 0);
    if (gEnv->ExceptionCheck()) return 5;
    gEnv->DeleteLocalRef(frame);
    return gChildResult;
}

struct ChildRun {
    int status = -1;
    std::string output;  // everything the child wrote to stdout and stderr
};

// Starts this same program again with MF_JNI_CHILD set to the mode, waits for it and returns its
// exit status and output. The status stays -1 if it could not be started.
ChildRun runChild(const char* mode) {
    ChildRun r;
    // The process id and the mode keep test runs side by side from writing to the same file.
    const std::string out = "/tmp/mf-jni-child-" + std::to_string(::getpid()) + "-" + mode + ".txt";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MF_JNI_CHILD=", 13) != 0) env.emplace_back(*e);
    // An inherited entry was left out above, so the child finds just this one.
    env.push_back(std::string("MF_JNI_CHILD=") + mode);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete, since its growth can move the strings.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1. Sharing that descriptor puts both streams in one
    // file without overwriting each other.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    // readlink adds no terminator. The zeroed buffer, with one byte held back from the call,
    // supplies it.
    char self[4096] = {0};
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return r;
    char* argv[] = {self, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &fa, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives 128 plus the signal number, for example 134 for an abort
        // (6), so it can never look like success.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&fa);
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    ::unlink(out.c_str());
    return r;
}

}  // namespace

// --- tests -------------------------------------------------------------------------------

TEST_F(HostBridge, EveryHostMethodIsFoundAndCalledOnce) {
    for (const char* name : kHostMethods) {
        EXPECT_TRUE(host.callStatic(kHost, name, "()V")) << name;
        EXPECT_FALSE(gEnv->ExceptionCheck());
    }
    // Counted after all ten calls, so a name that reached another method's counter would show up
    // as a 0 and a 2.
    for (const char* name : kHostMethods) EXPECT_EQ(hostCount(name), 1) << name;
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(HostBridge, TheStartUpEnvironmentGivesTheVm) {
    auto fromEnv = eng::JniHostMethods::fromEnv(gEnv);
    ASSERT_TRUE(fromEnv);
    EXPECT_TRUE(fromEnv->callStatic(kHost, "extiDialog", "()V"));
    EXPECT_EQ(hostCount("extiDialog"), 1);
    EXPECT_FALSE(eng::JniHostMethods::fromEnv(nullptr));
    // The one line comes from the null environment. The working lookup and call before it log
    // nothing.
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST_F(HostBridge, FailuresLeaveNothingPendingAndTheNextCallWorks) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        int runs;  // how often the Java method ran
    } cases[] = {
        {"moonfeast/hosttest/NoSuchHost", "showFullAd", "()V", 0},
        {"moonfeast.hosttest.FakeHost", "showFullAd", "()V", 0},  // dots are not a class path
        {"", "showFullAd", "()V", 0},
        {"moonfeast/hosttest/EmptyHost", "displayVideoAds", "()V", 0},
        {kHost, "noSuchMethod", "()V", 0},
        {kHost, "answer", "()V", 0},     // returns int
        {kHost, "notStatic", "()V", 0},  // an instance method
        {"moonfeast/hosttest/BrokenHost", "showFullAd", "()V", 0},  // its set-up throws
        {"moonfeast/hosttest/BrokenHost", "showFullAd", "()V", 0},  // and then it is unusable
        {kHost, "withArgument", "(I)V", 0},                          // would need an argument
        {kHost, "answer", "()I", 0},                                 // would return something
        {kHost, "explode", "()V", 1},                                // runs, then throws
    };
    // Each row must return false, log one line and leave no exception pending. A good call follows
    // on the same host object, to show that the failure did not spoil it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        logs.lines.clear();
        EXPECT_FALSE(host.callStatic(c.classPath, c.name, c.signature));
        EXPECT_FALSE(gEnv->ExceptionCheck());
        EXPECT_EQ(logs.lines.size(), 1u);
        // For a row with another class this still asks FakeHost, and shows that the call did not
        // end up there.
        EXPECT_EQ(hostCount(c.name), c.runs);
        hostReset();
        EXPECT_TRUE(host.callStatic(kHost, "rateUs", "()V"));
        EXPECT_EQ(hostCount("rateUs"), 1);
        hostReset();
    }
}

TEST_F(HostBridge, EveryCallDeletesTheReferencesItMade) {
    LocalReferences refs;
    for (const char* name : kHostMethods) EXPECT_TRUE(host.callStatic(kHost, name, "()V"));
    // Shows that the counting entries are really in use. Without it, the next check would also
    // pass with nothing counted at all.
    EXPECT_GE(refs.made, 10);
    EXPECT_EQ(refs.live(), 0);
    for (const char* path : {kHost, "moonfeast/hosttest/EmptyHost", "moonfeast/hosttest/NoSuchHost"})
        for (const char* name : {"explode", "noSuchMethod", "answer"}) {
            // All nine pairs fail, but at different steps: no class, no matching method, or an
            // exception from the method. Each path must clean up for itself.
            EXPECT_FALSE(host.callStatic(path, name, "()V"));
            EXPECT_EQ(refs.live(), 0) << path << "." << name;
        }
}

TEST_F(HostBridge, AnotherThreadIsAttachedForTheCallAndDetachedWhenItEnds) {
    bool called = false;
    std::thread worker([&] {
        // Two calls from one thread, so the second also covers a thread that has already called
        // once.
        called = host.callStatic(kHost, "shareApp", "()V") && host.callStatic(kHost, "shareFb", "()V");
    });
    // The thread must have ended before the checks, because lastCallerAlive asks about its Java
    // thread.
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(hostCount("shareApp"), 1);
    EXPECT_EQ(hostCount("shareFb"), 1);
    EXPECT_FALSE(hostFlag("lastCallerIsMain"));
    EXPECT_FALSE(hostFlag("lastCallerAlive"));  // detached: its Java thread has ended

    // The main thread stays attached as it was.
    EXPECT_TRUE(host.callStatic(kHost, "moreGames", "()V"));
    EXPECT_TRUE(hostFlag("lastCallerIsMain"));
    JNIEnv* env = nullptr;
    // GetEnv gives JNI_OK only to an attached thread, so this would fail if the call had detached
    // the main thread.
    EXPECT_EQ(gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
}

// Gives the next test its meaning: finding no warning proves something only if a warning would
// reach the captured output.
TEST(HostBridgeChecked, TheCheckerWarningsAreSeen) {
    ChildRun r = runChild("unchecked");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("WARNING"), std::string::npos) << r.output;
}

TEST(HostBridgeChecked, AHundredThousandCallsPrintNoWarning) {
    ChildRun r = runChild("calls");
    EXPECT_EQ(r.status, 0) << r.output;
    // The text must match the summary printed by manyCalls. It also shows that the loop ran to its
    // end.
    EXPECT_NE(r.output.find("child: 0 unexpected results, counts right"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("FATAL"), std::string::npos) << r.output;
}

int main(int argc, char** argv) {
    // Checked before googletest starts, so a child runs just its body and does not spawn children
    // of its own. A mode other than "unchecked" runs the long loop.
    if (const char* mode = std::getenv("MF_JNI_CHILD")) {
        if (!startJvm()) return 2;
        return runInNativeFrame(std::strcmp(mode, "unchecked") == 0 ? uncheckedCall : manyCalls);
    }
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
