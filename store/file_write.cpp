#include "store/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>

namespace kolv {
namespace {

using Pieces = std::initializer_list<std::string_view>;

std::string SystemReason(int error) { return std::strerror(error); }

std::size_t TotalSize(Pieces pieces) {
    std::size_t total = 0;
    for (const std::string_view piece : pieces) total += piece.size();
    return total;
}

// Writes all of `bytes` at the descriptor's position. A write that takes nothing counts as a
// full disk, so a device that stops taking bytes cannot loop for ever.
bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteAllPieces(int fd, Pieces pieces, int& error) {
    for (const std::string_view piece : pieces) {
        if (!WriteAll(fd, piece, error)) return false;
    }
    return true;
}

// The size the file system reports for the open file, or -1.
off_t SizeOnDisk(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

std::string ShortFileReason(off_t onDisk, std::size_t written) {
    return "The disk holds " + std::to_string(onDisk < 0 ? 0 : onDisk) + " of the " +
           std::to_string(written) + " bytes written";
}

// Makes sure the rename reaches the disk too. Best effort: not every file system can sync a
// folder, and the file itself is already safe.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The target of a symbolic link is what gets replaced, so the link stays a link.
std::string ResolvedTarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    return ec ? path : target.string();
}

// Reads the whole regular file open at `fd` from its start; false when it cannot.
bool ReadBack(int fd, std::size_t size, std::string& out) {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SameBytes(std::string_view readBack, Pieces pieces) {
    std::size_t at = 0;
    for (const std::string_view piece : pieces) {
        if (readBack.substr(at, piece.size()) != piece) return false;
        at += piece.size();
    }
    return at == readBack.size();
}

// Writes `pieces` over the file open at `fd` from its start and cuts it to their size.
bool Overwrite(int fd, Pieces pieces, std::size_t total, int& error) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        error = errno;
        return false;
    }
    if (!WriteAllPieces(fd, pieces, error)) return false;
    if (::ftruncate(fd, static_cast<off_t>(total)) != 0 || ::fsync(fd) != 0) {
        error = errno;
        return false;
    }
    return true;
}

// An unnamed file in `folder`: it has no name until LinkUnnamed gives it one, so a program killed
// while writing it leaves nothing behind. -1 where the file system has none.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

// The start of the names of the temporary files this process writes for `filename`: "." + name
// + "." + process id + ".", followed by six random letters. The process id shows whether the
// writer still runs.
std::string TemporaryPrefix(const std::string& filename) {
    return "." + filename + "." + std::to_string(::getpid()) + ".";
}

// The process id in the name of a temporary file of `filename`, or 0 when `entry` is no such name
// (a file of the user's that merely starts alike is never taken for one).
pid_t TemporaryOwner(std::string_view entry, const std::string& filename) {
    const std::string start = "." + filename + ".";
    if (!entry.starts_with(start)) return 0;
    entry.remove_prefix(start.size());
    const std::size_t dot = entry.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 9 ||
        entry.size() != dot + 1 + kRandomLetters) {
        return 0;
    }
    pid_t pid = 0;
    for (const char c : entry.substr(0, dot)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    for (const char c : entry.substr(dot + 1)) {
        if (std::strchr(kLetters, c) == nullptr || c == '\0') return 0;
    }
    return pid;
}

// Removes the temporary files of `filename` in `folder` that a save left behind when it was
// killed between naming its new file and renaming it over the target. Such a file is stale when
// the process its name shows runs no more on this machine and no one holds its lock (a writer on
// another machine sharing the folder holds it while the file exists). Best effort: a file that
// cannot be looked at stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& filename) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name, filename);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Links the unnamed file `fd` into its folder under `pattern` with its "XXXXXX" made unique;
// `pattern` becomes the name. False, with errno set, when that fails.
bool LinkUnnamed(int fd, std::string& pattern) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::size_t tail = pattern.size() - kRandomLetters;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (std::size_t i = tail; i < pattern.size(); ++i) {
            pattern[i] = kLetters[random() % (sizeof kLetters - 1)];
        }
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, pattern.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

std::optional<std::string> WriteFileInPlace(const std::string& path, Pieces pieces) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    const std::size_t total = TotalSize(pieces);
    std::string old;
    const off_t oldSize = SizeOnDisk(fd);
    if (oldSize < 0 || !ReadBack(fd, static_cast<std::size_t>(oldSize), old)) {
        const int error = errno;
        ::close(fd);
        return SystemReason(error ? error : EIO);
    }

