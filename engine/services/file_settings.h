// The settings store kept in one small text file, replaced atomically on every flush.
#pragma once
#include <map>
#include <string>

#include "engine/services/settings.h"

namespace eng {

class FileSettingsStore : public SettingsStore {
public:
    // Reads `path` at once (the platform puts it in the data folder). A missing file is an
    // empty store. A torn, foreign or oversized file is renamed aside to
    // "<path>.corrupt-<n>" (the first free n from 1), read as empty, and logged once.
    explicit FileSettingsStore(std::string path);

    int getInt(const std::string& key) const override;  // 0 when missing
    void setInt(const std::string& key, int value) override;
    // Writes every value through "<path>.tmp": write, fsync, rename over `path`, fsync the
    // folder. False, with one log line, when any step fails; the values stay in memory for
    // the next flush. Up to the rename the previous file stays as it was; when only the
    // folder sync fails, the new file is in place but may not survive a power cut.
    bool flush() override;

    const std::string& path() const { return path_; }
    // Where a corrupt file found at construction was put ("" when there was none).
    const std::string& setAsidePath() const { return setAside_; }
    const std::map<std::string, int>& values() const { return values_; }

    // Files larger than this are not settings files of ours.
    static constexpr size_t kMaxFileBytes = 1 << 20;

private:
    void load();

    std::string path_;
    std::string setAside_;
    std::map<std::string, int> values_;
};

}  // namespace eng
