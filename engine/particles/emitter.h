// A particle emitter node. An emitter whose duration has ended and whose particles are gone
// removes itself from its parent, so bursts never pile up.
//
// Particles live in the emitter's own space: moving, scaling or turning the emitter carries
// the particles already in flight with it. While the emitter is in the running scene it steps
// itself once a frame through the stage's per-frame update (after the timers).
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
    // Reads the description files into the context's library now and has the images they
    // name decoded ahead by the texture cache, so that the first create() of each costs no
    // more than a later one. A missing or malformed file is named once, by the first create()
    // that uses it, as if it had not been read ahead.
    static void preload(const std::vector<std::string>& files);
    bool init(const ParticleDescription& d, Texture* tex, const std::string& file);

    // Advances the simulation by dt seconds (the emitter steps itself each frame while
    // running; tests may call this directly). A finished emitter with a finite duration and no
    // particles left removes itself from its parent here; it stays alive until the frame's
    // release pool drains.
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
    // What moves a particle besides its colour, size and spin: in the gravity mode its
    // velocity and two accelerations, in the radius mode its angle (radians) and turn a
    // second, its radius and the radius's change a second. A particle has one or the other.
    struct Flight {
        float dirX, dirY, radialAccel, tangentialAccel;
    };
    struct Circling {
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    // Its fields in the order the step reads them.
    struct Particle {
        float timeLeft;
        Vec2 pos, start;
        union {
            Flight flight;
            Circling circling;
        };
        ColorF color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
    };
    void spawn();
    template <ParticleDescription::Mode mode>
    void move(float dt);
    ParticleDescription desc_;
    RefPtr<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace eng
