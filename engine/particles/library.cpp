// Particle descriptions read once by file name, on the caller's thread or on the library's reader.
#include "engine/particles/library.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// A description read and parsed, or the line naming why it is unusable.
struct Parsed {
    std::optional<ParticleDescription> description;
    std::string problem;
};

Parsed parse(const std::string& file, std::optional<std::string> text) {
    Parsed p;
    std::string why;
    if (!text) p.problem = "Particle file \"" + file + "\" is missing";
    else if (!(p.description = parseParticleDescription(*text, &why)))
        p.problem = "Particle file \"" + file + "\" is malformed (" + why + ")";
    return p;
}

}  // namespace

// One thread that reads and parses the files handed to it, the oldest first.
struct ParticleLibrary::Reader {
    struct Job {
        bool queued = true;  // not yet taken up by the reader
        bool finished = false;
        Parsed parsed;
    };
    std::mutex m;
    std::condition_variable work, done;
    std::deque<std::string> queue;
    std::map<std::string, Job> jobs;  // handed over and not yet taken by the library
    bool stopping = false;
    const ReadFile read;
    std::thread thread;

    explicit Reader(ReadFile r) : read(std::move(r)), thread([this] { run(); }) {}
    ~Reader() {
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        work.notify_all();
        thread.join();
    }
    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            const std::string file = std::move(queue.front());
            queue.pop_front();
            Job& j = jobs.at(file);  // stays put: the library takes it only once finished
            j.queued = false;
            lock.unlock();
            Parsed parsed = parse(file, read(file));
            lock.lock();
            j.parsed = std::move(parsed);
            j.finished = true;
            done.notify_all();
        }
    }
    void hand(const std::vector<std::string>& files) {
        {
            std::lock_guard<std::mutex> lock(m);
            for (const std::string& f : files)
                if (jobs.try_emplace(f).second) queue.push_back(f);
        }
        work.notify_one();
    }
    // The reading of `file` if it was handed over: the reader's, waited for if it is at it,
    // or the caller's own while it is still queued.
    std::optional<Parsed> take(const std::string& file) {
        std::unique_lock<std::mutex> lock(m);
        auto it = jobs.find(file);
        if (it == jobs.end()) return std::nullopt;
        if (it->second.queued) {
            queue.erase(std::find(queue.begin(), queue.end(), file));
            jobs.erase(it);
            lock.unlock();
            return parse(file, read(file));
        }
        done.wait(lock, [&] { return it->second.finished; });
        Parsed parsed = std::move(it->second.parsed);
        jobs.erase(it);
        return parsed;
    }
};

ParticleLibrary::ParticleLibrary() = default;
ParticleLibrary::~ParticleLibrary() = default;

void ParticleLibrary::startReader(ReadFile read) {
    if (!reader_) reader_ = std::make_unique<Reader>(std::move(read));
}

void ParticleLibrary::readBeside(const std::vector<std::string>& files) {
    if (!reader_) return;
    std::vector<std::string> unread;
    for (const std::string& f : files)
        if (!byName_.count(f)) unread.push_back(f);
    reader_->hand(unread);
}

const ParticleDescription* ParticleLibrary::get(const std::string& file, const FileLookup& files) {
    return read(file, files, false);
}

const ParticleDescription* ParticleLibrary::readAhead(const std::string& file, const FileLookup& files) {
    return read(file, files, true);
}

const ParticleDescription* ParticleLibrary::read(const std::string& file, const FileLookup& files, bool ahead) {
    auto it = byName_.find(file);
    if (it == byName_.end()) {
        std::optional<Parsed> beside = reader_ ? reader_->take(file) : std::nullopt;
        Parsed p = beside ? std::move(*beside) : parse(file, files.read(file));
        if (!p.description) {
            reported_.insert(file);
            if (ahead) untold_[file] = p.problem;
            else problem("%s", p.problem.c_str());
        }
        it = byName_.emplace(file, std::move(p.description)).first;
    } else if (!ahead && !it->second) {
        if (auto u = untold_.find(file); u != untold_.end()) {  // read ahead, first used now
            problem("%s", u->second.c_str());
            untold_.erase(u);
        }
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace eng
