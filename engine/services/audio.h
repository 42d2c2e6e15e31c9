// The audio service: one looping music track and sound effects.
#pragma once
#include <string>
#include <vector>

namespace eng {

class Audio {
public:
    virtual ~Audio() = default;
    // Starts `file` (replacing any music). A missing or undecodable file: one log line, silence.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void setMusicVolume(float v) = 0;  // 0..1
    virtual float musicVolume() const = 0;
    // Resumes paused music; does nothing when none is playing.
    virtual void resumeMusic() = 0;
    virtual void pauseMusic() = 0;
    // Plays an effect; returns an id (0 when it could not play).
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectVolume(float v) = 0;  // 0..1, applies to playing and later effects
    virtual float effectVolume() const = 0;
    // Decodes the named effects ahead, off the frame loop where the service can, so that their
    // first play costs no more than a later one. Files already decoded are skipped; a missing
    // or undecodable file is named when it is played. Nothing is heard.
    virtual void preloadEffects(const std::vector<std::string>& files) { (void)files; }
};

}  // namespace eng
