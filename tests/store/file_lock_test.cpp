// The lock file beside an open data file: taken without overwriting another, refused while
// another window or a live process holds it, taken over from a process that is gone.

#include "store/file_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kolv {
namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kolv-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = (folder_ / "wells.kv5").string();
        std::ofstream(file_) << "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
    }
    std::string lockText() const {
        std::ifstream in(LockFilePath(file_));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path folder_;
    std::string file_;
};

TEST(FileLockLine, NamesUserHostProcessAndTime) {
    EXPECT_EQ(LockFilePath("/data/wells 2006.kv5"), "/data/.~lock.wells 2006.kv5#");
    const LockHolder holder{"jane", "lab-pc", 4242, "2026-12-13 08:15"};
    EXPECT_EQ(LockLine(holder), "jane,lab-pc,4242,2026-12-13 08:15\n");
    const std::optional<LockHolder> read = ParseLockLine(LockLine(holder));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->user, "jane");
    EXPECT_EQ(read->host, "lab-pc");
    EXPECT_EQ(read->pid, 4242);
    EXPECT_EQ(read->since, "2026-12-13 08:15");
    for (const char* foreign : {"", "no commas", "a,b,notanumber,t", ",,,"}) {
        EXPECT_EQ(ParseLockLine(foreign), std::nullopt) << foreign;
    }
}

TEST_F(FileLockTest, TakenHeldAgainstASecondWindowAndReleased) {
    FileLock first;
    ASSERT_EQ(first.take(file_), FileLock::Result::Taken);
    EXPECT_TRUE(first.holds(file_));
    const std::optional<LockHolder> line = ParseLockLine(lockText());
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->pid, static_cast<long>(::getpid()));

    FileLock second;
    EXPECT_EQ(second.take(file_), FileLock::Result::HeldByOther);
    EXPECT_EQ(second.holder().pid, static_cast<long>(::getpid()));
    EXPECT_FALSE(second.held());

    first.release();
    EXPECT_FALSE(fs::exists(LockFilePath(file_)));
    EXPECT_EQ(second.take(file_), FileLock::Result::Taken);
}

// A lock another program holds, on another host or by a live process, is refused and never
// overwritten; one whose process is gone is taken over; "open anyway" takes it.
TEST_F(FileLockTest, OtherHoldersStaleLocksAndOpenAnyway) {
    // A process that takes the lock and waits until it is told to go.
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FileLock lock;
        const char taken = lock.take(file_) == FileLock::Result::Taken ? 'y' : 'n';
        (void)!::write(fromChild[1], &taken, 1);
        char go = 0;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);  // without letting go: the lock file stays behind, stale
    }
    char taken = 0;
    ASSERT_EQ(::read(fromChild[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');

    FileLock mine;
    EXPECT_EQ(mine.take(file_), FileLock::Result::HeldByOther);
    EXPECT_EQ(mine.holder().pid, static_cast<long>(child));
    const std::string held = lockText();

    (void)!::write(toChild[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(lockText(), held);  // the dead process left its lock
    EXPECT_EQ(mine.take(file_), FileLock::Result::Taken);
    EXPECT_EQ(ParseLockLine(lockText())->pid, static_cast<long>(::getpid()));
    mine.release();

    // Another host's lock is never judged by its process number.
    std::ofstream(LockFilePath(file_)) << LockLine({"jane", "elsewhere", 1, "2026-12-13 08:15"});
    EXPECT_EQ(mine.take(file_), FileLock::Result::HeldByOther);
    EXPECT_EQ(mine.holder().host, "elsewhere");
    EXPECT_EQ(mine.take(file_, true), FileLock::Result::Taken);
    EXPECT_NE(ParseLockLine(lockText())->host, "elsewhere");  // the lock names this host now
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

TEST_F(FileLockTest, AFolderWithoutRoomForALockStillOpens) {
    FileLock lock;
    EXPECT_EQ(lock.take((folder_ / "missing" / "wells.kv5").string()),
              FileLock::Result::NotPossible);
    EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace kolv
