// The document controller without a window: New, Open, Save, Save As, the changed-document guard,
// edits and the working sample, with scripted answers to every question.

#include "app/document_controller.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "entry/document_edits.h"
#include "store/data_file.h"
#include "store/document.h"
#include "tests/support/full_disk.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_files.h"

namespace {

using kolv::testing::FixturePath;
using kolv::testing::ReadBytes;
using kolv::testing::WriteBytes;

const QString kGuardText = QStringLiteral(
    "The contents of the current file have changed.  Do you want to save the current file before "
    "proceeding?");
const std::string kEmptyDocument =
    "~<KOLVWAREV5>\r~<DC~2026/12/12>\r~<TC~09:30>\r~<END KOLVWARE DATA FILE>~";

// A sample header with the given name and extra fields, as stored.
std::string Sample(const std::string& name, const std::string& fields) {
    return "~<START SAMPLE~" + name + ">\r~<SN~" + name + ">ESN~\r" + fields + "~<START RECORDS~" +
           name + ">\r~<END RECORDS~" + name + ">\r~<END SAMPLE~" + name + ">\r";
}

// What the controller reported, in order.
struct Reports {
    std::vector<QStringList> replaced;  // the names listed by each replacement
    std::vector<kolv::TextEdit> changes;
    std::vector<std::size_t> workingSamples;
    std::vector<bool> dirty;
    QStringList fileNames;
    std::vector<QStringList> relisted;  // the list's names after an undo or redo changed its rows

    void listen(DocumentController& c) {
        QObject::connect(&c, &DocumentController::documentReplaced,
                         [this](const std::vector<ListedSample>& samples) {
                             QStringList names;
                             for (const auto& s : samples) names << s.name;
                             replaced.push_back(names);
                         });
        QObject::connect(&c, &DocumentController::documentChanged,
                         [this](const kolv::TextEdit& e) { changes.push_back(e); });
        QObject::connect(&c, &DocumentController::workingSampleChanged,
                         [this](std::size_t p) { workingSamples.push_back(p); });
        QObject::connect(&c, &DocumentController::dirtyFlagChanged,
                         [this](bool d) { dirty.push_back(d); });
        QObject::connect(&c, &DocumentController::fileNameChanged,
                         [this](const QString& f) { fileNames << f; });
        QObject::connect(&c, &DocumentController::sampleRowsChanged, [this, &c] {
            QStringList names;
            const kolv::SampleList& rows = c.samples();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                names << QString::fromStdString(
                    std::string(rows.Text(i, kolv::SampleColumn::Name)));
            }
            relisted.push_back(names);
        });
    }
    bool none() const {
        return replaced.empty() && changes.empty() && workingSamples.empty() && dirty.empty() &&
               fileNames.isEmpty() && relisted.empty();
    }
};

class DocumentControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { makeController(); }

    // A fresh controller with the empty document of 2026/12/12 09:30, listened to.
    void makeController() {
        prompts = std::make_unique<ScriptedPrompts>();
        controller = std::make_unique<DocumentController>(
            *prompts, [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        controller->newDocument();
        reports = Reports();
        reports.listen(*controller);
    }

    // A changed document that has never been saved.
    void makeChanges() {
        const std::string_view doc = controller->document();
        ASSERT_TRUE(controller->apply({doc.rfind(kolv::kTrailer), "", Sample("x", ""), {}}));
        prompts->calls.clear();
    }

    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<DocumentController> controller;
    Reports reports;
};

TEST_F(DocumentControllerTest, NewMakesTheEmptyDocumentOfTheClock) {
    EXPECT_EQ(controller->document(), kEmptyDocument);
    EXPECT_FALSE(controller->state().DirtyFlag);
    EXPECT_TRUE(controller->state().CurrentFileName.isEmpty());
    EXPECT_FALSE(controller->hasSamples());

    makeChanges();
    EXPECT_TRUE(controller->hasSamples());
    EXPECT_EQ(reports.dirty, std::vector<bool>{true});
    reports = Reports();
    prompts->answers = {PromptAnswer::No};
    controller->newDocument();
    EXPECT_EQ(controller->document(), kEmptyDocument);
    EXPECT_EQ(reports.replaced, std::vector<QStringList>{QStringList()});
    EXPECT_EQ(reports.dirty, std::vector<bool>{false});
    EXPECT_TRUE(reports.workingSamples.empty());
}

// The guard before New, Open and closing, with each answer.
TEST_F(DocumentControllerTest, GuardAnswers) {
    enum class Operation { New, Open, Close };
    enum class SaveAs { NotAsked, Cancelled, Saved, Fails };
    struct Case {
        const char* name;
        Operation operation;
        PromptAnswer answer;
        SaveAs saveAs;
        bool goesOn;
    };
    const Case cases[] = {
        {"new, cancel", Operation::New, PromptAnswer::Cancel, SaveAs::NotAsked, false},
        {"new, no", Operation::New, PromptAnswer::No, SaveAs::NotAsked, true},
        {"new, yes, Save As cancelled", Operation::New, PromptAnswer::Yes, SaveAs::Cancelled,
         false},
        {"new, yes, saved", Operation::New, PromptAnswer::Yes, SaveAs::Saved, true},
        {"new, yes, saving fails", Operation::New, PromptAnswer::Yes, SaveAs::Fails, false},
        {"open, cancel", Operation::Open, PromptAnswer::Cancel, SaveAs::NotAsked, false},
        {"open, no", Operation::Open, PromptAnswer::No, SaveAs::NotAsked, true},
        {"open, yes, saved", Operation::Open, PromptAnswer::Yes, SaveAs::Saved, true},
        {"close, cancel", Operation::Close, PromptAnswer::Cancel, SaveAs::NotAsked, false},
        {"close, no", Operation::Close, PromptAnswer::No, SaveAs::NotAsked, true},
        {"close, yes, Save As cancelled", Operation::Close, PromptAnswer::Yes, SaveAs::Cancelled,
         false},
        {"close, yes, saved", Operation::Close, PromptAnswer::Yes, SaveAs::Saved, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString saved = dir.filePath("saved.kv5");
        makeController();
        makeChanges();
        const std::string changed(controller->document());

        prompts->answers = {c.answer};
        if (c.saveAs == SaveAs::Cancelled) prompts->fileNames = {std::nullopt};
        if (c.saveAs == SaveAs::Saved) prompts->fileNames = {saved};
        if (c.saveAs == SaveAs::Fails) prompts->fileNames = {dir.filePath("missing/saved.kv5")};
        const bool opens = c.operation == Operation::Open && c.goesOn;
        // A copy: the controller locks the file it opens, and other tests open the fixture too.
        const QString fixture = dir.filePath("well4.kv5");
        ASSERT_TRUE(QFile::copy(FixturePath("well4.kv5"), fixture));
        if (opens) prompts->fileNames.push_back(fixture);

        bool wentOn = false;
        switch (c.operation) {
            case Operation::New:
                controller->newDocument();
                wentOn = controller->document() == kEmptyDocument;
                break;
            case Operation::Open:
                controller->openDocument();
                wentOn = controller->state().CurrentFileName == fixture;
                break;
            case Operation::Close:
                wentOn = controller->confirmDiscardChanges();
                break;
        }
        EXPECT_EQ(wentOn, c.goesOn);
        EXPECT_TRUE(prompts->allUsed());

        const auto messages = prompts->messages();
        ASSERT_EQ(messages.size(), c.saveAs == SaveAs::Fails ? 2u : 1u);
        EXPECT_EQ(messages[0].icon, PromptIcon::Question);
        EXPECT_EQ(messages[0].title, "KOLV-WARE v5");
        EXPECT_EQ(messages[0].text, kGuardText);
        EXPECT_EQ(messages[0].buttons, PromptButtons::YesNoCancel);

        // Whatever happened, the changes are either kept in memory or safe on disk.
        const bool replaced = c.operation != Operation::Close && c.goesOn;
        EXPECT_EQ(controller->document() == changed, !replaced);
        EXPECT_EQ(controller->state().DirtyFlag,
                  !c.goesOn || (c.operation == Operation::Close && c.answer == PromptAnswer::No));
        if (c.saveAs == SaveAs::Saved) {
            EXPECT_EQ(ReadBytes(saved), QByteArray::fromStdString(changed + "\r\n"));
        }
        if (c.operation == Operation::New && c.goesOn) {
            EXPECT_TRUE(controller->state().CurrentFileName.isEmpty());  // New forgets the name
        }
    }
}

TEST_F(DocumentControllerTest, AnUnchangedDocumentAsksNothing) {
    EXPECT_TRUE(controller->confirmDiscardChanges());
    EXPECT_FALSE(controller->state().SaveSucceeded);
    controller->newDocument();
    EXPECT_TRUE(prompts->calls.empty());

    // Open asks only for the file; a cancelled dialog changes nothing.
    prompts->fileNames = {std::nullopt};
    controller->openDocument();
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].kind, RecordedPrompt::Kind::OpenFile);
    EXPECT_EQ(prompts->calls[0].title, "Open KOLV-WARE v5 File");
    EXPECT_EQ(prompts->calls[0].text, "KOLV-WARE v5 Files (*.kv5)");
    EXPECT_EQ(controller->document(), kEmptyDocument);
    EXPECT_EQ(reports.replaced.size(), 1u);  // the New above

    // Save without a file name is Save As; a cancelled dialog changes nothing.
    prompts->calls.clear();
    prompts->fileNames = {std::nullopt};
    controller->save();
    ASSERT_EQ(prompts->calls.size(), 1u);
    EXPECT_EQ(prompts->calls[0].kind, RecordedPrompt::Kind::SaveFile);
    EXPECT_EQ(prompts->calls[0].title, "Save KOLV-WARE v5 File");
    EXPECT_EQ(prompts->calls[0].text, "KOLV-WARE v5 Files (*.kv5)");
    EXPECT_FALSE(controller->state().SaveSucceeded);
}

