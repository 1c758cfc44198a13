/*
 * Marks a data file as open by creating a lock file beside it with exclusive creation, holding one
 * comma-separated line of user, host, process id and time. A mutex-guarded set of lock paths held
 * by this process lets a second FileLock in the same process see the file as held, even though the
 * line names its own process id. take() makes at most three attempts, removing a stale lock or one
 * the caller forces over before trying again. release() deletes the file only while it still names
 * this process on this host.
 */
#include "store/file_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>

namespace kolv {
namespace {

// Lock files this process holds, so that a second window of the same process finds them held.
std::set<std::string>& HeldHere() {
    static std::set<std::string> held;
    return held;
}
// Guards every read and change of the HeldHere() set.
std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}

// ReadHolder reads at most this many bytes, and ParseLockLine keeps only the text before the first
// newline.
constexpr std::size_t kLongestLine = 4096;

std::string ThisHost() {
    char name[256] = {};
    // Passing one byte less than the buffer keeps its last byte zero, so the name stays terminated
    // even when it is cut short.
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

std::string ThisUser() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name) {
        return entry->pw_name;
    }
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "unknown";
}

std::string Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

LockHolder Me() { return {ThisUser(), ThisHost(), static_cast<long>(::getpid()), Now()}; }

// The holder named by the lock file at `lockPath`; an unreadable or foreign line names no one.
LockHolder ReadHolder(const std::string& lockPath) {
    LockHolder unknown{"someone", "", 0, ""};
    // O_NONBLOCK keeps the open from waiting when something other than a regular file sits at the
    // lock path.
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return unknown;
    std::string line(kLongestLine, '\0');
    const ssize_t n = ::read(fd, line.data(), line.size());
    ::close(fd);
    // An empty or failed read gives pid 0, which IsStale never treats as stale and release never
    // deletes.
    if (n <= 0) return unknown;
    line.resize(static_cast<std::size_t>(n));
    return ParseLockLine(line).value_or(unknown);
}

// A lock of this host whose process no longer runs.
bool IsStale(const LockHolder& holder) {
    if (holder.host != ThisHost() || holder.pid <= 0) return false;
    if (holder.pid == static_cast<long>(::getpid())) return false;  // another window of ours
    // Signal 0 only checks that the process exists: ESRCH means it is gone, while EPERM means it
    // runs under another user and so is not stale.
    return ::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH;
}

bool WriteLine(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string LockFilePath(const std::string& path) {
    const std::filesystem::path file(path);
    // For example, "/d/a.kolv" gives "/d/.~lock.a.kolv#".
    return (file.parent_path() / (".~lock." + file.filename().string() + "#")).string();
}

std::string LockLine(const LockHolder& holder) {
    return holder.user + "," + holder.host + "," + std::to_string(holder.pid) + "," + holder.since +
           "\n";
}

// Splits at the first three commas and gives the rest to the time: "ann,pc1,42,x,y" yields pid 42
// and time "x,y". The pid field must be all digits, so "42a" gives nothing.
std::optional<LockHolder> ParseLockLine(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    LockHolder holder;
    std::size_t from = 0;
    std::string parts[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? line.find(',', from) : std::string::npos;
        if (i < 3 && comma == std::string::npos) return std::nullopt;
        parts[i] = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        from = comma + 1;
    }
    const auto read =
        std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), holder.pid);
    if (read.ec != std::errc() || read.ptr != parts[2].data() + parts[2].size()) {
        return std::nullopt;
    }
    holder.user = parts[0];
    holder.host = parts[1];
    holder.since = parts[3];
    return holder;
}

FileLock::~FileLock() { release(); }

FileLock::Result FileLock::take(const std::string& path, bool force) {
    const std::string lockPath = LockFilePath(path);
    // Asking again for the lock this object already holds keeps it, without touching the file.
    if (lockPath_ == lockPath) return Result::Taken;
    release();

    // The attempts are bounded, so a lock file that keeps reappearing after each delete cannot
    // loop for ever.
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            const std::lock_guard guard(HeldMutex());
            if (HeldHere().count(lockPath) != 0 && !force) {
                other_ = ReadHolder(lockPath);
                return Result::HeldByOther;
            }
        }
        // O_EXCL makes creation atomic: of several processes racing to create the file, only one
        // succeeds.
        const int fd = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const bool written = WriteLine(fd, LockLine(Me()));
            ::close(fd);
            if (!written) {
                ::unlink(lockPath.c_str());
                return Result::NotPossible;
            }
            const std::lock_guard guard(HeldMutex());
            HeldHere().insert(lockPath);
            lockPath_ = lockPath;
            return Result::Taken;
        }
        // Any failure other than an existing file, such as a read-only or missing folder, means no
        // lock can be taken.
        if (errno != EEXIST) return Result::NotPossible;
        const LockHolder holder = ReadHolder(lockPath);
        if (!force && !IsStale(holder)) {
            other_ = holder;
            return Result::HeldByOther;
        }
        // A stale lock, or one the user chose to open over: it goes, and this one takes its place.
        ::unlink(lockPath.c_str());
        const std::lock_guard guard(HeldMutex());
        // Another window of this process may have held the removed lock, so the path leaves the
        // set before the next attempt recreates it.
        HeldHere().erase(lockPath);
    }
    return Result::NotPossible;
}

void FileLock::release() {
    if (lockPath_.empty()) return;
    // Only a lock file that still names this process goes: another holder who opened over it
    // keeps theirs.
    const LockHolder holder = ReadHolder(lockPath_);
    // A lock file that another process forced over now names that process and is left in place.
    if (holder.pid == static_cast<long>(::getpid()) && holder.host == ThisHost()) {
        ::unlink(lockPath_.c_str());
    }
    {
        const std::lock_guard guard(HeldMutex());
        HeldHere().erase(lockPath_);
    }
    // Clearing the path makes held() false and makes the destructor's call do nothing after an
    // explicit release().
    lockPath_.clear();
}

}  // namespace kolv
