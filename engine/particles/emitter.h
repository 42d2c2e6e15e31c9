// A particle emitter node. An emitter whose duration has ended and whose particles are gone
// removes itself from its parent, so bursts never pile up.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/description.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

class ParticleEmitter : public Node {
public:
    // Loads a description file by name. nullptr (and one log line naming the file) when the
    // file is missing or malformed or its texture cannot be made.
    static ParticleEmitter* create(const std::string& file);
    static ParticleEmitter* createFromDescription(const ParticleDescription& d, Texture* tex, const std::string& file = "");
    bool init(const ParticleDescription& d, Texture* tex, const std::string& file);

    // Advances the simulation (the emitter steps itself each frame while running).
    void advance(float dt);
    int particleCount() const { return int(particles_.size()); }
    bool isActive() const { return active_; }
    void stopEmitting() { active_ = false; }
    void resetEmitter();
    const ParticleDescription& description() const { return desc_; }
    const std::string& file() const { return file_; }
    // Seconds emitted so far.
    float elapsed() const { return elapsed_; }

    void onEnter() override;
    void onExit() override;
    void draw(DrawList& out, const Affine& world, float opacity) override;
    const char* kind() const override { return "emitter"; }
    void describe(DumpWriter& w) const override;

private:
    using Node::init;
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
        ColorF color, deltaColor;
        float size, deltaSize, rotation, deltaRotation, timeLeft;
    };
    void spawn();
    ParticleDescription desc_;
    RefPtr<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace eng
