#pragma once
// Two ways for a test to make file writes fail as a full disk does.
//
// FileSizeLimit works for every user: while it lives, no write of this process (or of a program
// it starts) may make a file longer than the limit; the write fails with EFBIG, exactly where a
// full disk fails with ENOSPC, so the same code paths run.
//
// SmallDisk is the real thing: a 1 MB tmpfs, filled up. Mounting needs root; where the process
// may not mount, `available()` is false and `why()` says so, for GTEST_SKIP.

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

namespace kolv::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal a process gets for passing the limit would end it; ignored, the write fails.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class SmallDisk {
  public:
    // Mounts a 1 MB tmpfs on `folder` (an existing empty folder).
    explicit SmallDisk(std::string folder) : folder_(std::move(folder)) {
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") != 0) {
            why_ = "this test needs to mount a small tmpfs, which only root may do (mount: " +
                   std::string(std::strerror(errno)) + ")";
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Takes every free byte of the disk, leaving `leave` bytes (rounded to the file system's
    // blocks) for others.
    void fill(std::size_t leave = 0) {
        const std::string filler = folder_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        if (leave > 0) {
            struct stat st {};
            ::stat(filler.c_str(), &st);
            const off_t keep =
                st.st_size > static_cast<off_t>(leave) ? st.st_size - static_cast<off_t>(leave) : 0;
            if (::truncate(filler.c_str(), keep) != 0) why_ = std::strerror(errno);
        }
    }

  private:
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace kolv::test
