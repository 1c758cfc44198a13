// The "Save Report" page inside the main window: the text report, the export and the template
// report of the samples ticked in the sample list, written byte for byte as the builders make
// them; printing and the preview; the templates and the client list of the data folder.

#include "reports/report_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "reports/client_list.h"
#include "reports/report_preview_dialog.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_report.h"
#include "tests/support/full_disk.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_files.h"

namespace {

using kolv::testing::ReadBytes;
using kolv::testing::WriteBytes;

constexpr int kReportPage = 3;

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The scripted prompts, except that an accepted printer dialog points the printer at a PDF file,
// as a user choosing "Print to File" would.
class PdfPrompts final : public Prompts {
  public:
    PdfPrompts(ScriptedPrompts& scripted, QString pdfPath)
        : scripted_(scripted), pdfPath_(std::move(pdfPath)) {}

    PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                         PromptButtons buttons) override {
        return scripted_.message(icon, title, text, buttons);
    }
    std::optional<QString> openFileName(FileKind kind, const QString& title,
                                        const QString& filter) override {
        return scripted_.openFileName(kind, title, filter);
    }
    std::optional<QString> saveFileName(FileKind kind, const QString& title,
                                        const QString& filter) override {
        return scripted_.saveFileName(kind, title, filter);
    }
    bool printerSetup(QPrinter& printer, const QString& title) override {
        if (!scripted_.printerSetup(printer, title)) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath_);
        return true;
    }
    std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                 const QPoint& globalPos) override {
        return scripted_.popupMenu(items, globalPos);
    }
    std::unique_ptr<Progress> progress(const QString& title, const QString& label,
                                       int maximum) override {
        return scripted_.progress(title, label, maximum);
    }

  private:
    ScriptedPrompts& scripted_;
    QString pdfPath_;
};

class ReportPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dataDir.isValid());
        ASSERT_TRUE(outDir.isValid());
        // Clients stored before the window starts.
        ASSERT_TRUE(WriteBytes(dataDir.filePath("clients.dat"), kStoredClients));
        startWindow();
    }

    void startWindow() {
        window.reset();
        window = std::make_unique<MainWindow>(pdfPrompts, dataDir.path(),
                                              [] { return QDateTime(QDate(2026, 12, 12), {}); });
        window->show();
    }

    // Opens the report fixture, shows the report page and ticks the named rows.
    void openAndTick(const QStringList& names) {
        // A copy: the window locks the file it opens, and other tests open the fixture too.
        fixturePath = fileDir.filePath(QStringLiteral("reports.kv5"));
        QFile::remove(fixturePath);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KOLV_TEST_DATA_DIR "/reports.kv5"), fixturePath));
        ASSERT_TRUE(window->controller().openPath(fixturePath));
        find<QTabWidget>("SSTab1")->setCurrentIndex(kReportPage);
        ASSERT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), kReportPage);
        positions.clear();
        QAbstractItemModel* list = find<QTreeView>("lsvBR")->model();
        for (int i = 0; i < list->rowCount(); ++i) {
            const QModelIndex row = list->index(i, 0);
            if (names.contains(row.data().toString())) {
                list->setData(row, Qt::Checked, Qt::CheckStateRole);
                positions.push_back(row.data(Qt::UserRole).toULongLong());
            }
        }
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(names.size()));
    }

    template <typename T>
    T* find(const QString& name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    std::string_view document() { return window->controller().document(); }
    std::string fileName() { return fromQt(fixturePath); }

    QStringList clientEntries() {
        QStringList out;
        auto* box = find<QComboBox>("cbClientName");
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }

    const std::string kStoredClients =
        "<SCLIENT>~<CN~Acme Water>ECL~~<A1~1 Main St>EA1~~<A2~Springfield>EA2~<ECLIENT>\r\n"
        "<SCLIENT>~<CN~Borough>ECL~~<A1~Town Hall>EA1~~<A2~Oldtown>EA2~<ECLIENT>\r\n";

    QTemporaryDir dataDir;
    QTemporaryDir outDir;
    QTemporaryDir fileDir;
    ScriptedPrompts prompts;
    PdfPrompts pdfPrompts{prompts, outDir.filePath("report.pdf")};
    std::unique_ptr<MainWindow> window;
    QString fixturePath;
    std::vector<std::size_t> positions;
};

