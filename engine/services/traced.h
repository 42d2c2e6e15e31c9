// Services that report to the trace: each passes every call on to the service it wraps and
// reports the call (engine/core/trace.h). The runtime puts them in the context in front of
// whatever services the platform chose, so that every platform traces alike.
//
//   music play "FILE" [loop] | music pause | music resume | music volume V
//   effect play "FILE" [loop] | effect stop "FILE" | effect stop all | effect volume V
//   settings read "KEY" = V | settings write "KEY" = V | settings flush [failed]
//   host METHOD [missing]
#pragma once
#include <map>
#include <string>

#include "engine/services/audio.h"
#include "engine/services/host.h"
#include "engine/services/settings.h"

namespace eng {

class TracedAudio : public Audio {
public:
    // `inner` is not owned and must be set before the first call.
    void wrap(Audio* inner) { inner_ = inner; }
    Audio* inner() const { return inner_; }

    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return inner_->musicVolume(); }
    void resumeMusic() override;
    void pauseMusic() override;
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectVolume(float v) override;
    float effectVolume() const override { return inner_->effectVolume(); }
    // Not an event anyone hears: handed on untraced.
    void preloadEffects(const std::vector<std::string>& files) override { inner_->preloadEffects(files); }

private:
    Audio* inner_ = nullptr;
    std::map<int, std::string> playing_;  // effect id -> file, so that a stop names its sound
};

class TracedSettings : public SettingsStore {
public:
    void wrap(SettingsStore* inner) { inner_ = inner; }
    SettingsStore* inner() const { return inner_; }

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;

private:
    SettingsStore* inner_ = nullptr;
};

class TracedHost : public HostMethods {
public:
    void wrap(HostMethods* inner) { inner_ = inner; }
    HostMethods* inner() const { return inner_; }

    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override;

private:
    HostMethods* inner_ = nullptr;
};

}  // namespace eng