TEST_F(DocumentControllerTest, OpenListsTheSamplesAndMakesTheFirstOneWorking) {
    const std::string doc = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE")) +
                            Sample("A", "~<FC~1>EFC~\r~<NP~0>ENP~\r") +
                            Sample("B", "~<FC~0>EFC~\r~<NP~2>ENP~\r") +
                            "~<END KOLVWARE DATA FILE>~\r\n";
    QTemporaryDir dir;
    const QString path = dir.filePath("two.kv5");
    ASSERT_TRUE(WriteBytes(path, QByteArray::fromStdString(doc)));
    makeChanges();
    reports = Reports();

    ASSERT_TRUE(controller->openPath(path));
    EXPECT_EQ(controller->document(), doc);  // every byte as it is, the line end included
    EXPECT_EQ(controller->state().CurrentFileName, path);
    EXPECT_TRUE(controller->state().SaveSucceeded);
    EXPECT_FALSE(controller->state().DirtyFlag);
    EXPECT_EQ(reports.replaced, std::vector<QStringList>{(QStringList{"A", "B"})});
    EXPECT_EQ(reports.workingSamples, std::vector<std::size_t>{doc.find("~<START SAMPLE~A>")});
    EXPECT_EQ(reports.dirty, std::vector<bool>{false});
    EXPECT_EQ(reports.fileNames, QStringList{path});
    EXPECT_EQ(controller->workingPointer(), doc.find("~<START SAMPLE~A>"));
    EXPECT_EQ(controller->workingSample().familyCodeMode, kolv::FamilyCodeMode::On);
    EXPECT_EQ(controller->workingSample().pumpTimeCount, 0);

    ASSERT_TRUE(controller->setWorkingSample(doc.find("~<START SAMPLE~B>")));
    EXPECT_EQ(controller->workingSample().familyCodeMode, kolv::FamilyCodeMode::Off);
    EXPECT_EQ(controller->workingSample().pumpTimeCount, 2);
}

TEST_F(DocumentControllerTest, AFileThatCannotBeReadLeavesEverythingAsItWas) {
    makeChanges();
    const std::string before(controller->document());
    reports = Reports();
    QTemporaryDir dir;
    // A pipe without a writer must not freeze the window, nor /dev/zero fill the memory.
    const QString fifo = dir.filePath("pipe.kv5");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path :
         {dir.filePath("missing.kv5"), dir.path(), fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        prompts->calls.clear();
        EXPECT_FALSE(controller->openPath(path));
        const auto messages = prompts->messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "KOLV-WARE v5");
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The file %1 could not be opened.  ")
                                                    .arg(QDir::toNativeSeparators(path))))
            << messages[0].text.toStdString();
        EXPECT_EQ(controller->document(), before);
        EXPECT_TRUE(controller->state().CurrentFileName.isEmpty());
        EXPECT_TRUE(controller->state().DirtyFlag);
        EXPECT_TRUE(reports.none());
    }
}

TEST_F(DocumentControllerTest, AFileThatIsNotADataFileOpensOnlyWhenTheUserSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    const QByteArray report = "Sample Name: Well 4\r\n";
    ASSERT_TRUE(WriteBytes(path, report));
    const std::string before(controller->document());
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        prompts->calls.clear();
        prompts->answers = {answer};
        EXPECT_EQ(controller->openPath(path), answer == PromptAnswer::Yes);
        const auto messages = prompts->messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  "report.txt does not look like a KOLV-WARE data file.  Open it anyway?");
        EXPECT_EQ(messages[0].buttons, PromptButtons::YesNoDefaultNo);
        EXPECT_EQ(controller->document(),
                  answer == PromptAnswer::Yes ? report.toStdString() : before);
    }
    // Without a change nothing but the opened bytes and the line end of every save is written.
    controller->save();
    EXPECT_EQ(ReadBytes(path), report + "\r\n");
}

TEST_F(DocumentControllerTest, ADamagedFileOpensWithOneMessageNamingItsDamagedSamples) {
    // Four samples; three lose a field, one is cut inside a tester record: all four are named
    // up to three, and the file still opens with what can be read.
    std::string doc = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE"));
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        kolv::SampleHeader h;
        h.name = name;
        h.dateReceived = h.startDate = h.storeUntil = "3/14/2006";
        h.startTime = "09:15";
        h.temperature = "22 C";
        doc += kolv::SampleBlock(h);
    }
    doc += "~<END KOLVWARE DATA FILE>~\r\n";
    for (const char* name : {"B", "C", "D", "E"}) {
        const std::size_t at = doc.find(std::string("~<SN~") + name + ">ESN~\r");
        doc.erase(at, 11);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.kv5");
    ASSERT_TRUE(WriteBytes(path, QByteArray::fromStdString(doc)));
    ASSERT_TRUE(controller->openPath(path));
    EXPECT_EQ(controller->document(), doc);
    const auto messages = prompts->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("The file %1 is damaged.  4 of its 5 samples are "
                             "damaged: B, C, D and 1 more.  They show what could be "
                             "read of them.")
                  .arg(QDir::toNativeSeparators(path)));
}

TEST_F(DocumentControllerTest, ANameThatIsNotUtf8OpensAndSavesUnderItsOwnBytes) {
    QTemporaryDir dir;
    const std::string local = QFile::encodeName(dir.path()).toStdString() + "/Brunnen \xe4.kv5";
    const std::string doc = kolv::NewDocument("2026/12/13", "06:30") + "\r\n";
    ASSERT_TRUE(std::ofstream(local, std::ios::binary) << doc);
    ASSERT_TRUE(controller->openLocalPath(local));
    EXPECT_EQ(controller->document(), doc);
    controller->save();
    std::ifstream in(local, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), doc + "\r\n");
    EXPECT_TRUE(prompts->calls.empty());
}