    int error = 0;
    std::string check;
    bool written = Overwrite(fd, pieces, total, error);
    if (written && (!ReadBack(fd, total, check) || !SameBytes(check, pieces) ||
                    SizeOnDisk(fd) != static_cast<off_t>(total))) {
        written = false;
        error = EIO;
    }
    if (written) {
        if (::close(fd) == 0) return std::nullopt;
        return SystemReason(errno);
    }

    std::string reason = SystemReason(error);
    int restoreError = 0;
    if (Overwrite(fd, {old}, old.size(), restoreError)) {
        reason += ".  The file was put back as it was before";
    } else {
        reason += ".  The file could not be put back as it was and may be cut short";
    }
    ::close(fd);
    return reason;
}

std::optional<std::string> WriteFileSafely(const std::string& requested, Pieces pieces) {
    const std::string path = ResolvedTarget(requested);
    const std::size_t total = TotalSize(pieces);

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return std::string("It is a folder, not a file");
    if (exists && !S_ISREG(existing.st_mode)) return std::string("It is not a regular file");

    const std::filesystem::path target(path);
    const std::string folder =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");
    // The new file is named after the target and this process, so a user who finds it after a
    // crash knows what it is, and a later save can tell it is stale; a name too long for that
    // gets a short one.
    const std::string filename = target.filename().string();
    std::string temporary = folder + "/" + TemporaryPrefix(filename) + "XXXXXX";
    if (temporary.size() - folder.size() > NAME_MAX) temporary = folder + "/.kolv-XXXXXX";
    // Where the file system allows, the new file has a name only from just before the rename, so
    // a save killed on the way almost never leaves a temporary file behind; the next save
    // removes one that it did leave.
    int fd = OpenUnnamed(folder);
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        fd = ::mkstemp(temporary.data());
        if (fd < 0 && errno == ENAMETOOLONG) {
            temporary = folder + "/.kolv-XXXXXX";
            fd = ::mkstemp(temporary.data());
        }
    }
    if (fd < 0) {
        const int error = errno;
        if (exists && (error == EACCES || error == EPERM || error == EROFS) &&
            ::access(path.c_str(), W_OK) == 0) {
            return WriteFileInPlace(path, pieces);
        }
        return SystemReason(error);
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Held until the file is closed, so no other save takes it for a dead process's file.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool named = !unnamed;
    const auto fail = [&](std::string reason) -> std::optional<std::string> {
        ::close(fd);
        if (named) ::unlink(temporary.c_str());
        return reason;
    };
    int error = 0;
    if (!WriteAllPieces(fd, pieces, error)) return fail(SystemReason(error));
    if (::fsync(fd) != 0) return fail(SystemReason(errno));
    if (const off_t onDisk = SizeOnDisk(fd); onDisk != static_cast<off_t>(total)) {
        return fail(ShortFileReason(onDisk, total));
    }
    if (exists) {
        ::fchmod(fd, existing.st_mode & 07777);
        // Keeps the owner where the program may (it may not, unless it runs as root).
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            ::fchmod(fd, existing.st_mode & 0777);
        }
    } else {
        ::fchmod(fd, NewFileMode());
    }
    if (unnamed) {
        if (!LinkUnnamed(fd, temporary)) return fail(SystemReason(errno));
        named = true;
    }
    if (::close(fd) != 0) {
        const int closeError = errno;
        ::unlink(temporary.c_str());
        return SystemReason(closeError);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return SystemReason(renameError);
    }
    SyncFolder(folder);
    RemoveStaleTemporaries(folder, filename);

    struct stat written {};
    if (::stat(path.c_str(), &written) != 0) return SystemReason(errno);
    if (written.st_size != static_cast<off_t>(total)) {
        return ShortFileReason(written.st_size, total);
    }
    return std::nullopt;
}

}  // namespace kolv
