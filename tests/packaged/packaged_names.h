// The particle descriptions the game names, shared by the packaged-file checks.
#pragma once

namespace packaged {

// Bursts end on their own; the spa tools' emitters travel with the tool and never end.
struct Description {
    const char* name;
    bool endless;
};
inline const Description kDescriptions[] = {
    {"Complete_Star_Blue_Particle.plist", false}, {"ExplodingRing.plist", false},
    {"ToolCompleteParticle.plist", false}, {"attrection_star.plist", false}, {"dress.plist", false},
    {"eyebrow.plist", false}, {"like.plist", false}, {"multicolor_shine_star copy.plist", true},
    {"shower_particle.plist", true}, {"steam.plist", true},
};

}  // namespace packaged
