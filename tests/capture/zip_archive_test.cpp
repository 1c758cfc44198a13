/*
 * Checks ZipArchive against a small tree that is rebuilt in a temporary folder for each test. The
 * tests cover which entries the specs and switches select, how names are stored, updating and
 * freshening by time, line-end conversion, deletion, callbacks, encryption and a target that is
 * not an archive. Each test fills the spec list, sets switches, runs Zip or Delete and reads the
 * archive back through capture_test::ZipEntryNames and ZipEntryData. The fixture places out.zip
 * inside the tree and sets the base path to the tree's root, where relative specs resolve.
 */
#include "capture/zip_archive.h"

#include <gtest/gtest.h>

#include <zip.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/capture/capture_test_support.h"

using capture_test::ZipEntryData;
using capture_test::ZipEntryNames;
using vistrap::ZipArchive;

namespace {

// Binary content: a zero byte in the middle, so no line-end conversion applies.
QByteArray ChartBytes() {
    // sizeof counts the terminating zero the literal adds, so one byte is taken off; the zero
    // inside the literal stays part of the data.
    static constexpr char kBytes[] = "\xFF\xD8 picture \0 bytes";
    return QByteArray(kBytes, sizeof kBytes - 1);
}

// A small tree of files:
//   chart.jpg, notes.txt (LF lines), dos.txt (CRLF lines), .hidden,
//   sub/inner.txt, sub/deeper/deep.jpg, .secret/key.txt
class ZipArchiveTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Write("chart.jpg", ChartBytes());
        Write("notes.txt", "one\ntwo\n");
        Write("dos.txt", "one\r\ntwo\r\n");
        Write(".hidden", "hidden");
        Write("sub/inner.txt", "inner");
        Write("sub/deeper/deep.jpg", "deep");
        Write(".secret/key.txt", "key");
        zip_.SetZipFile(Path("out.zip"));
        zip_.SetBasePath(dir_.path());
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Write(const QString& name, const QByteArray& data) {
        // Parent folders are made first so that nested names such as sub/deeper/deep.jpg can be
        // written.
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QStringList Entries() const {
        // Sorting makes the comparisons independent of the order in which entries were added.
        QStringList names = ZipEntryNames(zip_.ZipFile());
        names.sort();
        return names;
    }

    QTemporaryDir dir_;
    ZipArchive zip_;
};

}  // namespace

TEST_F(ZipArchiveTest, NewObjectStartsWithoutFolderNamesOrRecursion) {
    const ZipArchive fresh;
    EXPECT_FALSE(fresh.StoreDirectories());
    EXPECT_FALSE(fresh.StoreFolderNames());
    EXPECT_FALSE(fresh.RecurseSubDirs());
    EXPECT_FALSE(fresh.Encrypt());
    EXPECT_EQ(fresh.FileSpecCount(), 0);

    zip_.AddFileSpec("a");
    zip_.AddFileSpec("b");
    EXPECT_EQ(zip_.FileSpecCount(), 2);
    // FileSpec counts from 1; index 0 and any index past the count give an empty string.
    EXPECT_EQ(zip_.FileSpec(1), "a");
    EXPECT_EQ(zip_.FileSpec(2), "b");
    EXPECT_EQ(zip_.FileSpec(0), "");
    EXPECT_EQ(zip_.FileSpec(3), "");
    zip_.ClearFileSpecs();
    EXPECT_EQ(zip_.FileSpecCount(), 0);
}

TEST_F(ZipArchiveTest, OneFileWithoutFolderNames) {
    zip_.AddFileSpec(Path("sub/deeper/deep.jpg"));  // absolute
    // Without folder names only the file name is stored, even for an absolute spec.
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), QStringList{"deep.jpg"});
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "deep.jpg"), "deep");
}

