#include "capture/replace_file.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/full_disk.h"

using vistrap::ReplaceResult;
using vistrap::WriteReplacing;

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

struct WriteOutcome {
    bool ran = false;
    ReplaceResult existing = ReplaceResult::CannotWrite;
    ReplaceResult fresh = ReplaceResult::CannotWrite;
};

WriteOutcome WriteBoth(const QString& existing, const QString& fresh) {
    return {true, WriteReplacing(existing, "new picture"), WriteReplacing(fresh, "picture")};
}

// Writes "new picture" over `existing` and tries to create `fresh`, as a user whom the folder's
// permissions bind. The administrator may write anywhere, so under that account the writes run in
// a child process that has given up its rights. `ran` is false where no such user can be had.
WriteOutcome WriteAsOrdinaryUser(const QString& existing, const QString& fresh) {
    const auto folderTakesNewFiles = [&] {
        if (!Write(fresh, "probe")) return false;
        QFile::remove(fresh);
        return true;
    };
    if (::geteuid() != 0)
        return folderTakesNewFiles() ? WriteOutcome{} : WriteBoth(existing, fresh);

    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 ||
            folderTakesNewFiles()) {
            ::_exit(255);
        }
        const WriteOutcome outcome = WriteBoth(existing, fresh);
        ::_exit(static_cast<int>(outcome.existing) * 4 + static_cast<int>(outcome.fresh));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255) {
        return {};
    }
    return {true, static_cast<ReplaceResult>(WEXITSTATUS(status) / 4),
            static_cast<ReplaceResult>(WEXITSTATUS(status) % 4)};
}

}  // namespace

TEST(ReplaceFileTest, TheNewFileTakesTheOldOnesPlaceWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.bmp");
    ASSERT_TRUE(Write(path, "old picture"));
    // A second name for the old file: a write in place would change what it shows too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(dir.filePath("old.bmp")).constData()),
              0);

    EXPECT_EQ(WriteReplacing(path, "new picture"), ReplaceResult::Written);
    EXPECT_EQ(Read(path), "new picture");
    EXPECT_EQ(Read(dir.filePath("old.bmp")), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"chart.bmp", "old.bmp"}));
}

TEST(ReplaceFileTest, AFolderThatTakesNoNewFileStillTakesAWritableFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/chart.jpg";
    ASSERT_TRUE(Write(path, "old picture"));
    // Anyone may write the file, no one but its owner may add to the folder, and the owner may
    // not either once the folder is read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    const WriteOutcome outcome = WriteAsOrdinaryUser(path, folder + "/other.jpg");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (!outcome.ran) GTEST_SKIP() << "no user here is kept out of a read-only folder";

    EXPECT_EQ(outcome.existing, ReplaceResult::Written);
    EXPECT_EQ(Read(path), "new picture");
    // A file that does not exist yet cannot be made there.
    EXPECT_EQ(outcome.fresh, ReplaceResult::CannotWrite);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chart.jpg"});
}

TEST(ReplaceFileTest, AFullDiskKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.jpg");
    ASSERT_TRUE(Write(path, QByteArray(3000, 'o')));
    for (const rlim_t room : {rlim_t{0}, rlim_t{1000}}) {
        SCOPED_TRACE(room);
        ReplaceResult result = ReplaceResult::Written;
        {
            kolv::test::FileSizeLimit full(room);
            result = WriteReplacing(path, QByteArray(5000, 'n'));
        }
        EXPECT_EQ(result, ReplaceResult::CannotWrite);
        EXPECT_EQ(Read(path), QByteArray(3000, 'o'));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.jpg"});
    }
}
