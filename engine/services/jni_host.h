// Host methods through JNI: static no-argument void methods of a class of the host's runtime.
#pragma once
#include <memory>
#include <string>

#include "engine/services/host.h"

namespace eng {

class JniHostMethods : public HostMethods {
public:
    // `javaVm` is the process's JavaVM* (not owned; it must outlive this object).
    explicit JniHostMethods(void* javaVm);
    // The same from the JNIEnv* the start hook receives; nullptr (and one log line) when the
    // environment does not give its VM.
    static std::unique_ptr<JniHostMethods> fromEnv(void* env);

    // Finds `classPath` (slash-separated, "org/example/Host"), looks up the static method
    // `name` with `signature`, calls it on the calling thread and deletes the class
    // reference. The calling thread is attached to the VM when it is not already (and
    // detached again when it ends). Only "()V" is accepted: the method gets no arguments
    // and returns nothing. False, with one log line and no Java exception left pending,
    // when the class or the method is missing, the signature is refused, the thread cannot
    // be attached, or the method threw (its exception is cleared). A thread attached here
    // finds classes through the system class loader only: call from the thread the host
    // runs the game on.
    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override;

private:
    void* vm_;
};

}  // namespace eng