// Which entries the switches give for the same list of files.
TEST_F(ZipArchiveTest, SwitchesChooseTheEntries) {
    // A folder spec yields files only when recursing, and entries ending in / appear only with
    // directories on. "*" leaves out dot files unless hidden files are included, but a dot file
    // named outright is taken. An absolute spec with folder names is stored without its leading
    // slash.
    const struct {
        const char* what;
        QStringList fileSpecs;
        bool folderNames, directories, recurse, hidden;
        QStringList entries;
    } cases[] = {
        {"names only",
         {"chart.jpg", "sub/inner.txt"},
         false,
         false,
         false,
         false,
         {"chart.jpg", "inner.txt"}},
        {"folder names",
         {"chart.jpg", "sub/inner.txt"},
         true,
         false,
         false,
         false,
         {"chart.jpg", "sub/inner.txt"}},
        {"wildcard", {"*.txt"}, false, false, false, false, {"dos.txt", "notes.txt"}},
        {"wildcard, recursing",
         {"*.jpg"},
         true,
         false,
         true,
         false,
         {"chart.jpg", "sub/deeper/deep.jpg"}},
        {"folder, not recursing", {"sub"}, true, false, false, false, {}},
        {"folder, recursing",
         {"sub"},
         true,
         false,
         true,
         false,
         {"sub/deeper/deep.jpg", "sub/inner.txt"}},
        {"folder entries",
         {"sub"},
         true,
         true,
         true,
         false,
         {"sub/", "sub/deeper/", "sub/deeper/deep.jpg", "sub/inner.txt"}},
        {"hidden left out",
         {"*"},
         false,
         false,
         false,
         false,
         {"chart.jpg", "dos.txt", "notes.txt"}},
        {"hidden taken",
         {"*"},
         true,
         false,
         true,
         true,
         {".hidden", ".secret/key.txt", "chart.jpg", "dos.txt", "notes.txt", "sub/deeper/deep.jpg",
          "sub/inner.txt"}},
        {"named hidden file", {".hidden"}, false, false, false, false, {".hidden"}},
        {"absolute path",
         {Path("notes.txt")},
         true,
         false,
         false,
         false,
         {Path("notes.txt").mid(1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The archive is removed before each case because zipping into an existing archive keeps
        // its other entries, which would carry over from the previous case.
        QFile::remove(zip_.ZipFile());
        zip_.ClearFileSpecs();
        for (const QString& file : c.fileSpecs) zip_.AddFileSpec(file);
        zip_.SetStoreFolderNames(c.folderNames);
        zip_.SetStoreDirectories(c.directories);
        zip_.SetRecurseSubDirs(c.recurse);
        zip_.SetIncludeSystemAndHiddenFiles(c.hidden);
        const int result = zip_.Zip();
        // When nothing matches, as with a folder spec and no recursion, Zip reports kNothingToDo
        // and creates no archive.
        if (c.entries.isEmpty()) {
            EXPECT_EQ(result, ZipArchive::kNothingToDo);
            EXPECT_FALSE(QFile::exists(zip_.ZipFile()));
        } else {
            EXPECT_EQ(result, ZipArchive::kOk);
            EXPECT_EQ(Entries(), c.entries);
        }
    }
}

TEST_F(ZipArchiveTest, ARelativeArchiveNameIsTakenFromTheBasePath) {
    // The current folder is elsewhere; only BasePath says where "out.zip" is.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    zip_.SetZipFile("out.zip");
    zip_.AddFileSpec("notes.txt");
    zip_.AddFileSpec("chart.jpg");
    const int zipped = zip_.Zip();
    zip_.ClearFileSpecs();
    zip_.AddFileSpec("notes.txt");
    const int deleted = zip_.Delete();
    // The working folder is restored before any expectation runs; no assertion between the two
    // setCurrent calls can return early.
    QDir::setCurrent(previous);

    EXPECT_EQ(zipped, ZipArchive::kOk);
    EXPECT_EQ(deleted, ZipArchive::kOk);
    EXPECT_EQ(ZipEntryNames(Path("out.zip")), QStringList{"chart.jpg"});
    // Nothing was written relative to the working folder.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(ZipArchiveTest, StoredNamesNeverClimbOutOfTheFolder) {
    zip_.SetBasePath(Path("sub"));
    zip_.SetStoreFolderNames(true);
    // From base sub, ../notes.txt is stored as notes.txt and deeper/../inner.txt as inner.txt, so
    // no stored name climbs above the base.
    zip_.AddFileSpec("../notes.txt");
    zip_.AddFileSpec("deeper/../inner.txt");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), (QStringList{"inner.txt", "notes.txt"}));
}

TEST_F(ZipArchiveTest, ZippingAgainReplacesEntriesAndKeepsOthers) {
    zip_.AddFileSpec("chart.jpg");
    zip_.AddFileSpec("notes.txt");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);

    Write("notes.txt", "changed\n");
    zip_.ClearFileSpecs();
    zip_.AddFileSpec("notes.txt");
    // This Zip names only notes.txt, yet chart.jpg stays in the archive and notes.txt takes the
    // new content.
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), (QStringList{"chart.jpg", "notes.txt"}));
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt"), "changed\n");
}

