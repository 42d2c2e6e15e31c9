// SDL2_mixer audio: looping music with volume and pause, cached effects on mixer channels,
// one effect volume for every channel, a silent mode when no device opens, and the device
// opened on a thread of its own when asked.
#include "engine/backends/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// The packaged file's path through `files` (an absolute name as it is), "" when it is missing.
std::string pathOf(const FileLookup* files, const std::string& file) {
    if (files) {
        if (auto path = files->find(file)) return *path;
    }
    if (!file.empty() && file[0] == '/') return file;
    return "";
}

// SDL_mixer notes every decoder it opens in lists of its own, without a lock, and opens some
// only when a file first needs them (bytes of no known kind open the module players): its
// loads go one at a time, whichever thread asks.
std::mutex& loading() {
    static std::mutex m;
    return m;
}

Mix_Chunk* loadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(loading());
    return Mix_LoadWAV(path.c_str());
}

Mix_Music* loadMusic(const std::string& path) {
    std::lock_guard<std::mutex> lock(loading());
    return Mix_LoadMUS(path.c_str());
}
}  // namespace

struct MixerAudio::Opener {
    std::thread thread;
    bool done = false;               // the device is open, or will not open
    std::vector<std::pair<std::string, bool>> lines;  // what the opening thread logs (a problem?)
    bool music = false;              // music asked for meanwhile
    std::string musicFile;
    bool musicLoop = true;
    bool paused = false;
};

struct MixerAudio::Preloader {
    // An effect to decode ahead, with the folders to look it up in as they were when it was
    // asked for: the thread's own copy, which the runtime's lookup may not outlive.
    struct Ahead {
        std::string file;
        std::shared_ptr<const FileLookup> files;
    };
    std::thread thread;                 // started at launch, once the device is open
    std::condition_variable_any wake;   // with m_: work queued, the device settled, a decode done
    std::deque<Ahead> queue;
    std::string decoding;               // the file being looked up and decoded now ("" none)
    bool stop = false;
};

MixerAudio::MixerAudio(FileLookup* files, Opening opening)
    : preloader_(std::make_unique<Preloader>()), files_(files) {
    if (opening == Opening::Now) {
        openDevice();
        if (open_) startPreloader();
        return;
    }
    opener_ = std::make_unique<Opener>();
    opener_->thread = std::thread([this] {
        // The main thread leaves the device's members alone until `done`.
        openDevice();
        {
            std::lock_guard<std::recursive_mutex> lock(m_);
            if (open_) {
                Mix_Volume(-1, mixerVolume(effectVolume_));
                Mix_VolumeMusic(mixerVolume(musicVolume_));
                if (opener_->music) startMusic(opener_->musicFile, opener_->musicLoop);
                if (opener_->music && opener_->paused && music_) Mix_PauseMusic();
                startPreloader();  // here rather than on the frame that first asks for effects
            }
            opener_->done = true;
            preloader_->wake.notify_all();
        }
        SDL_TLSCleanup();  // SDL's storage for this thread (its error text), which SDL did not start
    });
}

void MixerAudio::note(const std::string& line, bool isProblem) {
    // Only the opening thread calls this before `done`; the main thread, only after.
    if (opener_ && !opener_->done) opener_->lines.push_back({line, isProblem});
    else if (isProblem) problem("%s", line.c_str());
    else log("%s", line.c_str());
}

void MixerAudio::openDevice() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            note(std::string("Audio: no audio device (") + SDL_GetError() + "); the game goes on silent");
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    int formats = Mix_Init(MIX_INIT_MP3);
    if (!(formats & MIX_INIT_MP3)) note(std::string("Audio: MP3 decoding is not available (") + Mix_GetError() + ")");
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        note(std::string("Audio: no audio device (") + Mix_GetError() + "); the game goes on silent");
        Mix_Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kFirstChannels);
    channelIds_.assign(kFirstChannels, 0);
    if (!opener_) {
        Mix_Volume(-1, mixerVolume(effectVolume_));
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

bool MixerAudio::settled(std::unique_lock<std::recursive_mutex>&) const {
    if (!opener_) return true;
    if (!opener_->done) return false;
    if (opener_->thread.joinable()) opener_->thread.join();  // its work is done
    std::vector<std::pair<std::string, bool>> lines;
    lines.swap(opener_->lines);
    opener_.reset();
    for (const auto& [line, isProblem] : lines) {
        if (isProblem) problem("%s", line.c_str());
        else log("%s", line.c_str());
    }
    return true;
}

bool MixerAudio::isOpen() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return settled(lock) && open_;
}

