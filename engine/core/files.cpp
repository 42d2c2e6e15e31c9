// Packaged-file lookup and whole-file reads and atomic writes.
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

// Goes through stat, which follows symbolic links, so a link to a regular file counts; a folder, a
// device or a missing path does not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One write may take fewer bytes than asked, so the loop moves on by what was accepted until
// nothing is left. An interrupted call is simply retried.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/" and a bare "b.txt" gives ".", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void FileLookup::addSearchFolder(const std::string& dir) {
    // Trailing slashes go because find() adds its own: "data//" is kept as "data", while a lone
    // "/" stays.
    std::string d = dir;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    folders_.push_back(d);
}

std::optional<std::string> FileLookup::find(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (name[0] == '/') {
        if (isRegularFile(name)) return name;
        return std::nullopt;
    }
    // The first folder holding the name wins, so folders added earlier hide same-named files in
    // later ones.
    for (const std::string& dir : folders_) {
        std::string path = dir + "/" + name;
        if (isRegularFile(path)) return path;
    }
    return std::nullopt;
}

std::optional<std::string> FileLookup::read(const std::string& name) const {
    std::optional<std::string> path = find(name);
    if (!path) return std::nullopt;
    return readWholeFile(*path);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // Opening a folder read-only succeeds, so the type is checked here, on the open descriptor
    // rather than on a path that could change meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a reservation; the loop reads until end of file, so a file that grows or
    // shrinks meanwhile still works.
    out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
    // The reason is taken before the clean-up, whose own calls would overwrite errno.
    auto fail = [&](const char* step) {
        if (why) *why = std::string("cannot ") + step + " (" + std::strerror(errno) + ")";
        return false;
    };
    if (path.empty()) {
        if (why) *why = "no file name";
        return false;
    }
    // Being in the same folder keeps the rename within one file system, where it replaces the old
    // file in one step.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create the file");
    // Holds the first step that failed. Syncing comes before the rename so that the final name
    // does not point at data not yet written out.
    const char* step = nullptr;
    if (!writeAll(fd, bytes.data(), bytes.size())) step = "write the file";
    else if (::fsync(fd) != 0) step = "sync the file";
    if (::close(fd) != 0 && !step) step = "close the file";
    if (!step && ::rename(tmp.c_str(), path.c_str()) != 0) step = "put the file in place";
    if (step) {
        fail(step);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace eng