TEST_F(ReportPageTest, TextReportAndExportOfTheTickedSamplesAreWrittenAsBuilt) {
    // "Empty" stays unticked; the two others go in list order.
    openAndTick({"Well 4", QString::fromUtf8("Brunnen Zürich")});
    for (const bool interpretations : {false, true}) {
        SCOPED_TRACE(interpretations ? "with interpretations" : "without interpretations");
        find<QCheckBox>("ckAddInterpReport")->setChecked(interpretations);
        prompts.calls.clear();
        const QString textPath = outDir.filePath(interpretations ? "on.txt" : "off.txt");
        const QString exportPath = outDir.filePath(interpretations ? "on.csv" : "off.csv");
        prompts.fileNames = {textPath, exportPath};
        click("buPrintReport(1)");
        click("buExcelText");

        EXPECT_EQ(ReadBytes(textPath),
                  Bytes(kolv::TextReport(document(), fileName(), positions, interpretations)));
        EXPECT_EQ(ReadBytes(exportPath), Bytes(kolv::SpreadsheetExport(
                                             document(), fileName(), positions, interpretations)));
        ASSERT_EQ(prompts.calls.size(), 2u);
        EXPECT_EQ(prompts.calls[0].title, "Save KOLV-WARE Report As Text File");
        EXPECT_EQ(prompts.calls[0].text, "Text File (*.txt)");
        EXPECT_EQ(prompts.calls[1].title, "Save KOLV-WARE Report as an Excel-Ready Text File");
        EXPECT_EQ(prompts.calls[1].text, "Text File (*.txt)");
    }
    // The report names the opened file and carries both samples, not the unticked one.
    const QByteArray text = ReadBytes(outDir.filePath("on.txt"));
    EXPECT_TRUE(text.startsWith(Bytes("Filename: " + fileName() + "\r\n")));
    EXPECT_TRUE(text.contains("Sample Name:       Well 4\r\n"));
    EXPECT_TRUE(text.contains("Sample Name:       Brunnen Z\xFCrich\r\n"));
    EXPECT_FALSE(text.contains("Sample Name:       Empty"));
    EXPECT_FALSE(window->state().DirtyFlag);
}

TEST_F(ReportPageTest, SavesTheTickedSamplesAsAWorkbook) {
    openAndTick({"Well 4"});
    const QString path = outDir.filePath("wells.xlsx");
    prompts.fileNames = {path};
    click("buSaveWorkbook");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].title, "Save KOLV-WARE Report as a Spreadsheet Workbook");
    EXPECT_EQ(prompts.calls[0].text, "Excel Workbook (*.xlsx)");
    EXPECT_TRUE(ReadBytes(path).startsWith("PK\x03\x04"));
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ReportPageTest, CancelledDialogsAndFailedWritesLeaveNoFile) {
    openAndTick({"Well 4"});
    // Cancelled save dialogs: nothing written, nothing said.
    prompts.fileNames = {std::nullopt, std::nullopt, std::nullopt};
    prompts.printerAnswers = {false};
    click("buPrintReport(1)");
    click("buExcelText");
    click("buuCreateReport");
    click("buPrintReport(0)");
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_TRUE(prompts.allUsed());
    EXPECT_TRUE(QDir(outDir.path()).entryList(QDir::Files).isEmpty());

    // A folder that does not exist: the message names the file; an existing report is kept whole.
    const QString missing = outDir.filePath("no such folder/report.txt");
    prompts.fileNames = {missing};
    click("buPrintReport(1)");
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, "KOLV-WARE");
    EXPECT_TRUE(
        prompts.messages()[0].text.startsWith(QStringLiteral("The file %1 could not be written.  ")
                                                  .arg(QDir::toNativeSeparators(missing))))
        << prompts.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

