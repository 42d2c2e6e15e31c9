// Host method calls through JNI: find the class, look up the static method, call it, and
// leave neither a pending exception nor a local reference behind.
#include "engine/services/jni_host.h"

#include <jni.h>

#include <cassert>

#include "engine/core/log.h"

namespace eng {

namespace {

// Detaches a thread that we attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread tAttached;

JNIEnv* envOfThisThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    JNIEnv** out = &env;  // the platform's header types this argument exactly
#else
    void** out = reinterpret_cast<void**>(&env);
#endif
    if (vm->AttachCurrentThread(out, nullptr) != JNI_OK) return nullptr;
    tAttached.vm = vm;
    return env;
}

// Clears a pending exception; true when there was one.
bool clearPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniHostMethods::JniHostMethods(void* javaVm) : vm_(javaVm) { assert(javaVm && "a JavaVM is required"); }

std::unique_ptr<JniHostMethods> JniHostMethods::fromEnv(void* env) {
    JavaVM* vm = nullptr;
    if (!env || static_cast<JNIEnv*>(env)->GetJavaVM(&vm) != JNI_OK || !vm) {
        log("host: no Java VM behind the start-up environment; host methods are unavailable");
        return nullptr;
    }
    return std::make_unique<JniHostMethods>(vm);
}

bool JniHostMethods::callStatic(const std::string& classPath, const std::string& name, const std::string& signature) {
    // Any other signature would need arguments or a result that we do not pass or read.
    if (signature != "()V") {
        log("host: %s.%s refused: only \"()V\" methods can be called, not \"%s\"", classPath.c_str(), name.c_str(),
            signature.c_str());
        return false;
    }
    JNIEnv* env = envOfThisThread(static_cast<JavaVM*>(vm_));
    if (!env) {
        log("host: %s.%s not called: this thread cannot reach the Java VM", classPath.c_str(), name.c_str());
        return false;
    }
    jclass cls = env->FindClass(classPath.c_str());
    if (clearPending(env) || !cls) {
        if (cls) env->DeleteLocalRef(cls);
        log("host: class %s not found", classPath.c_str());
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (clearPending(env) || !method) {
        env->DeleteLocalRef(cls);
        log("host: %s has no static method %s%s", classPath.c_str(), name.c_str(), signature.c_str());
        return false;
    }
    env->CallStaticVoidMethod(cls, method);
    bool threw = clearPending(env);
    env->DeleteLocalRef(cls);
    if (threw) {
        log("host: %s.%s threw an exception (cleared)", classPath.c_str(), name.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
