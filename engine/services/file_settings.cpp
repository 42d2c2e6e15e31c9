// The file-backed settings store: load with corruption handling, atomic flush.
#include "engine/services/file_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/services/settings_format.h"

namespace eng {

namespace {

// Keeps named integers in memory and mirrors them in one file. The constructor calls load(), which
// reads the file, hands the text to parseSettingsText and, when that refuses it, tries to move the
// file out of the way. Getting and setting single values then touches only the map; flush()
// formats the whole map and replaces the file through a temporary sibling. The helpers report
// failures through errno or a step name, which the store puts into its messages.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write() may take fewer bytes than asked, so this goes on from `done` until all are out. On
// false, errno still holds the cause for replaceFile.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads at most `limit` + 1 bytes. Returns 0 on success, else the errno.
int readFile(const std::string& path, size_t limit, std::string& out, bool& regular) {
    out.clear();
    regular = true;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    // A folder can be opened read-only too, so the type is checked on the open descriptor. A
    // failing fstat is reported the same way: the return is 0 with `regular` false, so the caller
    // must test both.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        regular = false;
        ::close(fd);
        return 0;
    }
    char buf[16384];
    // Goes on at exactly `limit`, so that a larger file ends up above it and load() can tell. For
    // 1048576 that means 64 full buffers, then one more read.
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return e;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// The temporary file, fsynced, then renamed over `path`, then the folder fsynced. On failure
// `what` names the step and errno is kept; the temporary file is removed.
bool replaceFile(const std::string& path, const std::string& bytes, const char*& what) {
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());  // a leftover of a writer that died mid-flush
    // O_EXCL refuses an existing name, hence the unlink before it. The file sits beside `path`
    // because rename() cannot cross file systems.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        what = "create the temporary file";
        return false;
    }
    if (!writeAll(fd, bytes)) {
        what = "write the temporary file";
    } else if (::fsync(fd) != 0) {
        what = "sync the temporary file";
    } else {
        what = nullptr;
    }
    // close() and unlink() may overwrite errno, so the first failure's value is kept here.
    int saved = errno;
    if (::close(fd) != 0 && !what) {
        what = "close the temporary file";
        saved = errno;
    }
    if (!what && ::rename(tmp.c_str(), path.c_str()) != 0) {
        what = "replace the file";
        saved = errno;
    }
    if (what) {
        ::unlink(tmp.c_str());
        errno = saved;
        return false;
    }
    // The rename is a change to the folder, which needs its own sync to survive a power cut. The
    // temporary name is gone by now, so a failure here has nothing to unlink.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) {
        what = "sync the folder";
        saved = errno;
        if (dir >= 0) ::close(dir);
        errno = saved;
        return false;
    }
    ::close(dir);
    return true;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string path) : path_(std::move(path)) { load(); }

void FileSettingsStore::load() {
    std::string text;
    bool regular = true;
    int err = readFile(path_, kMaxFileBytes, text, regular);
    if (err == ENOENT) return;  // first launch: nothing saved yet
    if (err != 0) {
        problem("settings: cannot read %s (%s); starting empty", path_.c_str(), std::strerror(err));
        return;
    }
    if (!regular) {
        problem("settings: %s is not a regular file; starting empty", path_.c_str());
        return;
    }
    std::string why;
    // readFile stops early on an oversized file, so `text` may hold only its start and is not
    // parsed.
    if (text.size() > kMaxFileBytes) {
        why = "the file is too large";
    } else if (parseSettingsText(text, values_, &why)) {
        return;
    }
    values_.clear();

    // Keep the damaged file, under the first free name, for whoever looks into it later.
    for (int n = 1; n <= 10000; ++n) {
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        struct stat st {};
        // lstat also counts a dangling link as a taken name. The test matters because rename()
        // would replace an existing file: with -1 and -2 present, n reaches 3.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path_.c_str(), aside.c_str()) == 0) {
            setAside_ = aside;
            problem("settings: %s is damaged (%s); kept as %s, starting empty", path_.c_str(), why.c_str(),
                aside.c_str());
        } else {
            problem("settings: %s is damaged (%s) and could not be set aside (%s); starting empty",
                path_.c_str(), why.c_str(), std::strerror(errno));
        }
        return;
    }
    problem("settings: %s is damaged (%s); no free name to set it aside, starting empty", path_.c_str(), why.c_str());
}

int FileSettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    // operator[] would insert the missing key, and a const method cannot use it.
    return it == values_.end() ? 0 : it->second;
}

// Changes memory only; the value reaches the disk with the next successful flush().
void FileSettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }

bool FileSettingsStore::flush() {
    const char* what = nullptr;
    if (replaceFile(path_, formatSettingsText(values_), what)) return true;
    problem("settings: could not save %s: cannot %s (%s)", path_.c_str(), what, std::strerror(errno));
    return false;
}

}  // namespace eng
