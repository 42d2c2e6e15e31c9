// The host bridge through a real JVM under -Xcheck:jni: each operation reaches its own
// static method of the host activity, a missing method leaves only the log line, and a long
// run leaks no class reference (counted as the VM's JNI local roots).
#include <gtest/gtest.h>
#include <jni.h>
#include <jvmti.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/jni_host.h"
#include "game/bridge/AdmobHelper.h"
#include "game/menus/HelloWorld.h"
#include "tests/harness/game_driver.h"

namespace {

JavaVM* g_vm = nullptr;

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static std::string class_path = std::string("-Djava.class.path=") + MF_HOST_CLASSES;
        JavaVMOption options[2];
        options[0].optionString = const_cast<char*>(class_path.c_str());
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
    }
};
testing::Environment* const jvm_environment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

// The JNI local references the VM holds as roots right now (a leaked class reference of the
// bridge shows up here).
int g_locals = 0;
jint JNICALL count_local_root(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong,
                              jlong*, jlong*, jint, void*) {
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) g_locals++;
    return 0;  // roots only: follow nothing further
}
int jni_local_roots() {
    static jvmtiEnv* ti = [] {
        jvmtiEnv* t = nullptr;
        g_vm->GetEnv(reinterpret_cast<void**>(&t), JVMTI_VERSION_1_2);
        jvmtiCapabilities caps{};
        caps.can_tag_objects = 1;
        if (t) t->AddCapabilities(&caps);
        return t;
    }();
    if (!ti) return -1;
    g_locals = 0;
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = count_local_root;
    ti->FollowReferences(0, nullptr, nullptr, &callbacks, nullptr);
    return g_locals;
}

JNIEnv* env() {
    JNIEnv* e = nullptr;
    g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    return e;
}

// How often the Java host has seen `method` called.
int java_count(const char* method) {
    JNIEnv* e = env();
    jclass cls = e->FindClass(AppActivityClassName);
    if (!cls) {
        e->ExceptionClear();
        return -1;
    }
    jmethodID count = e->GetStaticMethodID(cls, "count", "(Ljava/lang/String;)I");
    jstring name = e->NewStringUTF(method);
    jint n = e->CallStaticIntMethod(cls, count, name);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        n = -1;
    }
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(cls);
    return n;
}

struct OpRow {
    void (*op)();
    const char* method;
};
const OpRow op_rows[] = {
    {AdmobHelper::showAdFullScreen, "showFullAd"},
    {AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd"},
    {AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD"},
    {AdmobHelper::showVideo, "displayVideoAds"},
    {AdmobHelper::shareApp, "shareApp"},
    {AdmobHelper::rateUs, "rateUs"},
    {AdmobHelper::moreGames, "moreGames"},
    {AdmobHelper::shareTwitter, "shareTwitter"},
    {AdmobHelper::ShareFb, "shareFb"},
    {AdmobHelper::exitDialog, "extiDialog"},
};

// The game, with the JVM's host in place of the recording one.
struct JvmGame {
    GameDriver game;
    eng::JniHostMethods host{g_vm};
    JvmGame() { game.context().host = &host; }
};

// Everything the JVM writes to stdout and stderr while `fn` runs.
template <class F>
std::string jvm_output_of(F fn) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::string path = std::string(MF_BINARY_DIR) + "/jni_game_output_" + std::to_string(getpid()) + ".txt";
    FILE* sink = std::fopen(path.c_str(), "w");
    int saved_out = dup(1), saved_err = dup(2);
    dup2(fileno(sink), 1);
    dup2(fileno(sink), 2);
    fn();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);
    std::fclose(sink);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

}  // namespace

#ifndef MF_HOST_LACKS_VIDEO

TEST(AdmobJvm, EachOperationCallsItsOwnHostMethodOnce) {
    JvmGame g;
    for (const OpRow& row : op_rows) {
        int before[10];
        for (int i = 0; i < 10; i++) before[i] = java_count(op_rows[i].method);
        row.op();
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(java_count(op_rows[i].method) - before[i], &op_rows[i] == &row ? 1 : 0)
                << "after " << row.method << ", " << op_rows[i].method;
    }
}

TEST(AdmobJvm, TheMainMenusVideoButtonReachesTheHost) {
    JvmGame g;
    int before = java_count("displayVideoAds");
    g.game.tap(100, 200);
    EXPECT_EQ(java_count("displayVideoAds"), before + 1);
}

TEST(AdmobJvm, AHundredThousandOperationsLeaveNoWarningAndNoReference) {
    JvmGame g;
    int before = java_count("shareApp");
    int roots_before = jni_local_roots();
    ASSERT_GE(roots_before, 0);
    std::string out = jvm_output_of([] {
        for (int i = 0; i < 10000; i++)
            for (const OpRow& row : op_rows) row.op();
    });
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(java_count("shareApp"), before + 10000);
    EXPECT_EQ(jni_local_roots(), roots_before);
}

#else

TEST(AdmobJvmWithoutVideo, ShowVideoIsOnlyItsLogLineAndTheGameGoesOn) {
    JvmGame g;
    int roots_before = jni_local_roots();
    std::string out = jvm_output_of([&] {
        g.game.tap(100, 200);  // the main menu's video button
        for (int i = 0; i < 1000; i++) AdmobHelper::showVideo();
    });
    EXPECT_EQ(jni_local_roots(), roots_before);  // the failed lookups released their class
    EXPECT_EQ(g.game.log_count("showVideo"), 1001);
    EXPECT_EQ(g.game.audio().effectCount("click.mp3"), 1);
    EXPECT_FALSE(g.game.input_enabled());
    g.game.wait(0.8f);
    EXPECT_TRUE(g.game.input_enabled());
    EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
    // The other methods still work.
    AdmobHelper::shareApp();
    EXPECT_EQ(java_count("shareApp"), 1);
    EXPECT_EQ(java_count("displayVideoAds"), 0);
}

#endif
