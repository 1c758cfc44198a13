#include "capture/replace_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(::chmod(folderName.constData(), 0555), 0);
    // An administrator may write anywhere; there is nothing to show then.
    if (Write(folder + "/probe", "x")) {
        QFile::remove(folder + "/probe");
        ::chmod(folderName.constData(), 0755);
        GTEST_SKIP() << "this user may create files in a read-only folder";
    }

    EXPECT_EQ(WriteReplacing(path, "new picture"), ReplaceResult::Written);
    EXPECT_EQ(Read(path), "new picture");
    // A file that does not exist yet cannot be made there.
    EXPECT_EQ(WriteReplacing(folder + "/other.jpg", "picture"), ReplaceResult::CannotWrite);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chart.jpg"});
    ::chmod(folderName.constData(), 0755);
}