TEST_F(ZipArchiveTest, UpdateAndFreshenLookAtTimes) {
    zip_.AddFileSpec("notes.txt");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    const QDateTime stored = QFileInfo(Path("notes.txt")).lastModified();

    // Same time, new content: not newer, so neither switch replaces it; Freshen adds nothing.
    Write("notes.txt", "same time\n");
    {
        QFile file(Path("notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set back to the recorded one, so the new content looks no newer
        // than the stored entry.
        ASSERT_TRUE(file.setFileTime(stored, QFileDevice::FileModificationTime));
    }
    zip_.AddFileSpec("dos.txt");
    // Freshen only replaces entries that are already present and newer. notes.txt is not newer and
    // dos.txt is absent, so neither is written.
    zip_.SetFreshenFiles(true);
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), QStringList{"notes.txt"});
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt"), "one\ntwo\n");

    zip_.SetFreshenFiles(false);
    // Update adds dos.txt because it is absent, but still skips notes.txt because its time is the
    // same.
    zip_.SetUpdateOnlyIfNewer(true);
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), (QStringList{"dos.txt", "notes.txt"}));
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt"), "one\ntwo\n");

    // Newer: replaced.
    {
        QFile file(Path("notes.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // A minute later than the stored time counts as newer, so the next Zip replaces notes.txt
        // with the content written above.
        ASSERT_TRUE(file.setFileTime(stored.addSecs(60), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt"), "same time\n");
}

TEST_F(ZipArchiveTest, LineEndConversionLeavesBinaryFilesAlone) {
    const struct {
        bool crlfToLf, lfToCrlf;
        QByteArray notes, dos;
    } cases[] = {
        {false, false, "one\ntwo\n", "one\r\ntwo\r\n"},
        {true, false, "one\ntwo\n", "one\ntwo\n"},
        {false, true, "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.crlfToLf << c.lfToCrlf);
        QFile::remove(zip_.ZipFile());
        zip_.ClearFileSpecs();
        for (const char* name : {"notes.txt", "dos.txt", "chart.jpg"}) zip_.AddFileSpec(name);
        zip_.SetConvertCRLFToLF(c.crlfToLf);
        zip_.SetConvertLFToCRLF(c.lfToCrlf);
        ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
        // CRLF to LF rewrites dos.txt, and LF to CRLF rewrites notes.txt. A file already in the
        // target form stays as it is, and chart.jpg stays byte for byte because of its zero byte.
        EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt"), c.notes);
        EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "dos.txt"), c.dos);
        EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "chart.jpg"), ChartBytes());
    }
}

TEST_F(ZipArchiveTest, DeleteRemovesTheListedEntries) {
    for (const char* name : {"chart.jpg", "notes.txt", "dos.txt"}) zip_.AddFileSpec(name);
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);

    zip_.ClearFileSpecs();
    zip_.AddFileSpec("notes.txt");
    zip_.AddFileSpec(Path("chart.jpg"));  // a path: the entry is matched by its file name
    // Delete removes archive entries only; the source files stay on disk.
    ASSERT_EQ(zip_.Delete(), ZipArchive::kOk);
    EXPECT_EQ(Entries(), QStringList{"dos.txt"});
    EXPECT_TRUE(QFile::exists(Path("notes.txt")));

    zip_.ClearFileSpecs();
    zip_.AddFileSpec("missing.txt");
    // A spec that matches no entry gives kNothingToDo and leaves the archive as it was. An archive
    // that does not exist gives kArchiveError.
    EXPECT_EQ(zip_.Delete(), ZipArchive::kNothingToDo);
    EXPECT_EQ(Entries(), QStringList{"dos.txt"});

    zip_.SetZipFile(Path("none.zip"));
    EXPECT_EQ(zip_.Delete(), ZipArchive::kArchiveError);
}