bool MixerAudio::isOpening() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return !settled(lock);
}

std::unique_ptr<MixerAudio> MixerAudio::create(FileLookup* files) {
    auto audio = std::make_unique<MixerAudio>(files);
    if (!audio->isOpen()) return nullptr;
    return audio;
}

MixerAudio::~MixerAudio() {
    if (opener_ && opener_->thread.joinable()) opener_->thread.join();  // not holding the lock it ends with
    if (preloader_->thread.joinable()) {
        {
            std::lock_guard<std::recursive_mutex> lock(m_);
            preloader_->stop = true;
            preloader_->wake.notify_all();
        }
        preloader_->thread.join();
    }
    std::unique_lock<std::recursive_mutex> lock(m_);
    settled(lock);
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

FileLookup* MixerAudio::lookup() const { return files_ ? files_ : (hasContext() ? context().files : nullptr); }

std::string MixerAudio::resolve(const std::string& file) const { return pathOf(lookup(), file); }

void MixerAudio::playMusic(const std::string& file, bool loop) {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock)) {
        opener_->music = true;
        opener_->musicFile = file;
        opener_->musicLoop = loop;
        opener_->paused = false;
        return;
    }
    startMusic(file, loop);
}

void MixerAudio::startMusic(const std::string& file, bool loop) {
    if (!open_ || failed_.count(file)) return;
    std::string path = resolve(file);
    if (path.empty()) {
        note("Audio: music file \"" + file + "\" is missing");
        failed_.insert(file);
        return;
    }
    Mix_Music* m = loadMusic(path);
    if (!m) {
        note("Audio: music file \"" + file + "\" cannot be decoded (" + Mix_GetError() + ")");
        failed_.insert(file);
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        note("Audio: music \"" + file + "\" does not play (" + Mix_GetError() + ")", false);
}

void MixerAudio::setMusicVolume(float v) {
    std::unique_lock<std::recursive_mutex> lock(m_);
    musicVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : musicVolume_;
    if (settled(lock) && open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void MixerAudio::resumeMusic() {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock)) opener_->paused = false;
    else if (open_ && music_ && Mix_PausedMusic()) Mix_ResumeMusic();
}

void MixerAudio::pauseMusic() {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock)) opener_->paused = true;
    else if (open_ && music_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

void MixerAudio::preloadEffects(const std::vector<std::string>& files) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)files;  // no thread to decode on: each decodes at its first play
#else
    {
        std::unique_lock<std::recursive_mutex> lock(m_);
        if (settled(lock) && !open_) return;
        // Only the names here: the thread looks each up, in a copy of the folders (a handful
        // of names) taken now.
        std::shared_ptr<const FileLookup> folders;
        if (const FileLookup* f = lookup()) folders = std::make_shared<const FileLookup>(*f);
        for (const std::string& file : files) {
            if (chunks_.count(file) || failed_.count(file) || undecodable_.count(file)) continue;
            preloader_->queue.push_back({file, folders});
        }
    }
    // Woken once the lock is free, the thread takes up the first effect without waiting for it.
    preloader_->wake.notify_all();
#endif
}

void MixerAudio::startPreloader() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    if (!preloader_->thread.joinable()) preloader_->thread = std::thread([this] { preloadLoop(); });
#endif
}

void MixerAudio::preloadLoop() {
    Preloader& p = *preloader_;
    std::unique_lock<std::recursive_mutex> lock(m_);
    for (;;) {
        p.wake.wait(lock, [&] { return p.stop || (!p.queue.empty() && (!opener_ || opener_->done)); });
        if (p.stop) break;
        Preloader::Ahead ahead = std::move(p.queue.front());
        p.queue.pop_front();
        const std::string& file = ahead.file;
        if (!open_ || chunks_.count(file) || failed_.count(file) || undecodable_.count(file)) {
            p.wake.notify_all();
            continue;
        }
        p.decoding = file;
        lock.unlock();
        // A missing effect is left to its first play, which looks for it and names it.
        const std::string path = pathOf(ahead.files.get(), file);
        Mix_Chunk* c = nullptr;
        if (!path.empty()) {
            if (decodeAhead_) decodeAhead_(file);
            c = loadEffect(path);
        }
        lock.lock();
        p.decoding.clear();
        // An effect that does not decode is named by its first play, which does not try again.
        if (!path.empty() && !c) undecodable_.emplace(file, Mix_GetError());
        else if (c && !chunks_.emplace(file, c).second) Mix_FreeChunk(c);
        p.wake.notify_all();
    }
    lock.unlock();
    SDL_TLSCleanup();  // SDL's storage for this thread (its error text), which SDL did not start
}

