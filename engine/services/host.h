// Host methods: static methods of a named host class, looked up by name and JNI signature.
#pragma once
#include <string>

namespace eng {

class HostMethods {
public:
    virtual ~HostMethods() = default;
    // Looks up the static method `name` with `signature` on `classPath` (slash-separated),
    // calls it with no arguments and releases the class reference. False, with nothing
    // pending, when the class or method is missing or the call threw.
    virtual bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) = 0;
};

}  // namespace eng
