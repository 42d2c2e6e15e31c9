// The reward after every item choice (dress-up and makeup): a random cheer and its burst,
// with input locked for a moment. Both screens' finel_particle run these steps with their
// own row of values.
#pragma once
#include "engine/core/geometry.h"

class GameScreen;
namespace eng { class ParticleEmitter; }

struct CelebrationOutcome {
    const char* log_line;
    const char* sound;
    const char* particle_file;
};
// Indexed by a fresh 32-bit draw modulo 3.
extern const CelebrationOutcome celebration_outcomes[3];

struct CelebrationMember {
    float input_lock;  // seconds before set_touch_enable
    int z;             // z-order of the burst on the screen
};
extern const CelebrationMember dressup_celebration;
extern const CelebrationMember makeup_celebration;

// Locks input, draws the outcome, logs it, plays its cheer and adds its burst at `place`
// (screen points) scaled by the screen's layout factors. Returns the burst, or nullptr when
// its description could not be made (the cheer still plays and the lock still ends).
eng::ParticleEmitter* run_celebration(GameScreen& screen, const CelebrationMember& member, eng::Vec2 place);