TEST_F(DocumentControllerTest, EverySaveAddsOneLineEndAfterTheDocument) {
    QTemporaryDir dir;
    const QString original = dir.filePath("well4.kv5");
    ASSERT_TRUE(QFile::copy(FixturePath("well4.kv5"), original));
    const QString copy = dir.filePath("copy.kv5");
    ASSERT_TRUE(controller->openPath(original));
    prompts->fileNames = {copy};
    controller->saveAs();
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original) + "\r\n");
    EXPECT_EQ(controller->state().CurrentFileName, copy);
    EXPECT_TRUE(controller->state().SaveSucceeded);
    EXPECT_EQ(reports.fileNames, (QStringList{original, copy}));

    // Save writes to the current name without a dialog, one more line end each cycle.
    ASSERT_TRUE(controller->openPath(copy));
    controller->save();
    EXPECT_EQ(ReadBytes(copy), ReadBytes(original) + "\r\n\r\n");
    EXPECT_EQ(prompts->calls.size(), 1u);  // the one Save As dialog
}

TEST_F(DocumentControllerTest, AFailedSaveTellsWhyAndKeepsTheFlags) {
    QTemporaryDir dir;
    // A file whose folder disappears after it was opened.
    const QString folder = dir.filePath("gone");
    const QString opened = folder + "/opened.kv5";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteBytes(opened, QByteArray::fromStdString(kEmptyDocument)));
    ASSERT_TRUE(controller->openPath(opened));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    makeChanges();
    reports = Reports();

    struct Case {
        const char* name;
        void (DocumentController::*operation)();
        std::optional<QString> dialog;
    };
    const Case cases[] = {
        {"save to the opened name", &DocumentController::save, std::nullopt},
        {"save as into a missing folder", &DocumentController::saveAs,
         dir.filePath("missing/new.kv5")},
        {"save as onto a folder", &DocumentController::saveAs, dir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts->answers = {PromptAnswer::Cancel};
        ASSERT_FALSE(controller->confirmDiscardChanges());  // clears SaveSucceeded
        prompts->calls.clear();
        if (c.dialog) prompts->fileNames = {*c.dialog};
        (controller.get()->*c.operation)();
        const QString target = c.dialog.value_or(opened);
        const auto messages = prompts->messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(messages[0].title, "KOLV-WARE v5");
        const QString start = QStringLiteral("The file %1 could not be saved.  ")
                                  .arg(QDir::toNativeSeparators(target));
        EXPECT_TRUE(messages[0].text.startsWith(start)) << messages[0].text.toStdString();
        EXPECT_GT(messages[0].text.size(), start.size());  // the reason follows
        EXPECT_TRUE(controller->state().DirtyFlag);
        EXPECT_FALSE(controller->state().SaveSucceeded);
        EXPECT_EQ(controller->state().CurrentFileName, opened);
        EXPECT_TRUE(reports.none());
    }
    EXPECT_TRUE(dir.isValid());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A full disk fails the last write of a small document, which a buffered writer only makes when it
// is closed: the save must still notice, say so, and leave the old file and the flags alone.
TEST_F(DocumentControllerTest, ASaveOnAFullDiskSaysSoAndLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wells.kv5");
    const QString other = dir.filePath("other.kv5");
    ASSERT_TRUE(QFile::copy(FixturePath("reports.kv5"), path));
    const QByteArray old = ReadBytes(path);
    ASSERT_TRUE(controller->openPath(path));
    makeChanges();
    for (const rlim_t room : {rlim_t{0}, rlim_t{4096}}) {
        for (const bool saveAs : {false, true}) {
            SCOPED_TRACE(testing::Message() << room << (saveAs ? " Save As" : " Save"));
            prompts->calls.clear();
            reports = Reports();
            if (saveAs) prompts->fileNames = {other};
            {
                kolv::test::FileSizeLimit full(room);
                saveAs ? controller->saveAs() : controller->save();
            }
            const QString target = saveAs ? other : path;
            const auto messages = prompts->messages();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, QStringLiteral("The file %1 could not be saved.  %2")
                                            .arg(QDir::toNativeSeparators(target),
                                                 QString::fromLocal8Bit(std::strerror(EFBIG))));
            EXPECT_EQ(ReadBytes(path), old);
            EXPECT_FALSE(QFile::exists(other));
            EXPECT_TRUE(controller->state().DirtyFlag);
            EXPECT_EQ(controller->state().CurrentFileName, path);
            EXPECT_TRUE(reports.none());
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"wells.kv5"});
        }
    }
}

TEST_F(DocumentControllerTest, ASaveReplacesTheFileAsAWhole) {
    // The old file is replaced by a complete new one, not overwritten in place: a second name of
    // the old file keeps the old content.
    QTemporaryDir dir;
    const QString path = dir.filePath("data.kv5");
    const QString second = dir.filePath("second name.kv5");
    ASSERT_TRUE(WriteBytes(path, "~<KOLVWAREV5>old content"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()),
              0);
    ASSERT_TRUE(controller->openPath(path));
    controller->save();
    EXPECT_EQ(ReadBytes(path), "~<KOLVWAREV5>old content\r\n");
    EXPECT_EQ(ReadBytes(second), "~<KOLVWAREV5>old content");
}

