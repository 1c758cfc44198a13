// Crash recovery: the unsaved document is copied into the data folder, the copy goes when the
// change is saved, and a copy a crashed run left behind is offered back at the next start.

#include "app/crash_recovery.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "app/document_controller.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "entry/document_edits.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"

namespace {

// A file that cannot be opened reads as an empty array, so a missing recovery copy compares as
// empty instead of failing the test.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A process number that no process has: a child that has ended.
pid_t EndedProcess() {
    // The child leaves at once through _exit, and waitpid reaps it, so the returned number belongs
    // to an ended run; a recovery file named after it looks like one left behind by a crashed
    // program.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The copy holds a header line, the document's own path and then the document text, and writing it
// leaves the document's file untouched.
TEST(CrashRecoveryTest, TheUnsavedDocumentIsCopiedAndTheCopyGoesOnSave) {
    QTemporaryDir data;
    QTemporaryDir files;
    const QString path = files.filePath("wells.kv5");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOLV_TEST_DATA_DIR "/reports.kv5"), path));
    ScriptedPrompts prompts;
    DocumentController controller(prompts);
    CrashRecovery recovery(controller, data.path());
    ASSERT_TRUE(controller.openPath(path));

    recovery.writeNow();  // unchanged: nothing to keep
    EXPECT_FALSE(QFile::exists(recovery.path()));

    // The comment makes the document differ from what was opened, so writeNow now has something to
    // keep.
    ASSERT_TRUE(controller.apply(
        kolv::StoreComment(controller.document(), controller.workingPointer(), "flushed")));
    recovery.writeNow();
    const QByteArray copy = ReadBytes(recovery.path());
    EXPECT_TRUE(copy.startsWith("KOLVWARE recovery\n" + path.toUtf8() + "\n"));
    EXPECT_TRUE(copy.endsWith(QByteArray::fromStdString(std::string(controller.document()))));
    // A saved file is the document followed by "\r\n", so this inequality shows that writeNow
    // changed only the copy and not the opened file.
    EXPECT_NE(ReadBytes(path),
              QByteArray::fromStdString(std::string(controller.document()) + "\r\n"));

    // Saving leaves no unsaved change, and the copy is removed with it.
    controller.save();
    EXPECT_FALSE(QFile::exists(recovery.path()));
}

// The copy left here carries a third header line, a time stamp, which the start-up prompt must
// show next to the path.
TEST(CrashRecoveryTest, ACopyLeftByACrashIsOfferedAndRestored) {
    QTemporaryDir data;
    const std::string document = kolv::NewDocument("2026/12/13", "07:30");
    const QString left =
        QDir(data.path()).filePath(QStringLiteral("recovery-%1.kvr").arg(EndedProcess()));
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("KOLVWARE recovery\n/data/wells.kv5\n2026-12-13 07:30\n");
        file.write(document.data(), static_cast<qint64>(document.size()));
    }
    // Each start removes the copy, as checked below, so the answer No runs first and the copy is
    // written again before the answer Yes.
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "restored" : "discarded");
        if (!QFile::exists(left)) {
            QFile file(left);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("KOLVWARE recovery\n/data/wells.kv5\n2026-12-13 07:30\n");
            file.write(document.data(), static_cast<qint64>(document.size()));
        }
        ScriptedPrompts prompts;
        prompts.answers = {answer};
        // Building the window finds the copy in the data folder and asks exactly one question,
        // answered from the script.
        MainWindow window(prompts, data.path());
        const auto asked = prompts.messages();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].text.contains("/data/wells.kv5"));
        EXPECT_TRUE(asked[0].text.contains("2026-12-13 07:30"));
        EXPECT_FALSE(QFile::exists(left));
        // Restoring brings back the document text, marks it unsaved and takes its file name from
        // the copy's header; declining leaves no file open.
        if (answer == PromptAnswer::Yes) {
            EXPECT_EQ(window.controller().document(), document);
            EXPECT_TRUE(window.state().DirtyFlag);
            EXPECT_EQ(window.state().CurrentFileName, "/data/wells.kv5");
        } else {
            EXPECT_FALSE(window.state().DirtyFlag);
            EXPECT_TRUE(window.state().CurrentFileName.isEmpty());
        }
    }
}

// Told to end (SIGTERM when the session ends), the program asks nothing: the unsaved document
// stays in a recovery copy for the next start, and the data file's lock goes with the window.
TEST(CrashRecoveryTest, AProgramToldToEndKeepsItsCopyAndLetsTheLockGo) {
    QTemporaryDir data;
    QTemporaryDir files;
    const QString path = files.filePath("wells.kv5");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOLV_TEST_DATA_DIR "/reports.kv5"), path));
    // Opening the file creates this lock beside it, which the first assertion in the block checks.
    const QString lock = files.filePath(".~lock.wells.kv5#");
    QString copy;
    {
        ScriptedPrompts prompts;
        MainWindow window(prompts, data.path());
        DocumentController& controller = window.controller();
        ASSERT_TRUE(controller.openPath(path));
        ASSERT_TRUE(QFile::exists(lock));
        ASSERT_TRUE(controller.apply(kolv::StoreComment(
            controller.workingText(), controller.workingPointer(), "typed before the end")));
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::received, &window,
                         &MainWindow::endSession);
        // qWait runs the event loop for 50 ms, which gives the termination handling time to reach
        // endSession before the checks.
        std::raise(SIGTERM);
        QTest::qWait(50);
        // The copy is named after this process's own number, in the same form as the file left by
        // a crash in the previous test.
        copy = QDir(data.path()).filePath(QStringLiteral("recovery-%1.kvr").arg(::getpid()));
        EXPECT_TRUE(prompts.messages().empty());
    }
    // The window is destroyed at the end of the block, and the lock must be gone by then while the
    // recovery copy remains.
    EXPECT_FALSE(QFile::exists(lock));
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(ReadBytes(copy).contains("typed before the end"));
    QFile::remove(copy);
}

}  // namespace
