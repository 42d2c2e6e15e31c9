// SDL2_mixer audio on the dummy driver: looping music, effects once and looping (MP3 and
// WAV), stop-all, volumes, missing files, the silent fallback, and the device opened in the
// background with the music asked for meanwhile, effects decoded ahead of their first play, and
// loads on two threads at once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "tests/harness/gate.h"

namespace {

class Lines : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    // The lines that report a real problem, which the desktop also prints on the terminal.
    void writeProblem(const std::string& line) override {
        lines.push_back(line);
        ++problems;
    }
    int problems = 0;
    int containing(const std::string& part) const {
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Until the device opening in the background has opened or failed.
void settle(const eng::MixerAudio& audio) {
    while (audio.isOpening()) wait(0.005);
}

// The fixtures: blip.wav and blip.mp3 last 0.15 s, tune.mp3 0.3 s.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        files.addSearchFolder(std::string(MF_TEST_DATA_DIR) + "/mixer");
        ctx.log = &log;
        ctx.files = &files;
        previous = eng::installContext(&ctx);
        audio = std::make_unique<eng::MixerAudio>();
        ASSERT_TRUE(audio->isOpen()) << "the dummy audio driver should open";
    }
    void TearDown() override {
        audio.reset();
        eng::installContext(previous);
    }
    Lines log;
    eng::FileLookup files;
    eng::Context ctx;
    eng::Context* previous = nullptr;
    std::unique_ptr<eng::MixerAudio> audio;
};

TEST_F(MixerAudioTest, MusicLoopsUntilReplacedAndPausesAndResumes) {
    audio->playMusic("tune.mp3", true);
    wait(1.0);  // more than three times the tune's length
    EXPECT_TRUE(audio->isMusicPlaying());

    audio->pauseMusic();
    EXPECT_TRUE(audio->isMusicPaused());
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());

    audio->playMusic("tune.mp3", false);
    wait(1.0);
    EXPECT_FALSE(audio->isMusicPlaying()) << "a tune played once ends";
    audio->resumeMusic();  // nothing to resume: no effect
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MixerAudioTest, EffectsPlayOnceOrLoopInBothFormats) {
    for (const char* file : {"blip.wav", "blip.mp3"}) {
        int once = audio->playEffect(file, false);
        int looping = audio->playEffect(file, true);
        ASSERT_GT(once, 0) << file;
        ASSERT_GT(looping, 0) << file;
        EXPECT_NE(once, looping);
        EXPECT_TRUE(audio->isEffectPlaying(once)) << file;
        wait(0.8);
        EXPECT_FALSE(audio->isEffectPlaying(once)) << file << " played once should have ended";
        EXPECT_TRUE(audio->isEffectPlaying(looping)) << file << " looping should still play";
        audio->stopEffect(looping);
        EXPECT_FALSE(audio->isEffectPlaying(looping));
    }
    EXPECT_EQ(audio->cachedEffectCount(), 2u);  // each file decoded once
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MixerAudioTest, StopAllHaltsEveryEffect) {
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect(i % 2 ? "blip.wav" : "blip.mp3", true));
    for (int id : ids) ASSERT_GT(id, 0);  // more effects than the first channels: more are added
    EXPECT_EQ(audio->playingEffectCount(), 40);
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 0);
    for (int id : ids) EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(MixerAudioTest, StoppingAnOldIdLeavesTheChannelsNewEffectAlone) {
    int first = audio->playEffect("blip.wav");
    wait(0.5);  // ended; its channel is free again
    int second = audio->playEffect("blip.wav", true);
    audio->stopEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
}

TEST_F(MixerAudioTest, EffectVolumeAppliesNowAndLater) {
    int before = audio->playEffect("blip.wav", true);
    audio->setEffectVolume(0.5f);
    EXPECT_EQ(audio->channelVolume(before), 64);
    int after = audio->playEffect("blip.mp3", true);
    EXPECT_EQ(audio->channelVolume(after), 64);
    EXPECT_FLOAT_EQ(audio->effectVolume(), 0.5f);
    audio->setEffectVolume(7.0f);  // out of range: clamped
    EXPECT_EQ(audio->channelVolume(before), 128);

    audio->setMusicVolume(0.25f);
    audio->playMusic("tune.mp3", true);
    EXPECT_EQ(audio->musicMixerVolume(), 32);
    audio->setMusicVolume(0);
    EXPECT_EQ(audio->musicMixerVolume(), 0);
}