// Saves the changed empty document over `path`; 0 when the file holds it afterwards and the
// flags say so, another number for the first thing that went wrong.
int SaveOver(const QString& path) {
    ScriptedPrompts prompts;
    DocumentController controller(prompts,
                                  [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
    if (!controller.openPath(path)) return 1;
    controller.apply(kolv::ReplacementEdit(controller.document(), 0, controller.document().size(),
                                           kEmptyDocument));
    // The first save says once that it cannot be a safe one; the next asks nothing.
    prompts.answers = {PromptAnswer::Ok};
    controller.save();
    if (prompts.calls.size() != 1 ||
        !prompts.calls[0].text.contains("does not allow a safe save")) {
        return 2;
    }
    if (controller.state().DirtyFlag || !controller.state().SaveSucceeded) return 3;
    if (ReadBytes(path) != QByteArray::fromStdString(kEmptyDocument + "\r\n")) return 4;
    controller.apply(kolv::ReplacementEdit(controller.document(), 0, controller.document().size(),
                                           kEmptyDocument + "\r"));
    controller.save();
    if (prompts.calls.size() != 1) return 5;
    if (ReadBytes(path) != QByteArray::fromStdString(kEmptyDocument + "\r\r\n")) return 6;
    return 0;
}

TEST(DocumentControllerSaveTest, SavesIntoAFolderThatCannotBeWrittenWhenTheFileCan) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    const QString path = folder + "/data.kv5";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(
        WriteBytes(path, QByteArray::fromStdString(kolv::NewDocument("2000/01/01", "00:00"))));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    if (::geteuid() == 0) {
        // Every folder is writable for root: the save runs as an ordinary user in a child.
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(9);
                std::_Exit(SaveOver(path));
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_EQ(SaveOver(path), 0);
    }
    EXPECT_EQ(ReadBytes(path), QByteArray::fromStdString(kEmptyDocument + "\r\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"data.kv5"});  // no leftovers
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(DocumentControllerTest, AnEditAndItsInverseMoveTheWorkingPointerAndAreReported) {
    const std::string head = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE"));
    const std::string doc = head + Sample("A", "~<CO~>ECO~\r") + Sample("B", "~<CO~>ECO~\r") +
                            "~<END KOLVWARE DATA FILE>~";
    const std::size_t a = doc.find("~<START SAMPLE~A>");
    const std::size_t b = doc.find("~<START SAMPLE~B>");
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath("ab.kv5"), QByteArray::fromStdString(doc)));

    const struct {
        const char* name;
        kolv::TextEdit edit;
        std::size_t working;       // the working sample before the edit
        std::size_t workingAfter;  // after it
        std::size_t workingBack;   // after its inverse
    } cases[] = {
        {"a comment of A moves B", kolv::StoreComment(doc, a, "hi"), b, b + 2, b},
        {"a comment of A leaves A", kolv::StoreComment(doc, a, "hi"), a, a, a},
        {"a comment of B leaves A", kolv::StoreComment(doc, b, "x"), a, a, a},
        {"cutting A moves B to its place", kolv::DeleteSample(doc, a), b, a, b},
        // The pointer stays where the next sample begins, and goes with it when A comes back.
        {"cutting the working sample", kolv::DeleteSample(doc, a), a, a, b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(controller->openPath(dir.filePath("ab.kv5")));
        ASSERT_TRUE(controller->setWorkingSample(c.working));
        reports = Reports();

        ASSERT_TRUE(controller->apply(c.edit));
        std::string expected = doc;
        ASSERT_TRUE(c.edit.Apply(expected));
        EXPECT_EQ(controller->document(), expected);
        EXPECT_TRUE(controller->state().DirtyFlag);
        EXPECT_EQ(controller->workingPointer(), c.workingAfter);
        ASSERT_EQ(reports.changes.size(), 1u);
        EXPECT_EQ(reports.changes[0], c.edit);
        EXPECT_EQ(reports.dirty, std::vector<bool>{true});

        // The same edit backwards gives back every byte.
        ASSERT_TRUE(controller->apply(c.edit.Inverse()));
        EXPECT_EQ(controller->document(), doc);
        EXPECT_EQ(controller->workingPointer(), c.workingBack);
        ASSERT_EQ(reports.changes.size(), 2u);
        EXPECT_EQ(reports.changes[1], c.edit.Inverse());
        EXPECT_TRUE(controller->state().DirtyFlag);
        EXPECT_TRUE(reports.workingSamples.empty());
    }

    // An edit that changes nothing, or one made for another text, is refused: nothing changes and
    // nothing is reported.
    const std::string other = doc.substr(0, a) + "~" + doc.substr(a);
    for (const kolv::TextEdit& refused :
         {kolv::StoreComment(doc, a, ""), kolv::StoreComment(doc, a + 1, "x"),
          kolv::DeleteSample(other, a + 1), kolv::TextEdit{doc.size() + 1, "", "x", {}}}) {
        ASSERT_TRUE(controller->openPath(dir.filePath("ab.kv5")));
        reports = Reports();
        EXPECT_FALSE(controller->apply(refused));
        EXPECT_EQ(controller->document(), doc);
        EXPECT_FALSE(controller->state().DirtyFlag);
        EXPECT_TRUE(reports.none());
    }
}

TEST_F(DocumentControllerTest, AZipSampleSetsItsPumpTimesAndTheZipMode) {
    const std::string head = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE"));
    const std::string doc =
        head + Sample("Z", "~<FC~1>EFC~\r~<ZI~1>EZI~\r~<NP~2>ENP~\r~<PT~30:60:0:0:0:0>EPT~\r") +
        Sample("N", "~<FC~1>EFC~\r~<ZI~0>EZI~\r~<NP~0>ENP~\r~<PT~0:0:0:0:0:0>EPT~\r") +
        "~<END KOLVWARE DATA FILE>~";
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath("zn.kv5"), QByteArray::fromStdString(doc)));
    ASSERT_TRUE(controller->openPath(dir.filePath("zn.kv5")));
    const kolv::WorkingSampleState& s = controller->workingSample();
    EXPECT_TRUE(s.zipSampleFlag);
    EXPECT_EQ(s.familyCodeMode, kolv::FamilyCodeMode::Zip);  // whatever its family-code field says
    EXPECT_EQ(s.pumpTimeCount, 2);
    EXPECT_EQ(s.pumpTimes, (std::array<int, 6>{30, 60, 0, 0, 0, 0}));

    // A normal sample clears the flag and takes its own family-code mode.
    ASSERT_TRUE(controller->setWorkingSample(doc.find("~<START SAMPLE~N>")));
    EXPECT_FALSE(s.zipSampleFlag);
    EXPECT_EQ(s.familyCodeMode, kolv::FamilyCodeMode::On);
    EXPECT_EQ(s.pumpTimeCount, 0);
}

TEST_F(DocumentControllerTest, TheWorkingSampleIsReadInsideItsOwnHeader) {
    // A has lost its family-code and pump-count fields; B has both.
    const std::string head = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE"));
    const std::string doc = head + Sample("A", "") + Sample("B", "~<FC~1>EFC~\r~<NP~4>ENP~\r") +
                            "~<END KOLVWARE DATA FILE>~";
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath("ab.kv5"), QByteArray::fromStdString(doc)));
    ASSERT_TRUE(controller->openPath(dir.filePath("ab.kv5")));
    const std::size_t a = doc.find("~<START SAMPLE~A>");
    const std::size_t b = doc.find("~<START SAMPLE~B>");

    ASSERT_TRUE(controller->setWorkingSample(b));
    ASSERT_TRUE(controller->setWorkingSample(a));
    EXPECT_EQ(controller->workingPointer(), a);
    EXPECT_EQ(controller->workingSample().familyCodeMode, kolv::FamilyCodeMode::Off);
    EXPECT_EQ(controller->workingSample().pumpTimeCount, 0);

    // A position that holds no start marker is refused and changes nothing.
    reports = Reports();
    for (std::size_t wrong : {a + 1, std::size_t{0}, doc.size(), doc.size() + 100}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(controller->setWorkingSample(wrong));
        EXPECT_EQ(controller->workingPointer(), a);
    }
    EXPECT_TRUE(reports.none());
}

