// Particle descriptions read once by file name.
#include "engine/particles/library.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

const ParticleDescription* ParticleLibrary::get(const std::string& file, const FileLookup& files) {
    return read(file, files, false);
}

const ParticleDescription* ParticleLibrary::readAhead(const std::string& file, const FileLookup& files) {
    return read(file, files, true);
}

const ParticleDescription* ParticleLibrary::read(const std::string& file, const FileLookup& files, bool ahead) {
    auto it = byName_.find(file);
    if (it == byName_.end()) {
        std::optional<ParticleDescription> d;
        std::optional<std::string> text = files.read(file);
        std::string why, line;
        if (!text) line = "Particle file \"" + file + "\" is missing";
        else if (!(d = parseParticleDescription(*text, &why)))
            line = "Particle file \"" + file + "\" is malformed (" + why + ")";
        if (!d) {
            reported_.insert(file);
            if (ahead) untold_[file] = line;
            else problem("%s", line.c_str());
        }
        it = byName_.emplace(file, std::move(d)).first;
    } else if (!ahead && !it->second) {
        if (auto u = untold_.find(file); u != untold_.end()) {  // read ahead, first used now
            problem("%s", u->second.c_str());
            untold_.erase(u);
        }
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace eng
