// Particle descriptions by file name, read and parsed once: bursts are made on every choice
// (and some on every finger move), and a missing or malformed file is named in the log once.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/description.h"

namespace eng {

class FileLookup;

class ParticleLibrary {
public:
    ParticleLibrary();
    ~ParticleLibrary();  // stops the reader, waiting for the description it is parsing
    // The description in packaged file `file`, or nullptr when it is missing or malformed
    // (one log line naming the file, the first time only).
    const ParticleDescription* get(const std::string& file, const FileLookup& files);
    // The same for a description read ahead: a failure is named by the first get() instead.
    const ParticleDescription* readAhead(const std::string& file, const FileLookup& files);
    // Starts the reader thread that readBeside hands files to (the runtime does, at launch,
    // where the platform has threads: starting a thread takes the frame that does it up to a
    // tenth of a millisecond). It reads a file's text with `read` (the packaged files'
    // FileLookup::read), on its own thread. Nothing when already started.
    using ReadFile = std::function<std::optional<std::string>(const std::string& file)>;
    void startReader(ReadFile read);
    // Reads and parses `files` on the reader, the first first, so that a later readAhead() or
    // get() of one of them only takes the finished description; one asked for before the
    // reader is done with it is waited for, or parsed by the caller while still queued. Files
    // already read or handed over are skipped. Nothing without a reader: each is then read
    // by the first call that asks for it, on the caller's thread.
    void readBeside(const std::vector<std::string>& files);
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
    // Descriptions read (or found unusable) and taken by a caller; not those still on the reader.
    size_t size() const { return byName_.size(); }

private:
    struct Reader;
    std::map<std::string, std::optional<ParticleDescription>> byName_;
    std::set<std::string> reported_;
    std::map<std::string, std::string> images_;
    std::map<std::string, std::string> untold_;  // failures read ahead, with the line naming them
    std::unique_ptr<Reader> reader_;
    const ParticleDescription* read(const std::string& file, const FileLookup& files, bool ahead);
};

}  // namespace eng
