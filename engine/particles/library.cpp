// Particle descriptions read once by file name.
#include "engine/particles/library.h"

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

const ParticleDescription* ParticleLibrary::get(const std::string& file, const FileLookup& files) {
    auto it = byName_.find(file);
    if (it == byName_.end()) {
        std::optional<ParticleDescription> d;
        std::optional<std::string> text = files.read(file);
        std::string why;
        if (!text) problem("Particle file \"%s\" is missing", file.c_str());
        else if (!(d = parseParticleDescription(*text, &why)))
            problem("Particle file \"%s\" is malformed (%s)", file.c_str(), why.c_str());
        if (!d) reported_.insert(file);
        it = byName_.emplace(file, std::move(d)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace eng