TEST_F(ZipArchiveTest, CallbacksReportAndCancel) {
    QStringList progress, service;
    zip_.Progress = [&](const QString& message) { progress.append(message); };
    zip_.Service = [&](const QString& message, bool& cancel) {
        service.append(message);
        // Service gets each file name before that file is added, and it cancels when it sees
        // notes.txt.
        cancel = message == "notes.txt";
    };
    zip_.AddFileSpec("chart.jpg");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_EQ(progress, QStringList{"  adding: chart.jpg"});
    EXPECT_EQ(service, QStringList{"chart.jpg"});

    // A cancel leaves the archive as it was.
    zip_.AddFileSpec("notes.txt");
    // chart.jpg is listed again ahead of notes.txt, but the cancel on notes.txt leaves the archive
    // with only its earlier entry.
    EXPECT_EQ(zip_.Zip(), ZipArchive::kCancelled);
    EXPECT_EQ(Entries(), QStringList{"chart.jpg"});

    // Quiet: no progress at all; a missing file is only a warning.
    progress.clear();
    zip_.Service = nullptr;
    // With Service cleared, the quiet level suppresses every Progress message.
    zip_.SetMessageLevel(ZipArchive::kQuiet);
    zip_.ClearFileSpecs();
    zip_.AddFileSpec("dos.txt");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    EXPECT_TRUE(progress.isEmpty());

    zip_.SetMessageLevel(ZipArchive::kNormal);
    zip_.ClearFileSpecs();
    zip_.AddFileSpec("gone.txt");
    zip_.AddFileSpec("notes.txt");
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    // A name that matches nothing gives a warning message, yet the result stays kOk and the other
    // file is still added.
    EXPECT_EQ(progress,
              (QStringList{"  zip warning: name not matched: gone.txt", "  adding: notes.txt"}));
}

TEST_F(ZipArchiveTest, EncryptionNeedsAPassword) {
    zip_.SetEncrypt(true);
    zip_.AddFileSpec("notes.txt");
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        zip_.PasswordRequest = [&](QString& password, bool& cancelled) {
            // Both an empty password and a cancelled request give kNoPassword and leave no archive
            // file.
            password = cancel ? "typed" : "";
            cancelled = cancel;
        };
        EXPECT_EQ(zip_.Zip(), ZipArchive::kNoPassword);
        EXPECT_FALSE(QFile::exists(zip_.ZipFile()));
    }

    zip_.PasswordRequest = [](QString& password, bool&) { password = "s3cret"; };
    ASSERT_EQ(zip_.Zip(), ZipArchive::kOk);
    // Reading without the password gets nothing back; with the password it gets the original text.
    EXPECT_TRUE(ZipEntryData(zip_.ZipFile(), "notes.txt").isEmpty());
    EXPECT_EQ(ZipEntryData(zip_.ZipFile(), "notes.txt", "s3cret"), "one\ntwo\n");
}

TEST_F(ZipArchiveTest, AFileThatIsNoArchiveIsLeftAlone) {
    Write("out.zip", "not an archive");
    zip_.AddFileSpec("notes.txt");
    // A target that exists but is not an archive makes Zip return kArchiveError and leaves the
    // file's content untouched.
    EXPECT_EQ(zip_.Zip(), ZipArchive::kArchiveError);
    QFile file(zip_.ZipFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not an archive");
}
