// The real audio service on SDL2_mixer: one music track and cached sound effects.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class FileLookup;

class MixerAudio : public Audio {
public:
    // Now: the constructor opens the device. InTheBackground: a thread of its own does, so
    // that a window's first frame need not wait for it (opening, or failing to, can take a
    // tenth of a second). Music asked for meanwhile starts from its beginning once the device
    // is open, with the volumes and pause asked for; effects asked for meanwhile are not
    // played (they return 0).
    enum class Opening { Now, InTheBackground };
    // Opens the audio device (MP3 decoding included). Files are looked up through `files`, or
    // through the installed context's packaged files when it is null. When no device opens the
    // service goes on silent with one log line, and every call is then a no-op.
    explicit MixerAudio(FileLookup* files = nullptr, Opening opening = Opening::Now);
    // The same, but nullptr (after the one log line) when no device opens, for callers that
    // would rather fall back to another service than play silently.
    static std::unique_ptr<MixerAudio> create(FileLookup* files = nullptr);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // False while the device is still opening in the background.
    bool isOpen() const;
    bool isOpening() const;

    // A missing or undecodable file: one log line naming it (the first time), and silence.
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVolume_; }
    void resumeMusic() override;
    void pauseMusic() override;
    // Returns an id for stopEffect, or 0 when the file is missing or undecodable (one log line
    // the first time; the file is not looked for again). Decoded effects are kept for the next play.
    int playEffect(const std::string& file, bool loop = false) override;
    // Stops that effect if it is still the one playing on its channel.
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectVolume(float v) override;
    float effectVolume() const override { return effectVolume_; }
    // Decodes the effects on a thread of its own, so that the tap that first plays one does not
    // wait for its decoding; a play of an effect the thread is decoding at that moment waits
    // for it rather than decoding it twice. The caller only queues the names: the thread,
    // started as the device opens, looks each one up (in the folders as they are now) and
    // decodes it. A build without threads decodes each effect at its first play, as before.
    void preloadEffects(const std::vector<std::string>& files) override;
    // Blocks until every effect asked for so far has been decoded ahead or found unusable.
    void finishPreloads();
    // Called on the decoding thread as it starts on each effect decoded ahead, before the
    // file is read (a test holds a decode there). Set before the first preloadEffects.
    void onDecodeAhead(std::function<void(const std::string& file)> starting) { decodeAhead_ = std::move(starting); }

    // Inspection for tests and the stats overlay.
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    bool isEffectPlaying(int id) const;
    int playingEffectCount() const;
    size_t cachedEffectCount() const;
    // Effects the play that first asked for them decoded, or tried to (not decoded ahead).
    int decodedOnPlay() const;
    // The mixer's music volume (0..128), -1 when silent.
    int musicMixerVolume() const;
    // The mixer's current volume of the channel that effect `id` played on (0..128), -1 if none.
    int channelVolume(int id) const;

private:
    struct Opener;
    struct Preloader;
    // Starts the thread that decodes effects ahead, once (`m_` held), as the device opens (on
    // the opening thread when it opens in the background), so that no frame starts it.
    void startPreloader();
    void preloadLoop();
    void openDevice();
    // True (with the lock held) once the device is no longer opening; logs what the opening
    // thread had to say. Every public call starts with it.
    bool settled(std::unique_lock<std::recursive_mutex>& lock) const;
    void startMusic(const std::string& file, bool loop);
    // A log line (a real problem unless `isProblem` is false, see problem()), kept for the
    // main thread when it comes from the opening thread.
    void note(const std::string& line, bool isProblem = true);
    // The packaged files effects and music are looked up in (files_, else the context's).
    FileLookup* lookup() const;
    std::string resolve(const std::string& file) const;
    // The decoded effect, decoded now when it is not yet (`lock` holds m_).
    Mix_Chunk* chunkFor(const std::string& file, std::unique_lock<std::recursive_mutex>& lock);
    int mixerVolume(float v) const;

    mutable std::recursive_mutex m_;
    mutable std::unique_ptr<Opener> opener_;  // only while opening in the background, until settled
    std::unique_ptr<Preloader> preloader_;     // its thread runs once the device is open
    std::function<void(const std::string&)> decodeAhead_;
    int decodedOnPlay_ = 0;
    FileLookup* files_;
    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    _Mix_Music* music_ = nullptr;
    float musicVolume_ = 1, effectVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> failed_;  // files already found missing or undecodable (and logged)
    std::map<std::string, std::string> undecodable_;  // decoded ahead in vain, and why; not logged yet
    std::vector<int> channelIds_;  // the id of the effect last started on each channel
    int nextId_ = 1;
};

}  // namespace eng
