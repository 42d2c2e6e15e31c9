// A folder nobody may write to for the length of a test: permissions for an ordinary user, the
// immutable flag for root (who ignores permissions). Writable again when it goes.
#pragma once
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace enginetest {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& dir) : dir_(dir) {
        if (::geteuid() == 0) {
            immutable_ = setImmutable(true);
            ok_ = immutable_;
        } else {
            namespace fs = std::filesystem;
            std::error_code ec;
            fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                            ec);
            ok_ = !ec;
        }
    }
    ~ReadOnlyFolder() { restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder could not be made read-only (root on a file system without the
    // immutable flag): the test should then skip.
    bool ok() const { return ok_; }
    // Writable again (also done on destruction).
    void restore() {
        if (!ok_) return;
        ok_ = false;
        if (immutable_) {
            setImmutable(false);
        } else {
            std::error_code ec;
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        }
    }

private:
    bool setImmutable(bool on) {
        int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = false;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::string dir_;
    bool immutable_ = false;
    bool ok_ = false;
};

}  // namespace enginetest
