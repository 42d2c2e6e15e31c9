// The celebration's outcomes and the steps both screens share.
#include "game/character/celebration.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/emitter.h"
#include "game/screen/screen.h"

// Rewards an item choice with one random row, so that log line, cheer and burst always belong
// together. run_celebration locks input first, then logs, plays and adds the burst, using the lock
// time and z-order of the calling screen's row.
const CelebrationOutcome celebration_outcomes[3] = {
    {"case1", "pretty.mp3", "like.plist"},
    {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
};

const CelebrationMember dressup_celebration = {1.0f, 25};
const CelebrationMember makeup_celebration = {0.7f, 5};

eng::ParticleEmitter* run_celebration(GameScreen& screen, const CelebrationMember& member, eng::Vec2 place) {
    screen.lock_input(member.input_lock);
    // The divisor is the table's length: a draw of 7 gives row 1, "ohwow.mp3". A new row needs
    // both numbers changed.
    const CelebrationOutcome& outcome = celebration_outcomes[eng::context().random->next32() % 3];
    eng::log("%s", outcome.log_line);
    play_effect(outcome.sound);
    eng::ParticleEmitter* burst = eng::ParticleEmitter::create(outcome.particle_file);
    if (burst) {
        burst->setPosition(place);
        burst->setScale(screen.scale_x, screen.scale_y);
        screen.addChild(burst, member.z);
    }
    return burst;
}