void MixerAudio::finishPreloads() {
    std::unique_lock<std::recursive_mutex> lock(m_);
    Preloader& p = *preloader_;
    p.wake.wait(lock, [&] {
        if (p.stop) return true;
        if (!settled(lock)) return false;  // still opening: the decodes come after it
        if (!p.thread.joinable()) return true;  // no device, or nothing asked for: nothing decodes ahead
        return p.decoding.empty() && (p.queue.empty() || !open_);
    });
}

size_t MixerAudio::cachedEffectCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    return chunks_.size();
}

int MixerAudio::decodedOnPlay() const {
    std::lock_guard<std::recursive_mutex> lock(m_);
    return decodedOnPlay_;
}

Mix_Chunk* MixerAudio::chunkFor(const std::string& file, std::unique_lock<std::recursive_mutex>& lock) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    if (failed_.count(file)) return nullptr;  // named in the log already
    if (preloader_->decoding == file) {
        // Being decoded ahead right now: wait for it rather than decode it twice.
        preloader_->wake.wait(lock, [&] { return preloader_->decoding != file; });
        it = chunks_.find(file);
        if (it != chunks_.end()) return it->second;
    }
    if (auto ahead = undecodable_.find(file); ahead != undecodable_.end()) {
        problem("Audio: sound file \"%s\" cannot be decoded (%s)", file.c_str(), ahead->second.c_str());
        failed_.insert(file);
        undecodable_.erase(ahead);
        return nullptr;
    }
    std::string path = resolve(file);
    if (path.empty()) {
        problem("Audio: sound file \"%s\" is missing", file.c_str());
        failed_.insert(file);
        return nullptr;
    }
    ++decodedOnPlay_;
    Mix_Chunk* c = loadEffect(path);
    if (!c) {
        problem("Audio: sound file \"%s\" cannot be decoded (%s)", file.c_str(), Mix_GetError());
        failed_.insert(file);
        return nullptr;
    }
    chunks_[file] = c;
    return c;
}

int MixerAudio::playEffect(const std::string& file, bool loop) {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock) || !open_) return 0;
    Mix_Chunk* c = chunkFor(file, lock);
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
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock) || !open_ || id <= 0) return;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) {
            Mix_HaltChannel(int(ch));
            channelIds_[ch] = 0;
        }
}

void MixerAudio::stopAllEffects() {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock) || !open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudio::setEffectVolume(float v) {
    std::unique_lock<std::recursive_mutex> lock(m_);
    effectVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : effectVolume_;
    if (settled(lock) && open_) Mix_Volume(-1, mixerVolume(effectVolume_));
}

bool MixerAudio::isMusicPlaying() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return settled(lock) && open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool MixerAudio::isMusicPaused() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return settled(lock) && open_ && Mix_PausedMusic();
}

bool MixerAudio::isEffectPlaying(int id) const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock) || !open_ || id <= 0) return false;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return Mix_Playing(int(ch)) != 0;
    return false;
}

int MixerAudio::playingEffectCount() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return settled(lock) && open_ ? Mix_Playing(-1) : 0;
}

int MixerAudio::musicMixerVolume() const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    return settled(lock) && open_ ? Mix_VolumeMusic(-1) : -1;
}

int MixerAudio::channelVolume(int id) const {
    std::unique_lock<std::recursive_mutex> lock(m_);
    if (!settled(lock) || !open_) return -1;
    for (size_t ch = 0; ch < channelIds_.size(); ++ch)
        if (channelIds_[ch] == id) return Mix_Volume(int(ch), -1);
    return -1;
}

}  // namespace eng