// Two samples, A and B, with empty comments, opened from a file.
class UndoTest : public DocumentControllerTest {
  protected:
    void SetUp() override {
        DocumentControllerTest::SetUp();
        ASSERT_TRUE(WriteBytes(path, QByteArray::fromStdString(doc)));
        ASSERT_TRUE(controller->openPath(path));
        reports = Reports();
    }

    // Delete Sample as the window makes it: the row goes first, then the sample.
    bool deleteSample(std::size_t position) {
        if (const auto row = controller->sampleList().rowAt(position)) {
            controller->sampleList().remove(*row);
        }
        return controller->apply(kolv::DeleteSample(controller->document(), position));
    }

    const std::string doc = kEmptyDocument.substr(0, kEmptyDocument.find("~<END KOLVWARE")) +
                            Sample("A", "~<CO~>ECO~\r") + Sample("B", "~<CO~>ECO~\r") +
                            "~<END KOLVWARE DATA FILE>~";
    const std::size_t a = doc.find("~<START SAMPLE~A>");
    const std::size_t b = doc.find("~<START SAMPLE~B>");
    QTemporaryDir dir;
    const QString path = dir.filePath("ab.kv5");
};

// Undo and redo walk the edits back and forth byte for byte; the saved document is the one that
// is not dirty, wherever it lies on the stack; a new edit drops what was undone; New and Open
// start with nothing to undo.
TEST_F(UndoTest, UndoAndRedoWalkTheEditsAndKnowTheSavedDocument) {
    const QUndoStack& stack = controller->undoStack();
    EXPECT_FALSE(stack.canUndo());

    std::vector<std::string> texts{doc};  // the document after each edit
    ASSERT_TRUE(controller->apply(kolv::StoreComment(doc, doc.find("~<START SAMPLE~A>"), "a")));
    texts.emplace_back(controller->document());
    ASSERT_TRUE(deleteSample(texts.back().find("~<START SAMPLE~B>")));
    texts.emplace_back(controller->document());
    EXPECT_EQ(stack.undoText(), "Delete Sample");

    controller->save();  // the saved document is the last one
    ASSERT_FALSE(controller->state().DirtyFlag);
    const struct {
        const char* step;
        void (DocumentController::*call)();
        std::size_t text;  // which of `texts` the document is
        bool dirty;
    } steps[] = {
        {"undo the deletion", &DocumentController::undo, 1, true},
        {"undo the comment", &DocumentController::undo, 0, true},
        {"nothing more to undo", &DocumentController::undo, 0, true},
        {"redo the comment", &DocumentController::redo, 1, true},
        {"redo the deletion: as saved", &DocumentController::redo, 2, false},
        {"nothing more to redo", &DocumentController::redo, 2, false},
        {"undo again", &DocumentController::undo, 1, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        (controller.get()->*step.call)();
        EXPECT_EQ(controller->document(), texts[step.text]);
        EXPECT_EQ(controller->state().DirtyFlag, step.dirty);
    }

    // A new edit drops the deletion that was undone; the saved document cannot come back.
    ASSERT_TRUE(controller->apply(kolv::StoreComment(
        controller->document(), controller->document().find("~<START SAMPLE~B>"), "b")));
    EXPECT_FALSE(stack.canRedo());
    controller->undo();
    EXPECT_EQ(controller->document(), texts[1]);
    EXPECT_TRUE(controller->state().DirtyFlag);

    // Open starts a new history.
    ASSERT_TRUE(controller->openPath(path));
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    EXPECT_FALSE(controller->state().DirtyFlag);
}

// The keystrokes typed into one box are one step, until another edit comes between or the
// document is saved.
TEST_F(UndoTest, TypingIntoOneBoxIsOneStep) {
    const auto type = [this](std::size_t sample, const char* comment) {
        ASSERT_TRUE(controller->apply(kolv::StoreComment(controller->document(), sample, comment)));
    };
    const QUndoStack& stack = controller->undoStack();

    for (const char* text : {"W", "We", "Wel", "Well", "Wel", "Well 4"}) type(a, text);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "Edit Comment");
    const std::string typed(controller->document());
    controller->undo();
    EXPECT_EQ(controller->document(), doc);
    controller->redo();
    EXPECT_EQ(controller->document(), typed);

    // Another sample's comment is another box; a save ends the step.
    const std::size_t movedB = controller->document().find("~<START SAMPLE~B>");
    type(movedB, "x");
    EXPECT_EQ(stack.count(), 2);
    controller->save();
    type(movedB, "xy");
    EXPECT_EQ(stack.count(), 3);
    controller->undo();
    EXPECT_FALSE(controller->state().DirtyFlag);
}

