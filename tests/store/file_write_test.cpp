/*
 * Tests for two file-writing calls: WriteFileSafely, which replaces a file as a whole, and
 * WriteFileInPlace, which overwrites it in place. Each call returns std::nullopt on success and a
 * message on failure. The fixture gives each test its own temporary folder, so Entries() can show
 * any file a write leaves behind. The failure tests cap the room a write gets, either with a file
 * size limit held in a scope or with a small file system filled to a set amount of free space. In
 * every case they check that the old bytes survive.
 */
#include "store/file_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/full_disk.h"

namespace kolv {
namespace {

namespace fs = std::filesystem;

class FileWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kolv-write-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Every file left in the folder, so a test sees a temporary file that was not cleaned up.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(FileWriteTest, WritesNewAndReplacedFilesExactlyKeepingModeAndLinks) {
    const std::string path = Path("wells.kv5");
    // The parts are joined in order, and an empty part adds nothing.
    ASSERT_EQ(WriteFileSafely(path, {"head\r\n", "", "tail\r\n"}), std::nullopt);
    EXPECT_EQ(Read(path), "head\r\ntail\r\n");

    ::chmod(path.c_str(), 0640);
    // After the mode is set to 0640, a replacing write must keep it. A file newly created in its
    // place would get the default mode instead.
    ASSERT_EQ(WriteFileSafely(path, std::string_view("second")), std::nullopt);
    EXPECT_EQ(Read(path), "second");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Saving through a link writes its target and leaves the link a link.
    const std::string link = Path("link.kv5");
    fs::create_symlink(path, link);
    ASSERT_EQ(WriteFileSafely(link, std::string_view("through the link")), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(path), "through the link");

    ASSERT_EQ(WriteFileSafely(path, std::string_view("")), std::nullopt);
    EXPECT_EQ(fs::file_size(path), 0u);
    // Only the two names remain, so no temporary file from these four saves was left in the
    // folder.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.kv5", "wells.kv5"}));
}

TEST_F(FileWriteTest, RefusesFoldersAndDevices) {
    EXPECT_EQ(WriteFileSafely(folder_.string(), std::string_view("x")),
              std::optional<std::string>("It is a folder, not a file"));
    EXPECT_EQ(WriteFileSafely("/dev/null", std::string_view("x")),
              std::optional<std::string>("It is not a regular file"));
    // A folder that does not exist still yields a message. Its exact wording is not pinned here.
    EXPECT_NE(WriteFileSafely(Path("missing/wells.kv5"), std::string_view("x")), std::nullopt);
}

// A write that fails part-way, as on a full disk: the old file stays whole, nothing is left
// behind, and the failure names the reason.
TEST_F(FileWriteTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string path = Path("wells.kv5");
    const std::string old(8192, 'o');
    Write(path, old);
    // A room of 0 fails the very first byte, and 4096 fails part-way. Both are below the 12002
    // bytes being written.
    for (const rlim_t room : {rlim_t{0}, rlim_t{4096}}) {
        SCOPED_TRACE(room);
        std::optional<std::string> failure;
        {
            test::FileSizeLimit limit(room);
            // The limit lives only inside these braces, so Read and Entries below run without it.
            failure = WriteFileSafely(path, {std::string(12000, 'n'), "\r\n"});
        }
        ASSERT_NE(failure, std::nullopt);
        EXPECT_EQ(*failure, std::strerror(EFBIG));
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(Entries(), std::vector<std::string>{"wells.kv5"});
    }
}

TEST_F(FileWriteTest, InPlaceWritePutsTheOldBytesBackWhenItFails) {
    const std::string path = Path("wells.kv5");
    Write(path, std::string(5000, 'o'));
    // The 5000-byte file ends up 8 bytes long, so an in-place write also cuts off what lies past
    // the new end.
    ASSERT_EQ(WriteFileInPlace(path, {"new", " text"}), std::nullopt);
    EXPECT_EQ(Read(path), "new text");

    const std::string old(6000, 'o');
    Write(path, old);
    std::optional<std::string> failure;
    {
        // The limit of 7000 lets the 9000 new bytes pass the old 6000 before the write fails. The
        // old content must then be written back.
        test::FileSizeLimit limit(7000);
        failure = WriteFileInPlace(path, {std::string(9000, 'n')});
    }
    ASSERT_NE(failure, std::nullopt);
    EXPECT_NE(failure->find("put back as it was"), std::string::npos) << *failure;
    EXPECT_EQ(Read(path), old);
}

// A save killed between naming its new file and renaming it over the target leaves that file
// behind; the next save of the target removes it, and only files that are surely such leftovers.
TEST_F(FileWriteTest, TheNextSaveRemovesTemporaryFilesOfEndedSaves) {
    // The child exits and is reaped at once, so its process number names an ended process for the
    // leftover names below.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string dead = std::to_string(ended);
    // The parent of the test process is running, so a leftover carrying this number must be kept.
    const std::string live = std::to_string(::getppid());

    const std::string path = Path("wells.kv5");
    Write(path, "old");
    const std::vector<std::string> kept = {
        ".other.kv5." + dead + ".Ab3xYz",  // another file's
        ".wells.kv5." + dead + ".Ab3xY",   // not a name the program gives
        ".wells.kv5." + live + ".Ab3xYz",  // its process still runs
        ".wells.kv5." + dead + ".Held00",  // someone holds its lock
        ".wells.kv5.backup",
    };
    const std::string stale = ".wells.kv5." + dead + ".Ab3xYz";
    for (const std::string& name : kept) Write(Path(name.c_str()), "left");
    Write(Path(stale.c_str()), "left");
    // An exclusive flock is held on this leftover while the save runs. The save must leave a file
    // that someone holds locked.
    const int held = ::open(Path(kept[3].c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_EQ(WriteFileSafely(path, std::string_view("new")), std::nullopt);
    ::close(held);
    std::vector<std::string> expected = kept;
    expected.push_back("wells.kv5");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(Read(path), "new");
}

TEST_F(FileWriteTest, FullFileSystemLeavesTheOldFileWhole) {
    const std::string mountPoint = Path("disk");
    fs::create_directory(mountPoint);
    test::SmallDisk disk(mountPoint);
    if (!disk.available()) GTEST_SKIP() << disk.why();
    const std::string path = mountPoint + "/wells.kv5";
    const std::string old(8192, 'o');
    Write(path, old);
    // Each round fills the disk to leave 0 or 4096 bytes free, both short of the 16000 bytes. The
    // filler is removed before the next round.
    for (const std::size_t free : {std::size_t{0}, std::size_t{4096}}) {
        SCOPED_TRACE(free);
        disk.fill(free);
        const std::optional<std::string> failure = WriteFileSafely(path, {std::string(16000, 'n')});
        ASSERT_NE(failure, std::nullopt);
        EXPECT_EQ(*failure, std::strerror(ENOSPC));
        EXPECT_EQ(Read(path), old);
        fs::remove(mountPoint + "/filler");
    }
    // Once the filler is gone there is room, and the same write succeeds.
    EXPECT_EQ(WriteFileSafely(path, {std::string(16000, 'n')}), std::nullopt);
    EXPECT_EQ(fs::file_size(path), 16000u);
}

}  // namespace
}  // namespace kolv
