// The persistent key-value settings store.
#pragma once
#include <string>

namespace eng {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A missing key reads as 0.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Writes the store to disk; false (and one log line) when it could not.
    virtual bool flush() = 0;
};

}  // namespace eng