// A keystroke joins the step of the one before it only while it comes within two seconds of it
// and the box kept the focus.
TEST_F(UndoTest, ATypingStepEndsAfterAPauseOrWhenTheBoxIsLeft) {
    qint64 now = 0;
    controller->setStepClock([&now] { return now; });
    struct Key {
        qint64 at;  // milliseconds
        const char* comment;
        bool boxLeftBefore = false;
    };
    const struct {
        const char* name;
        std::vector<Key> keys;
        int steps;
    } cases[] = {
        {"each key within two seconds", {{0, "W"}, {1500, "We"}, {3500, "Wel"}, {5000, "Well"}}, 1},
        {"a pause longer than two seconds", {{0, "W"}, {100, "We"}, {2101, "Wel"}}, 2},
        {"the box left and typed into again", {{0, "W"}, {10, "We", true}, {20, "Wel"}}, 2},
        {"both", {{0, "W"}, {5000, "We"}, {5001, "Wel", true}, {5002, "Well"}}, 3},
    };
    const QUndoStack& stack = controller->undoStack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(controller->openPath(path));
        for (const Key& key : c.keys) {
            now = key.at;
            if (key.boxLeftBefore) controller->endTypingStep();
            ASSERT_TRUE(
                controller->apply(kolv::StoreComment(controller->document(), a, key.comment)));
        }
        EXPECT_EQ(stack.count(), c.steps);
        const std::string typed(controller->document());
        for (int i = 0; i < c.steps; ++i) controller->undo();
        EXPECT_EQ(controller->document(), doc);
        for (int i = 0; i < c.steps; ++i) controller->redo();
        EXPECT_EQ(controller->document(), typed);
    }
}

// An undo or redo shows the sample it changed; one that brings a sample back or takes it away
// adds or drops its row of the sample list.
TEST_F(UndoTest, UndoShowsTheSampleItChangedAndRelistsSamples) {
    // A comment of B, undone while A is shown, shows B.
    ASSERT_TRUE(controller->apply(kolv::StoreComment(doc, b, "b")));
    ASSERT_TRUE(controller->setWorkingSample(a));
    reports = Reports();
    controller->undo();
    EXPECT_EQ(reports.workingSamples, std::vector<std::size_t>{b});
    EXPECT_TRUE(reports.relisted.empty());

    // A deleted sample comes back listed and shown; redone, the sample before it is shown.
    ASSERT_TRUE(deleteSample(b));
    reports = Reports();
    controller->undo();
    EXPECT_EQ(controller->document(), doc);
    EXPECT_EQ(reports.relisted, std::vector<QStringList>{(QStringList{"A", "B"})});
    EXPECT_EQ(reports.workingSamples, std::vector<std::size_t>{b});
    EXPECT_EQ(controller->samples().PositionOf(0), a);
    EXPECT_EQ(controller->samples().PositionOf(1), b);
    EXPECT_EQ(controller->samples().Find("B"), 1u);
    reports = Reports();
    controller->redo();
    EXPECT_EQ(reports.relisted, std::vector<QStringList>{QStringList{"A"}});
    EXPECT_EQ(reports.workingSamples, std::vector<std::size_t>{a});

    // Taking the only sample away leaves an empty list and no working sample to show.
    controller->undo();
    ASSERT_TRUE(deleteSample(b));
    ASSERT_TRUE(deleteSample(a));
    controller->undo();
    controller->undo();
    ASSERT_EQ(controller->document(), doc);
    reports = Reports();
    controller->redo();
    controller->redo();
    EXPECT_EQ(reports.relisted, (std::vector<QStringList>{QStringList{"A"}, QStringList{}}));
    EXPECT_EQ(reports.workingSamples, std::vector<std::size_t>{a});
    EXPECT_FALSE(controller->hasSamples());
}

