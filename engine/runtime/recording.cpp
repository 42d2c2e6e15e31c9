// The stand-in services: they do nothing real and remember their recent calls.
#include "engine/runtime/recording.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"

namespace eng {

// Calls are appended to bounded lists through keepRecent, beside a little state that the next
// calls read back, such as volumes, looping effects and settings. Queries that scan a list see
// only its recent entries, while counters and sets cover the whole run. HTTP is the one service in
// two steps: get() queues a request and a later poll() answers it.
void CapturedLog::write(const std::string& line) {
    keepRecent(lines, line);
    ++written;
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
}

int CapturedLog::count(const std::string& line) const {
    return int(std::count(lines.begin(), lines.end(), line));
}

bool CapturedLog::contains(const std::string& part) const {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    keepRecent(calls, Call{"playMusic", file, loop, 0});
    music = file;
    musicLooping = loop;
}

void RecordingAudio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    // The call keeps the volume as asked, not as clamped: after 1.5, musicVolume() gives 1 and the
    // call holds 1.5.
    keepRecent(calls, Call{"setMusicVolume", "", false, v});
}

void RecordingAudio::resumeMusic() { keepRecent(calls, Call{"resumeMusic", "", false, 0}); }
void RecordingAudio::pauseMusic() { keepRecent(calls, Call{"pauseMusic", "", false, 0}); }

int RecordingAudio::playEffect(const std::string& file, bool loop) {
    keepRecent(calls, Call{"playEffect", file, loop, 0});
    // Judged at the moment of play, so preloading the file later does not take it out of the set.
    if (!preloaded.count(file)) playedUndecoded.insert(file);
    int id = nextId_++;
    // One-shots use up an id too but are not tracked, as nothing here tells when they end: a loop,
    // a one-shot and a loop leave {1, 3}.
    if (loop) playingEffects.insert(id);
    return id;
}

void RecordingAudio::stopEffect(int id) {
    keepRecent(calls, Call{"stopEffect", "", false, float(id)});
    playingEffects.erase(id);
}

void RecordingAudio::stopAllEffects() {
    keepRecent(calls, Call{"stopAllEffects", "", false, 0});
    playingEffects.clear();
}

void RecordingAudio::setEffectVolume(float v) {
    effectVolume_ = std::clamp(v, 0.0f, 1.0f);
    keepRecent(calls, Call{"setEffectVolume", "", false, v});
}

int RecordingAudio::effectCount(const std::string& file) const {
    int n = 0;
    for (const auto& c : calls)
        if (c.op == "playEffect" && c.file == file) ++n;
    return n;
}

std::vector<std::string> RecordingAudio::effects() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.op == "playEffect") out.push_back(c.file);
    return out;
}

bool RecordingHost::callStatic(const std::string& classPath, const std::string& name, const std::string& signature) {
    // Noted before the check, so a missing method shows up in `lookups` but not in `calls`.
    keepRecent(lookups, name);
    if (missing.count(name)) return false;
    keepRecent(calls, name);
    return true;
}

int RecordingHost::count(const std::string& name) const {
    return int(std::count(calls.begin(), calls.end(), name));
}

int MemorySettings::getInt(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

void MemorySettings::setInt(const std::string& key, int value) {
    values[key] = value;
    keepRecent(writes, key);
}

bool MemorySettings::flush() {
    // Failed attempts count as well, and the values set stay readable either way.
    ++flushes;
    if (failFlush) {
        log("settings: could not write the store (simulated failure)");
        return false;
    }
    return true;
}

void ScriptedHttp::get(const std::string& url, Reply reply) {
    keepRecent(requested, url);
    pending_.emplace_back(url, std::move(reply));
}

void ScriptedHttp::poll() {
    if (holdReplies || pending_.empty()) return;
    // Taken out of the member first, because a reply may call get() again: that request joins the
    // emptied queue and waits for the next poll, instead of growing the vector under this loop.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [url, reply] : due) {
        HttpResponse r;
        auto it = statusFor.find(url);
        if (it != statusFor.end()) {
            r.status = it->second;
            // Redirects pass as success: 302 succeeds, 404 fails with an error text.
            r.succeeded = r.status >= 200 && r.status < 400;
            if (!r.succeeded) r.error = "HTTP status " + std::to_string(r.status);
        } else {
            r.error = "could not connect (no scripted reply)";
        }
        // The response lives only for this call, so a reply must copy what it wants to keep.
        if (reply) reply(&r);
    }
}

void RecordingTrace::event(long long frame, const std::string& what) {
    keepRecent(lines, std::to_string(frame) + " " + what);
}

}  // namespace eng
