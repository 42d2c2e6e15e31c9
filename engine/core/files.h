// Finding and reading packaged files by name.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileLookup {
public:
    // Folders searched in order for a packaged file name.
    void addSearchFolder(const std::string& dir);
    const std::vector<std::string>& searchFolders() const { return folders_; }
    // Full path of a packaged file, or nullopt when no folder holds it.
    std::optional<std::string> find(const std::string& name) const;
    // The bytes of a packaged file (or of an absolute path); nullopt when missing or unreadable.
    std::optional<std::string> read(const std::string& name) const;

private:
    std::vector<std::string> folders_;
};

// Whole-file helpers for absolute paths.
std::optional<std::string> readWholeFile(const std::string& path);
// Writes through "<path>.tmp", fsync and rename, then fsyncs the folder; false (and the old
// file untouched) on any failure, with `why` (when given) naming the step and the system's
// reason: "cannot create the file (Read-only file system)".
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why = nullptr);

}  // namespace eng