// The undo stack goes with its controller without a word: whoever listened may be gone already.
TEST_F(UndoTest, AControllerGoesWithoutReportingItsStacksEnd) {
    ASSERT_TRUE(controller->apply(kolv::StoreComment(doc, a, "a")));
    bool heard = false;
    QObject::connect(controller.get(), &DocumentController::dirtyFlagChanged,
                     [&heard] { heard = true; });
    controller.reset();
    EXPECT_FALSE(heard);
}

}  // namespace

// Two windows on one file: the second asks, and a read-only one saves only under another name.
// The lock goes with New, with Open of another file, with Save As to another name and on exit.
TEST_F(DocumentControllerTest, TheOpenFileIsLockedAgainstASecondWindow) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wells.kv5");
    const QString other = dir.filePath("other.kv5");
    const QString lock = dir.filePath(".~lock.wells.kv5#");
    ASSERT_TRUE(WriteBytes(path, QByteArray::fromStdString(kEmptyDocument)));
    ASSERT_TRUE(WriteBytes(other, QByteArray::fromStdString(kEmptyDocument)));
    ASSERT_TRUE(controller->openPath(path));
    ASSERT_TRUE(QFile::exists(lock));

    ScriptedPrompts secondPrompts;
    DocumentController second(secondPrompts);
    const struct {
        PromptAnswer answer;
        bool opened;
        bool readOnly;
    } cases[] = {
        {PromptAnswer::Cancel, false, false},
        {PromptAnswer::Yes, true, true},
    };
    for (const auto& c : cases) {
        secondPrompts.calls.clear();
        secondPrompts.answers = {c.answer};
        EXPECT_EQ(second.openPath(path), c.opened);
        const auto asked = secondPrompts.messages();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_TRUE(asked[0].text.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(asked[0].text.contains("in use by")) << asked[0].text.toStdString();
        EXPECT_EQ(second.state().ReadOnly, c.readOnly);
    }
    // Read-only: Save asks for another name, and the first window's file stays as it was.
    secondPrompts.calls.clear();
    secondPrompts.fileNames = {std::nullopt};
    second.save();
    ASSERT_EQ(secondPrompts.calls.size(), 1u);
    EXPECT_EQ(secondPrompts.calls[0].title, "Save KOLV-WARE v5 File");
    EXPECT_EQ(secondPrompts.calls[0].fileKind, FileKind::SaveDataFile);

    // The first window lets go on New; then the second may take the file.
    controller->newDocument();
    EXPECT_FALSE(QFile::exists(lock));
    ASSERT_TRUE(controller->openPath(path));
    ASSERT_TRUE(controller->openPath(other));  // Open of another file
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_TRUE(QFile::exists(dir.filePath(".~lock.other.kv5#")));
    prompts->fileNames = {dir.filePath("renamed.kv5")};
    controller->saveAs();  // Save As to another name
    EXPECT_FALSE(QFile::exists(dir.filePath(".~lock.other.kv5#")));
    EXPECT_TRUE(QFile::exists(dir.filePath(".~lock.renamed.kv5#")));
    controller.reset();  // exit
    EXPECT_FALSE(QFile::exists(dir.filePath(".~lock.renamed.kv5#")));
}

// Another program changed the open file: Save asks before replacing it, and the window is told.
TEST_F(DocumentControllerTest, AChangeByAnotherProgramIsNeverOverwrittenSilently) {
    QTemporaryDir dir;
    const QString path = dir.filePath("wells.kv5");
    ASSERT_TRUE(WriteBytes(path, QByteArray::fromStdString(kEmptyDocument)));
    ASSERT_TRUE(controller->openPath(path));
    makeChanges();
    const QByteArray theirs = QByteArray::fromStdString(kEmptyDocument) + "\r\n\r\n";
    ASSERT_TRUE(WriteBytes(path, theirs));

    // The window hears of it when it gets the focus back.
    bool told = false;
    for (int i = 0; i < 100 && !told; ++i) {
        QTest::qWait(20);
        prompts->answers = {PromptAnswer::No};  // keep editing
        controller->checkChangedOnDisk();
        told = !prompts->messages().empty();
    }
    ASSERT_TRUE(told);
    EXPECT_TRUE(prompts->messages()[0].text.contains("was changed by another program"));
    EXPECT_TRUE(controller->state().DirtyFlag);

    const struct {
        PromptAnswer answer;
        QByteArray onDisk;
        bool saveAsAsked;
    } cases[] = {
        {PromptAnswer::Cancel, theirs, false},
        {PromptAnswer::No, theirs, true},  // Save As, cancelled here
        {PromptAnswer::Yes, QByteArray(), false},
    };
    for (const auto& c : cases) {
        prompts->calls.clear();
        prompts->answers = {c.answer};
        prompts->fileNames = {std::nullopt};
        controller->save();
        ASSERT_GE(prompts->calls.size(), 1u);
        EXPECT_EQ(prompts->calls[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(prompts->calls.size(), c.saveAsAsked ? 2u : 1u);
        if (!c.onDisk.isEmpty()) {
            EXPECT_EQ(ReadBytes(path), c.onDisk);
        } else {
            EXPECT_EQ(ReadBytes(path),
                      QByteArray::fromStdString(std::string(controller->document()) + "\r\n"));
            EXPECT_FALSE(controller->state().DirtyFlag);
        }
    }
    // Saved here: the next Save asks nothing.
    prompts->calls.clear();
    makeChanges();
    controller->save();
    EXPECT_TRUE(prompts->calls.empty());
}