TEST_F(MixerAudioTest, MissingOrBrokenFilesAreOneLineEach) {
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0);
    EXPECT_EQ(log.containing("nowhere.wav"), 1);
    audio->playMusic("nowhere.mp3", true);
    EXPECT_EQ(log.containing("nowhere.mp3"), 1);
    EXPECT_FALSE(audio->isMusicPlaying());
    // A file that is there but is not a sound.
    std::string junk = std::string(MF_BINARY_DIR) + "/mixer_junk.wav";
    ASSERT_TRUE(eng::writeFileAtomically(junk, "RIFF this is not audio"));
    EXPECT_EQ(audio->playEffect(junk), 0);
    EXPECT_EQ(log.containing("mixer_junk.wav"), 1);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.problems, 3) << "a missing or broken sound is a real problem";
    // The same files asked for again (a tool sound on every stroke, the tune on every switch
    // back on) stay silent without filling the log: each file is named once.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(audio->playEffect("nowhere.wav", i % 2 == 0), 0);
        EXPECT_EQ(audio->playEffect(junk), 0);
        audio->playMusic("nowhere.mp3", true);
    }
    EXPECT_EQ(log.lines.size(), 3u);
    // A good file still plays after the broken ones.
    EXPECT_GT(audio->playEffect("blip.wav"), 0);
}

TEST_F(MixerAudioTest, EffectsDecodedAheadPlayWithoutDecoding) {
    std::string junk = std::string(MF_BINARY_DIR) + "/mixer_junk_ahead.wav";
    ASSERT_TRUE(eng::writeFileAtomically(junk, "RIFF this is not audio"));
    audio->preloadEffects({"blip.wav", "blip.mp3", "nowhere.wav", junk});
    audio->finishPreloads();
    EXPECT_EQ(audio->cachedEffectCount(), 2u);
    EXPECT_TRUE(log.lines.empty()) << "a bad file is named when it is played, not before";
    EXPECT_GT(audio->playEffect("blip.wav"), 0);
    EXPECT_GT(audio->playEffect("blip.mp3", true), 0);
    EXPECT_EQ(audio->decodedOnPlay(), 0) << "the first plays decoded nothing";
    // Asked for again, nothing is decoded twice; the bad files are named once, as without.
    audio->preloadEffects({"blip.wav", "nowhere.wav"});
    audio->finishPreloads();
    EXPECT_EQ(audio->cachedEffectCount(), 2u);
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0);
    EXPECT_EQ(audio->playEffect(junk), 0);
    EXPECT_EQ(log.containing("nowhere.wav"), 1);
    EXPECT_EQ(log.containing("mixer_junk_ahead.wav"), 1);
    // An effect nobody asked for ahead is decoded by its first play, as before.
    EXPECT_GT(audio->playEffect("tune.mp3"), 0);
    EXPECT_EQ(audio->decodedOnPlay(), 1);
}

size_t threads_running() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The frame that asks for the effects (the main menu's) neither starts the decoding thread
// nor looks the files up: both are the thread's, started with the open device.
TEST_F(MixerAudioTest, AskingForEffectsAheadStartsNoThread) {
    const size_t before = threads_running();
    audio->preloadEffects({"blip.wav", "blip.mp3"});
    audio->finishPreloads();
    EXPECT_EQ(audio->cachedEffectCount(), 2u);
    EXPECT_EQ(threads_running(), before);
}

TEST(MixerAudioAhead, EffectsAreLookedUpOnTheThreadInTheFoldersAsAskedFor) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path late_dir = std::filesystem::path(MF_BINARY_DIR) / "mixer_late";
    std::filesystem::remove_all(late_dir);
    std::filesystem::create_directories(late_dir);
    auto files = std::make_unique<eng::FileLookup>();
    files->addSearchFolder(std::string(MF_TEST_DATA_DIR) + "/mixer");
    files->addSearchFolder(late_dir.string());
    Gate gate;
    {
        eng::MixerAudio audio(files.get());
        ASSERT_TRUE(audio.isOpen());
        audio.onDecodeAhead([&](const std::string&) { gate.hold(); });
        // late.wav is not there yet when it is asked for: the thread, held on the first
        // effect, looks for it only once it is there. And the caller's lookup may go away
        // meanwhile (the runtime's goes before the platform's audio): the thread has its own.
        audio.preloadEffects({"blip.wav", "late.wav"});
        gate.wait_held();
        std::filesystem::copy_file(std::string(MF_TEST_DATA_DIR) + "/mixer/blip.wav", late_dir / "late.wav");
        files.reset();
        gate.open();
        audio.finishPreloads();
        EXPECT_EQ(audio.cachedEffectCount(), 2u);
    }
    std::filesystem::remove_all(late_dir);
}

