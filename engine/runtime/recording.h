// The stand-in services of every platform: they do nothing real and remember their calls.
// Tests read them; a platform runs with them where it has no real service of its own. What
// they remember is bounded, so that a play of any length takes no more memory than a short
// one: each list keeps at least its last kRecentKept entries (and never twice as many); the
// oldest go first.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/services/audio.h"
#include "engine/services/host.h"
#include "engine/services/http.h"
#include "engine/services/settings.h"

namespace eng {

constexpr size_t kRecentKept = 10000;

// Appends `item`, first dropping the oldest kRecentKept entries when the list holds twice that.
template <class T>
void keepRecent(std::vector<T>& list, T item) {
    if (list.size() >= 2 * kRecentKept) list.erase(list.begin(), list.begin() + long(kRecentKept));
    list.push_back(std::move(item));
}

class CapturedLog : public LogSink {
public:
    void write(const std::string& line) override;
    std::vector<std::string> lines;  // the recent lines, oldest first
    long long written = 0;           // every line written since the start
    bool echo = false;  // also print to stderr
    int count(const std::string& line) const;       // exact matches among the recent lines
    bool contains(const std::string& part) const;   // any recent line containing `part`
    void clear() { lines.clear(); }
};

class RecordingAudio : public Audio {
public:
    struct Call {
        std::string op;    // "playMusic", "setMusicVolume", "resumeMusic", "pauseMusic",
                           // "playEffect", "stopEffect", "stopAllEffects", "setEffectVolume"
        std::string file;
        bool loop = false;
        float value = 0;
    };
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVolume_; }
    void resumeMusic() override;
    void pauseMusic() override;
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setEffectVolume(float v) override;
    float effectVolume() const override { return effectVolume_; }
    // Remembered in `preloaded`, not among the calls.
    void preloadEffects(const std::vector<std::string>& files) override { preloaded.insert(files.begin(), files.end()); }

    std::vector<Call> calls;    // the recent calls, oldest first
    std::string music;          // the music file playing ("" none)
    bool musicLooping = false;
    std::set<int> playingEffects;  // looping effects not yet stopped
    std::set<std::string> preloaded;  // every effect asked to be decoded ahead
    std::set<std::string> playedUndecoded;  // effects played before anyone asked for them ahead
    int effectCount(const std::string& file) const;  // recent playEffect calls for `file`
    std::vector<std::string> effects() const;        // the recent effect files, in order
    void clear() { calls.clear(); }

private:
    float musicVolume_ = 1, effectVolume_ = 1;
    int nextId_ = 1;
};

class RecordingHost : public HostMethods {
public:
    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override;
    std::vector<std::string> calls;  // method names that were found and called (recent ones)
    std::vector<std::string> lookups;  // method names asked for (recent ones)
    std::set<std::string> missing;   // names that the host lacks
    int count(const std::string& name) const;
    void clear() { calls.clear(); lookups.clear(); }
};

class MemorySettings : public SettingsStore {
public:
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;
    std::map<std::string, int> values;
    std::vector<std::string> writes;  // keys in order of setInt (recent ones)
    int flushes = 0;
    bool failFlush = false;
};

// Replies come from a table set by the test: a URL with no entry fails (no status).
class ScriptedHttp : public HttpClient {
public:
    void get(const std::string& url, Reply reply) override;
    void poll() override;
    void setTimeouts(double, double) override {}
    int inFlight() const override { return int(pending_.size()); }
    std::map<std::string, long> statusFor;  // URL -> HTTP status to answer with
    std::vector<std::string> requested;  // URLs asked for (recent ones)
    bool holdReplies = false;  // keep replies queued until released
    void releaseReplies() { holdReplies = false; }

private:
    std::vector<std::pair<std::string, Reply>> pending_;
};

// The trace kept in memory, one "FRAME EVENT" line an event (the recent ones).
class RecordingTrace : public TraceSink {
public:
    void event(long long frame, const std::string& what) override;
    std::vector<std::string> lines;
};

}  // namespace eng