// On a full disk every file the page writes says so and the file that was there stays whole.
TEST_F(ReportPageTest, WritesOnAFullDiskSaySoAndKeepTheOldFiles) {
    openAndTick({"Well 4"});
    const QByteArray old(6000, 'o');
    const QString clients = dataDir.filePath("clients.dat");
    struct Case {
        const char* button;
        QString target;
    };
    const Case cases[] = {
        {"buPrintReport(1)", outDir.filePath("report.txt")},
        {"buExcelText", outDir.filePath("export.txt")},
        {"buuCreateReport", outDir.filePath("report.rtf")},
        {"buAddToClientList", clients},
    };
    find<QComboBox>("cbClientName")->setEditText("New client");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        WriteBytes(c.target, old.toStdString());
        prompts.calls.clear();
        prompts.fileNames = {c.target};
        {
            kolv::test::FileSizeLimit full(0);
            click(c.button);
        }
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text,
                  QStringLiteral("The file %1 could not be written.  %2")
                      .arg(QDir::toNativeSeparators(c.target),
                           QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_EQ(ReadBytes(c.target), old);
    }
}

// A standard template that a full disk left empty or cut short is written again at start-up; one
// the user changed is kept.
TEST_F(ReportPageTest, ACutStandardTemplateIsWrittenAgain) {
    const QString path = dataDir.filePath("standard template.kvl");
    const QByteArray shipped = ReadBytes(":/templates/standard template.kvl");
    const QByteArray edited = shipped + "\\par My lab\r\n";
    for (const QByteArray& before : {QByteArray(), shipped.left(100), edited}) {
        SCOPED_TRACE(before.size());
        WriteBytes(path, before.toStdString());
        startWindow();
        EXPECT_EQ(ReadBytes(path), before == edited ? edited : shipped);
    }
}

