#pragma once
// The lock file that tells other programs, and other copies of this one, that a data file is
// open: ".~lock." + the file's name + "#" beside it, as office suites do, holding one line that
// names the user, the host, the process and the time it was taken.
//
// A lock is taken without overwriting another one. A lock whose process is gone (same host) is
// stale and taken over. Two FileLock objects in one process stand for two windows: the second
// finds the file held by the first.

#include <memory>
#include <optional>
#include <string>

namespace kolv {

// Who holds a lock, as its line says.
struct LockHolder {
    std::string user;
    std::string host;
    long pid = 0;
    std::string since;  // local time, YYYY-MM-DD HH:MM
};

// The lock file's path for the data file at `path`.
std::string LockFilePath(const std::string& path);

// The line a lock file holds, and its reading.
std::string LockLine(const LockHolder& holder);
std::optional<LockHolder> ParseLockLine(const std::string& line);

class FileLock {
  public:
    enum class Result {
        Taken,        // this object holds the lock now
        HeldByOther,  // another process or window holds it: see holder()
        NotPossible,  // the folder takes no lock file (read-only, missing): open without one
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of the data file at `path`, first letting go of one held for another file.
    // `force` takes it even from another holder ("open anyway"): the lock file then names this
    // process, and the other holder's lock is gone.
    Result take(const std::string& path, bool force = false);
    // Lets the lock go (removes the lock file this object wrote). Nothing when none is held.
    void release();

    bool held() const { return !lockPath_.empty(); }
    // Whether this object holds the lock of the data file at `path`.
    bool holds(const std::string& path) const { return held() && lockPath_ == LockFilePath(path); }
    // The holder found by the last take() that returned HeldByOther.
    const LockHolder& holder() const { return other_; }

  private:
    std::string lockPath_;
    LockHolder other_;
};

}  // namespace kolv
