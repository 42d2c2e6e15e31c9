// SDL2_mixer audio: looping music with volume and pause, cached effects on mixer channels,
// one effect volume for every channel, and a silent mode when no device opens.
#include "engine/backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
}  // namespace

MixerAudio::MixerAudio(FileLookup* files) : files_(files) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem("Audio: no audio device (%s); the game goes on silent", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    int formats = Mix_Init(MIX_INIT_MP3);
    if (!(formats & MIX_INIT_MP3)) problem("Audio: MP3 decoding is not available (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        problem("Audio: no audio device (%s); the game goes on silent", Mix_GetError());
        Mix_Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
    channelIds_.assign(kFirstChannels, 0);
    Mix_Volume(-1, mixerVolume(effectVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

std::unique_ptr<MixerAudio> MixerAudio::create(FileLookup* files) {
    auto audio = std::make_unique<MixerAudio>(files);
    if (!audio->isOpen()) return nullptr;
    return audio;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::mixerVolume(float v) const {
    if (!(v > 0)) return 0;
    if (v >= 1) return MIX_MAX_VOLUME;
    return int(std::lround(v * MIX_MAX_VOLUME));
}

std::string MixerAudio::resolve(const std::string& file) const {
    FileLookup* files = files_ ? files_ : (hasContext() ? context().files : nullptr);
    if (files) {
        if (auto path = files->find(file)) return *path;
    }
    if (!file.empty() && file[0] == '/') return file;
    return "";
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    if (!open_ || failed_.count(file)) return;
    std::string path = resolve(file);
    if (path.empty()) {
        problem("Audio: music file \"%s\" is missing", file.c_str());
        failed_.insert(file);
        return;
    }
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        problem("Audio: music file \"%s\" cannot be decoded (%s)", file.c_str(), Mix_GetError());
        failed_.insert(file);
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) log("Audio: music \"%s\" does not play (%s)", file.c_str(), Mix_GetError());
}

void MixerAudio::setMusicVolume(float v) {
    musicVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : musicVolume_;
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void MixerAudio::resumeMusic() {
    if (open_ && music_ && Mix_PausedMusic()) Mix_ResumeMusic();
}

void MixerAudio::pauseMusic() {
    if (open_ && music_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    if (failed_.count(file)) return nullptr;  // named in the log already
    std::string path = resolve(file);
    if (path.empty()) {
        problem("Audio: sound file \"%s\" is missing", file.c_str());
        failed_.insert(file);
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        problem("Audio: sound file \"%s\" cannot be decoded (%s)", file.c_str(), Mix_GetError());
        failed_.insert(file);
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

int MixerAudio::playEffect(const std::string& file, bool loop) {
    if (!open_) return 0;
    Mix_Chunk* c = chunkFor(file);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 && int(channelIds_.size()) < kMostChannels) {
        // Every channel is busy: add more rather than drop the effect.
        int more = std::min(kMostChannels, int(channelIds_.size()) * 2);
        Mix_AllocateChannels(more);
        channelIds_.resize(size_t(more), 0);
        Mix_Volume(-1, mixerVolume(effectVolume_));
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= int(channelIds_.size())) {
        log("Audio: sound \"%s\" does not play (%s)", file.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectVolume_));
    int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    channelIds_[size_t(channel)] = id;
    return id;
}

void MixerAudio::stopEffect(int id) {
    if (!open_ || id <= 0) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) {
            Mix_HaltChannel(int(ch));
            channelIds_[ch] = 0;
        }
}

void MixerAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudio::setEffectVolume(float v) {
    effectVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : effectVolume_;
    if (open_) Mix_Volume(-1, mixerVolume(effectVolume_));
}

bool MixerAudio::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

bool MixerAudio::isMusicPaused() const { return open_ && Mix_PausedMusic(); }

bool MixerAudio::isEffectPlaying(int id) const {
    if (!open_ || id <= 0) return false;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return Mix_Playing(int(ch)) != 0;
    return false;
}

int MixerAudio::playingEffectCount() const { return open_ ? Mix_Playing(-1) : 0; }

int MixerAudio::musicMixerVolume() const { return open_ ? Mix_VolumeMusic(-1) : -1; }

int MixerAudio::channelVolume(int id) const {
    if (!open_) return -1;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return Mix_Volume(int(ch), -1);
    return -1;
}

}  // namespace eng