TEST_F(ReportPageTest, TemplateReportFillsTheChosenTemplate) {
    // The standard template was written into the data folder at start-up and is listed.
    const QByteArray standard = ReadBytes(dataDir.filePath("standard template.kvl"));
    EXPECT_EQ(standard, ReadBytes(":/templates/standard template.kvl"));
    EXPECT_FALSE(standard.isEmpty());
    auto* templates = find<QComboBox>("cbTemplateList");
    ASSERT_EQ(templates->count(), 1);
    EXPECT_EQ(templates->currentText(), "standard template.kvl");

    // A second template appears after "Rescan" and is the one used when chosen.
    const std::string plain =
        "{\\rtf1 <CLIENTNAME> <SAMPLEDESIGNATION> <DIRECTIONOF> <DATERECEIVED> <DATESTARTED> "
        "<UNTILDATE> <DATAFILENAME> <ADDRLINE1> <ADDRLINE2> <PROJECTNAME>\\par\r\n<TABLELINE>"
        "}\r\n<BEGINLISTER><ACRO> <BACCOM> <REPAT> <POP> <SAMDES>\\par\r\n";
    ASSERT_TRUE(WriteBytes(dataDir.filePath("a plain.kvl"), plain));
    click("buScan");
    ASSERT_EQ(templates->count(), 2);
    EXPECT_EQ(templates->itemText(0), "a plain.kvl");

    openAndTick({"Well 4", QString::fromUtf8("Brunnen Zürich")});
    auto* client = find<QComboBox>("cbClientName");
    client->setEditText(QString::fromUtf8("Stadtwerke {Zürich}"));
    find<QLineEdit>("txDirectionOf")->setText("J. Doe");
    find<QLineEdit>("txClientAddrL1")->setText("Seestrasse 1");
    find<QLineEdit>("txClientAddrL2")->setText("8000 Z\\rich");
    find<QLineEdit>("txProjectName")->setText("Wells 2006");
    const kolv::TemplateFields fields{"Stadtwerke {Z\xFCrich}", "J. Doe", "Seestrasse 1",
                                      "8000 Z\\rich", "Wells 2006"};

    struct Case {
        int templateIndex;
        std::string templateText;
        const char* out;
    };
    const Case cases[] = {{0, plain, "plain.rtf"}, {1, standard.toStdString(), "standard.rtf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        templates->setCurrentIndex(c.templateIndex);
        prompts.calls.clear();
        prompts.fileNames = {outDir.filePath(c.out)};
        click("buuCreateReport");
        const kolv::TemplateReportResult expected =
            kolv::BuildTemplateReport(document(), fileName(), positions, fields, c.templateText);
        ASSERT_EQ(expected.status, kolv::TemplateReportStatus::Ok);
        EXPECT_EQ(ReadBytes(outDir.filePath(c.out)), Bytes(expected.text));
        ASSERT_EQ(prompts.calls.size(), 1u);
        EXPECT_EQ(prompts.calls[0].kind, RecordedPrompt::Kind::SaveFile);
        EXPECT_EQ(prompts.calls[0].title, "Save KOLV-WARE Report As Rich Text File");
        EXPECT_EQ(prompts.calls[0].text, "*.rtf (Rich Text File) (*.rtf)");
    }
    // The escaped client name and the page break between the two samples.
    const QByteArray plainOut = ReadBytes(outDir.filePath("plain.rtf"));
    EXPECT_TRUE(plainOut.startsWith("{\\rtf1 Stadtwerke \\{Z\\'fcrich\\} Well 4 J. Doe"));
    EXPECT_EQ(plainOut.count(" \\page "), 1);
}

TEST_F(ReportPageTest, TemplateReportRefusesWithAMessage) {
    const QString noSamples = QStringLiteral(
        "You did not select any samples.  Place a check in the box next to each sample that you "
        "wish to include in the report.");
    EXPECT_EQ(noSamples.toStdString(), kolv::kNoSamplesMessage);

    // Nothing ticked: the message, no dialog.
    openAndTick({});
    click("buuCreateReport");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].title, "KOLV-Ware");
    EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Exclamation);
    EXPECT_EQ(prompts.calls[0].text, noSamples);

    // A template without one of its tags, and one removed after it was listed: the message names
    // the file and what is wrong; no dialog, no file.
    openAndTick({"Well 4"});
    ASSERT_TRUE(
        WriteBytes(dataDir.filePath("broken.kvl"), "{\\rtf1 <CLIENTNAME>}\r\n<BEGINLISTER><ACRO>"));
    ASSERT_TRUE(WriteBytes(dataDir.filePath("gone.kvl"), "x"));
    click("buScan");
    auto* templates = find<QComboBox>("cbTemplateList");
    ASSERT_EQ(templates->itemText(0), "broken.kvl");
    ASSERT_EQ(templates->itemText(1), "gone.kvl");
    ASSERT_TRUE(QFile::remove(dataDir.filePath("gone.kvl")));

    struct Case {
        int templateIndex;
        QString messageStart;
    };
    const Case cases[] = {
        {0, QString::fromStdString(kolv::TemplateTagMessage(
                "broken.kvl", *kolv::MissingTemplateTag("{\\rtf1 <CLIENTNAME>}\r\n"
                                                        "<BEGINLISTER><ACRO>")))},
        {1, QStringLiteral("The report template \"gone.kvl\" cannot be read: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messageStart.toStdString());
        templates->setCurrentIndex(c.templateIndex);
        prompts.calls.clear();
        click("buuCreateReport");
        ASSERT_EQ(prompts.calls.size(), 1u);
        EXPECT_EQ(prompts.calls[0].kind, RecordedPrompt::Kind::Message);
        EXPECT_TRUE(prompts.calls[0].text.startsWith(c.messageStart))
            << prompts.calls[0].text.toStdString();
    }
    EXPECT_TRUE(QDir(outDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportPageTest, ClientListShowsAddsAndRefuses) {
    auto* client = find<QComboBox>("cbClientName");
    auto* line1 = find<QLineEdit>("txClientAddrL1");
    auto* line2 = find<QLineEdit>("txClientAddrL2");
    EXPECT_EQ(clientEntries(), (QStringList{" Select a Client", "Acme Water", "Borough"}));
    EXPECT_EQ(client->currentIndex(), 0);

    // Choosing a client shows its address; the placeholder empties the boxes.
    client->setCurrentIndex(2);
    emit client->activated(2);
    EXPECT_EQ(line1->text(), "Town Hall");
    EXPECT_EQ(line2->text(), "Oldtown");
    client->setCurrentIndex(0);
    emit client->activated(0);
    EXPECT_EQ(line1->text(), "");
    EXPECT_EQ(line2->text(), "");

    // A new client, typed with blanks around: stored trimmed on its own line, listed and chosen.
    client->setEditText(QString::fromUtf8("  Café Brunnen "));
    line1->setText(" Rue 5 ");
    line2->setText("Genève");
    click("buAddToClientList");
    const std::string added =
        kolv::AddClient(kStoredClients, "  Caf\xE9 Brunnen ", " Rue 5 ", "Gen\xE8ve");
    EXPECT_EQ(ReadBytes(dataDir.filePath("clients.dat")), Bytes(added));
    EXPECT_TRUE(
        added.ends_with("<SCLIENT>~<CN~Caf\xE9 Brunnen>ECL~~<A1~Rue 5>EA1~~<A2~Gen\xE8ve>"
                        "EA2~<ECLIENT>\r\n"));
    EXPECT_EQ(clientEntries(), (QStringList{" Select a Client", "Acme Water", "Borough",
                                            QString::fromUtf8("Café Brunnen")}));
    EXPECT_EQ(client->currentText(), QString::fromUtf8("Café Brunnen"));
    EXPECT_EQ(line1->text(), "Rue 5");
    EXPECT_TRUE(prompts.calls.empty());

    // Refused: a reserved character shows the notice, a character the file cannot hold a
    // message; the file stays as it was.
    struct Case {
        QString name;
        QString address;
        bool notice;
    };
    const Case cases[] = {
        {"Smith; Sons", "Main St", true},    {"Smith", "Unit <3>", true},
        {"Smith", "Tilde ~ Road", true},     {QString::fromUtf8("Łódź Water"), "Main St", false},
        {"Smith\tSons", "Main St", false},  // a pasted tab would break the record
        {"Smith", "Main St\x1b[31m", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.address.toStdString());
        auto* notice = find<QWidget>("Frame10");
        notice->hide();
        prompts.calls.clear();
        client->setEditText(c.name);
        line1->setText(c.address);
        click("buAddToClientList");
        EXPECT_EQ(notice->isVisible(), c.notice);
        EXPECT_EQ(prompts.messages().size(), c.notice ? 0u : 1u);
        EXPECT_EQ(ReadBytes(dataDir.filePath("clients.dat")), Bytes(added));
        EXPECT_EQ(clientEntries().size(), 4);
    }

    // The next start lists what was stored.
    startWindow();
    EXPECT_EQ(clientEntries().last(), QString::fromUtf8("Café Brunnen"));
}

TEST_F(ReportPageTest, MissingClientListStartsWithThePlaceholderAndIsCreatedOnTheFirstAdd) {
    ASSERT_TRUE(QFile::remove(dataDir.filePath("clients.dat")));
    startWindow();
    EXPECT_EQ(clientEntries(), QStringList{" Select a Client"});
    find<QComboBox>("cbClientName")->setEditText("Acme");
    click("buAddToClientList");
    EXPECT_EQ(ReadBytes(dataDir.filePath("clients.dat")),
              "<SCLIENT>~<CN~Acme>ECL~~<A1~>EA1~~<A2~>EA2~<ECLIENT>\r\n");
}

TEST_F(ReportPageTest, PrintsTheTextReportAndPreviewsIt) {
    openAndTick({"Well 4"});
    find<QCheckBox>("ckAddInterpReport")->setChecked(true);
    prompts.printerAnswers = {true};
    click("buPrintReport(0)");
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls[0].kind, RecordedPrompt::Kind::Printer);
    EXPECT_EQ(prompts.calls[0].title, "Print KOLV-WARE Report");
    const QByteArray pdf = ReadBytes(outDir.filePath("report.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
    EXPECT_TRUE(prompts.messages().empty());

    // The preview is a window of its own; the page goes on working while it is open.
    prompts.progressCalls.clear();
    click("buPreviewReport");
    auto* preview = window->findChild<ReportPreviewDialog*>("PrintPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    EXPECT_EQ(preview->windowTitle(), "Print Preview");
    // Its progress ran to the end: the sample and the laying out.
    ASSERT_EQ(prompts.progressCalls.size(), 1u);
    EXPECT_EQ(prompts.progressCalls[0].title, "Print Preview");
    EXPECT_EQ(prompts.progressCalls[0].maximum, 2);
    EXPECT_EQ(prompts.progressCalls[0].values.back(), 2);
    EXPECT_EQ(find<QLabel>("lbPreviewPages")->text(),
              QStringLiteral("of %1").arg(preview->pageCount()));
    // The first page is drawn: black text on the white sheet.
    const QImage shown = preview->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 64 ? 1 : 0;
    }
    EXPECT_GT(dark, 100);
    preview->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<QDialog*>("PrintPreview"), nullptr);
}

// Cancel in the progress of a report: no preview, nothing printed or written, and a file of the
// chosen name stays as it was.
TEST_F(ReportPageTest, CancelledReportsWriteNothingAndKeepTheOldFile) {
    openAndTick({"Well 4", QString::fromUtf8("Brunnen Zürich")});
    const std::string old = "an older file\r\n";
    const QString pdf = outDir.filePath("report.pdf");
    struct Case {
        const char* button;
        QString target;
        std::deque<std::optional<int>> cancelAt;  // per progress dialog of the action
        bool asksForFile;
    };
    const Case cases[] = {
        {"buPrintReport(1)", outDir.filePath("report.txt"), {1}, true},
        {"buExcelText", outDir.filePath("export.txt"), {1}, true},
        {"buSaveWorkbook", outDir.filePath("book.xlsx"), {1}, true},
        // The template report is built before its save dialog.
        {"buuCreateReport", outDir.filePath("report.rtf"), {1}, false},
        // Printing: the report built, then cancelled after its first page.
        {"buPrintReport(0)", pdf, {std::nullopt, 60}, false},
        {"buPreviewReport", QString(), {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (!c.target.isEmpty()) WriteBytes(c.target, old);
        prompts.calls.clear();
        prompts.progressCalls.clear();
        prompts.cancelAt = c.cancelAt;
        if (c.asksForFile) prompts.fileNames = {c.target};
        if (c.target == pdf) prompts.printerAnswers = {true};
        click(c.button);
        EXPECT_TRUE(prompts.allUsed());
        ASSERT_EQ(prompts.progressCalls.size(), c.cancelAt.size());
        EXPECT_TRUE(prompts.progressCalls.back().canceled);
        EXPECT_TRUE(prompts.messages().empty());
        if (!c.target.isEmpty()) {
            EXPECT_EQ(ReadBytes(c.target), Bytes(old));
        }
    }
    EXPECT_EQ(window->findChild<QDialog*>("PrintPreview"), nullptr);
    // Only the files written above: no report was left beside them.
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files).size(), 5);
}

}  // namespace