// SDL_mixer notes every decoder it opens in lists of its own, and opens some only when a file
// first needs them: bytes of no known kind open the module players. Such a load on the main
// thread (a broken music, or a broken effect played before its turn ahead) while an effect
// decodes ahead must not write those lists at once with it. The device is opened and closed
// round after round, each round's loads started together; closing frees the lists, where a
// write past one of them shows.
TEST_F(MixerAudioTest, LoadsOnTheMainThreadWhileEffectsDecodeAheadLeaveTheMixersListsWhole) {
    audio.reset();
    std::mt19937 bytes(7);
    std::string noise(32768, '\0');
    for (char& c : noise) c = char(bytes());
    const std::string dir = std::string(MF_BINARY_DIR) + "/";
    for (const char* name : {"mixer_noise_music.mp3", "mixer_noise_effect.mp3", "mixer_noise_ahead.mp3"})
        ASSERT_TRUE(eng::writeFileAtomically(dir + name, noise));
    for (int round = 0; round < 200; ++round) {
        eng::MixerAudio mixer(&files);
        ASSERT_TRUE(mixer.isOpen());
        std::mutex m;
        std::condition_variable started;
        bool decoding = false;
        mixer.onDecodeAhead([&](const std::string&) {
            std::lock_guard<std::mutex> lock(m);
            decoding = true;
            started.notify_all();
        });
        mixer.preloadEffects({dir + "mixer_noise_ahead.mp3", "blip.mp3", "blip.wav"});
        {
            std::unique_lock<std::mutex> lock(m);
            started.wait(lock, [&] { return decoding; });
        }
        mixer.playMusic(dir + "mixer_noise_music.mp3", true);
        mixer.playEffect(dir + "mixer_noise_effect.mp3");
        mixer.playMusic("tune.mp3", true);
        mixer.finishPreloads();
        EXPECT_TRUE(mixer.isMusicPlaying());
    }
}

// The device opened in the background, on the fixtures' folder.
class MixerAudioBackground : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        files.addSearchFolder(std::string(MF_TEST_DATA_DIR) + "/mixer");
        ctx.log = &log;
        previous = eng::installContext(&ctx);
    }
    void TearDown() override { eng::installContext(previous); }
    Lines log;
    eng::FileLookup files;
    eng::Context ctx;
    eng::Context* previous = nullptr;
};

TEST_F(MixerAudioBackground, EffectsAskedForWhileTheDeviceOpensAreDecodedOnceItIsOpen) {
    {
        eng::MixerAudio later(&files, eng::MixerAudio::Opening::InTheBackground);
        later.preloadEffects({"blip.wav", "blip.mp3"});
        later.finishPreloads();
        EXPECT_TRUE(later.isOpen());
        EXPECT_EQ(later.cachedEffectCount(), 2u);
        EXPECT_GT(later.playEffect("blip.mp3"), 0);
        EXPECT_EQ(later.decodedOnPlay(), 0);
        // Going away with decodes still queued is clean.
        later.preloadEffects({"tune.mp3"});
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(MixerAudioSilent, NoDeviceMeansSilenceAndOneLine) {
    Lines log;
    eng::Context ctx;
    ctx.log = &log;
    eng::Context* previous = eng::installContext(&ctx);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        eng::MixerAudio audio;
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.problems, 1) << "no audio device is a real problem";
        audio.playMusic("tune.mp3", true);
        EXPECT_EQ(audio.playEffect("blip.wav", true), 0);
        audio.setEffectVolume(0.5f);
        audio.stopAllEffects();
        audio.pauseMusic();
        audio.resumeMusic();
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(log.lines.size(), 1u) << "silent calls log nothing more";
    }
    EXPECT_EQ(eng::MixerAudio::create(), nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::installContext(previous);
}

TEST_F(MixerAudioBackground, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    struct Case {
        const char* name;
        bool pause;
        bool playing, paused;
    };
    for (const Case& c : {Case{"played", false, true, false}, Case{"played, then paused", true, false, true}}) {
        eng::MixerAudio later(&files, eng::MixerAudio::Opening::InTheBackground);
        later.playMusic("tune.mp3", true);
        later.setMusicVolume(0.5f);
        later.setEffectVolume(0.25f);
        if (c.pause) later.pauseMusic();
        settle(later);
        EXPECT_TRUE(later.isOpen()) << c.name;
        EXPECT_EQ(later.isMusicPlaying(), c.playing) << c.name;
        EXPECT_EQ(later.isMusicPaused(), c.paused) << c.name;
        EXPECT_EQ(later.musicMixerVolume(), 64) << c.name;
        int id = later.playEffect("blip.wav");
        EXPECT_GT(id, 0) << c.name;
        EXPECT_EQ(later.channelVolume(id), 32) << c.name;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(MixerAudioSilent, NoDeviceOpeningInTheBackgroundIsOneLineFromTheMainThread) {
    Lines log;
    eng::Context ctx;
    ctx.log = &log;
    eng::Context* previous = eng::installContext(&ctx);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        eng::MixerAudio audio(nullptr, eng::MixerAudio::Opening::InTheBackground);
        audio.playMusic("tune.mp3", true);
        settle(audio);
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(audio.playEffect("blip.wav"), 0);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(log.lines.size(), 1u);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::installContext(previous);
}

}  // namespace
