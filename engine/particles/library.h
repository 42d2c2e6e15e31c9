// Particle descriptions by file name, read and parsed once: bursts are made on every choice
// (and some on every finger move), and a missing or malformed file is named in the log once.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/particles/description.h"

namespace eng {

class FileLookup;

class ParticleLibrary {
public:
    // The description in packaged file `file`, or nullptr when it is missing or malformed
    // (one log line naming the file, the first time only).
    const ParticleDescription* get(const std::string& file, const FileLookup& files);
    // The same for a description read ahead: a failure is named by the first get() instead.
    const ParticleDescription* readAhead(const std::string& file, const FileLookup& files);
    // True the first time `file` is reported as unusable for another reason (its texture):
    // callers log only then.
    bool firstFailure(const std::string& file) { return reported_.insert(file).second; }
    // The packaged image that the description in `file` was found to name, kept by rememberImage:
    // nullptr until then (a burst looks its image up among the packaged files only once).
    const std::string* image(const std::string& file) const {
        auto it = images_.find(file);
        return it == images_.end() ? nullptr : &it->second;
    }
    void rememberImage(const std::string& file, const std::string& image) { images_[file] = image; }
    size_t size() const { return byName_.size(); }

private:
    std::map<std::string, std::optional<ParticleDescription>> byName_;
    std::set<std::string> reported_;
    std::map<std::string, std::string> images_;
    std::map<std::string, std::string> untold_;  // failures read ahead, with the line naming them
    const ParticleDescription* read(const std::string& file, const FileLookup& files, bool ahead);
};

}  // namespace eng
