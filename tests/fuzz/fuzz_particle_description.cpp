// Fuzzes the particle description loader and the embedded-picture decoder with any bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/particles/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto d = eng::parseParticleDescription(text, &error);
    if (!d) {
        if (error.empty()) std::abort();  // a refusal always says why
    } else {
        // Whatever the file said, the numbers the emitter works with are sane.
        if (d->maxParticles < 0 || d->maxParticles > 5000) std::abort();
        if (!std::isfinite(d->emissionRate) || d->emissionRate < 0) std::abort();
        if (!std::isfinite(d->life) || d->life < 0) std::abort();
        if (!(d->duration == -1 || (d->duration >= 0 && std::isfinite(d->duration)))) std::abort();
        (void)d->blend();
        if (!d->textureImageData.empty()) (void)eng::decodeEmbeddedData(d->textureImageData);
    }
    // The raw bytes as embedded data too: base64 and inflate see hostile input directly.
    (void)eng::decodeEmbeddedData(text);
    return 0;
}
