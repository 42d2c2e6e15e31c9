// Particle descriptions: the XML property-list particle format.
#pragma once
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"
#include "engine/render/blend.h"

namespace eng {

class RenderDevice;

struct ParticleDescription {
    enum Mode { Gravity = 0, Radius = 1 } mode = Gravity;
    int maxParticles = 100;
    float duration = -1;  // seconds; -1 emits for ever
    float emissionRate = 0;  // particles a second; 0 = maxParticles / life
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;  // degrees, counter-clockwise from +X
    float startSize = 16, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;  // -1: same as start
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    ColorF startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePositionVariance;
    // gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0, tangentialAccel = 0, tangentialAccelVariance = 0;
    // radius mode
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // texture
    std::string textureFileName;
    std::string textureImageData;  // gzip+base64 as in the file, may be empty
    int blendSource = 770, blendDestination = 771;  // GL blend factors
    BlendMode blend() const;
};

// Parses the file's text. nullopt with a reason in `error` when it is not a usable description.
std::optional<ParticleDescription> parseParticleDescription(const std::string& text, std::string* error = nullptr);
// Decodes base64, then gunzips (or inflates); nullopt on malformed data.
std::optional<std::string> decodeEmbeddedData(const std::string& base64);
// The embedded texture's picture: decodeEmbeddedData, then `device`'s picture decoder. False
// (`out` left empty) when either fails.
bool decodeEmbeddedPicture(const std::string& base64, RenderDevice& device, Image& out);

}  // namespace eng
