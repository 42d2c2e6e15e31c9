// The traced services: every call passed on, and reported to the trace.
#include "engine/services/traced.h"

#include "engine/core/trace.h"

namespace eng {

namespace {
// Forwards audio, settings and host-method calls to the wrapped service and reports them to the
// trace. Calls whose line shows an answer run the inner service first and trace afterwards; the
// others trace first. Results go back unchanged. Effects are known to callers only by id, so
// playEffect remembers each id's file for stopEffect to name.
const char* looping(bool loop) { return loop ? " loop" : ""; }
}  // namespace

void TracedAudio::playMusic(const std::string& file, bool loop) {
    trace("music play \"%s\"%s", file.c_str(), looping(loop));
    inner_->playMusic(file, loop);
}

void TracedAudio::setMusicVolume(float v) {
    trace("music volume %g", double(v));
    inner_->setMusicVolume(v);
}

void TracedAudio::resumeMusic() {
    trace("music resume");
    inner_->resumeMusic();
}

void TracedAudio::pauseMusic() {
    trace("music pause");
    inner_->pauseMusic();
}

int TracedAudio::playEffect(const std::string& file, bool loop) {
    trace("effect play \"%s\"%s", file.c_str(), looping(loop));
    int id = inner_->playEffect(file, loop);
    // Id 0 counts as not started and is never stored. A reused id overwrites its older file name.
    if (id != 0 && tracing()) playing_[id] = file;
    return id;
}

void TracedAudio::stopEffect(int id) {
    if (tracing()) {
        auto it = playing_.find(id);
        // An id that was not recorded, for instance one started while tracing was off, prints as
        // "?". The erase must come after this line, which still reads the stored string.
        trace("effect stop \"%s\"", it == playing_.end() ? "?" : it->second.c_str());
        if (it != playing_.end()) playing_.erase(it);
    }
    inner_->stopEffect(id);
}

void TracedAudio::stopAllEffects() {
    trace("effect stop all");
    playing_.clear();
    inner_->stopAllEffects();
}

void TracedAudio::setEffectVolume(float v) {
    trace("effect volume %g", double(v));
    inner_->setEffectVolume(v);
}

int TracedSettings::getInt(const std::string& key) const {
    int v = inner_->getInt(key);
    trace("settings read \"%s\" = %d", key.c_str(), v);
    return v;
}

void TracedSettings::setInt(const std::string& key, int value) {
    trace("settings write \"%s\" = %d", key.c_str(), value);
    inner_->setInt(key, value);
}

bool TracedSettings::flush() {
    bool ok = inner_->flush();
    // A true result gives "settings flush", a false one "settings flush failed".
    trace("settings flush%s", ok ? "" : " failed");
    return ok;
}

bool TracedHost::callStatic(const std::string& classPath, const std::string& name, const std::string& signature) {
    bool found = inner_->callStatic(classPath, name, signature);
    trace("host %s%s", name.c_str(), found ? "" : " missing");
    return found;
}

}  // namespace eng
