/*
 * Builds the report page and runs its three kinds of work: quick text reports, a template-based
 * rich text report, and the client list that fills the template report's client fields. Every
 * report reads the samples that the callback set by setTickedSamples returns, builds its text
 * under a progress dialog and writes files through writeFile, which shows any failure itself. The
 * constructor fills neither the template box nor the client box; scanTemplates and loadClientList
 * do. The client list's text is cached in clientList_ and replaced only after the extended file
 * has been written, so the box shows what the file holds.
 */
#include "reports/report_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "app/document_controller.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "reports/client_list.h"
#include "reports/report_preview_dialog.h"
#include "reports/spreadsheet_export.h"
#include "reports/template_report.h"
#include "reports/text_pages.h"
#include "reports/text_report.h"
#include "reports/workbook.h"
#include "reports/xlsx_writer.h"
#include "store/document.h"
#include "store/file_write.h"

namespace {

// The title of the page's own messages.
const QString kMessageTitle = QStringLiteral("KOLV-WARE");

// The widest the page's controls grow; beyond it the page keeps its space on the right.
constexpr int kPageWidth = 760;

// Converts bytes read from the data folder and the client list, such as template names and client
// entries, to Qt text.
QString FromCp1252(std::string_view text) { return toQt(text); }

// The button has no parent until a layout installed on a widget takes it, which also hands its
// deletion to Qt.
QPushButton* Button(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit* TextBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    return box;
}

// A Qt resource path: the shipped template is built into the program and read through QFile like a
// file on disk.
const QString kShippedTemplate = QStringLiteral(":/templates/standard template.kvl");

// Whether the standard template in the data folder must be written from the one shipped with the
// program: it is missing, or a copy that was cut short (empty, or the start of the shipped one,
// as a full disk leaves it). A template the user changed is left alone.
bool NeedsStandardTemplate(const QString& path) {
    QFile copy(path);
    if (!copy.exists()) return true;
    QFile shipped(kShippedTemplate);
    // When either file cannot be opened the copy is kept, so an unreadable shipped template never
    // causes a rewrite.
    if (!copy.open(QIODevice::ReadOnly) || !shipped.open(QIODevice::ReadOnly)) return false;
    // A copy as long as the shipped one or longer cannot be a cut-short copy, whatever its
    // content.
    if (copy.size() >= shipped.size()) return false;
    const QByteArray start = copy.readAll();
    // Example: a shipped template of 5000 bytes and a copy holding exactly its first 2048 bytes
    // gives true; a 2048-byte copy that differs anywhere gives false. An empty copy reads as an
    // empty start and matches whenever the shipped file is not empty.
    return shipped.read(start.size()) == start;
}

}  // namespace

ReportPage::ReportPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
                       const QString& dataFolder, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      prompts_(prompts),
      printer_(printer),
      dataFolder_(dataFolder) {
    setObjectName("ReportPage");

    // Select Samples for Report: the ticks themselves are in the sample list.
    auto* selectFrame = new QGroupBox(tr("Select Samples for Report"));
    auto* selectLayout = new QVBoxLayout(selectFrame);
    auto* selectNote =
        new QLabel(tr("When a check mark is placed in the box beside a sample name, it will be "
                      "included in the report created below."));
    selectNote->setWordWrap(true);
    selectLayout->addWidget(selectNote);

    // Quick Text-Based Summary
    auto* quickFrame = new QGroupBox(tr("Quick Text-Based Summary"));
    auto* quickLayout = new QVBoxLayout(quickFrame);
    addInterpretations_ = new QCheckBox(tr("Add intepretations to the report"));
    addInterpretations_->setObjectName("ckAddInterpReport");
    quickLayout->addWidget(addInterpretations_);
    printButton_ = Button(tr("Print Report"), "buPrintReport(0)");
    previewButton_ = Button(tr("Print Preview"), "buPreviewReport");
    saveTextButton_ = Button(tr("Save Report as a Text File"), "buPrintReport(1)");
    exportButton_ = Button(tr("Save Report as a Text File (Excel Compatible)"), "buExcelText");
    workbookButton_ = Button(tr("Save as Spreadsheet Workbook"), "buSaveWorkbook");
    // Paper on the first row, files on the second, in columns of equal width.
    auto* buttons = new QGridLayout;
    // The workbook button sits alone in a third row under the export button; equal stretch on both
    // columns keeps them the same width.
    buttons->addWidget(printButton_, 0, 0);
    buttons->addWidget(previewButton_, 0, 1);
    buttons->addWidget(saveTextButton_, 1, 0);
    buttons->addWidget(exportButton_, 1, 1);
    buttons->addWidget(workbookButton_, 2, 1);
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(1, 1);
    quickLayout->addLayout(buttons);

    // Template-Derived Professional Report
    auto* templateFrame = new QGroupBox(tr("Template-Derived Professional Report"));
    auto* form = new QFormLayout(templateFrame);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    clientName_ = new QComboBox;
    clientName_->setObjectName("cbClientName");
    // An editable box with no insert policy lets a new client name be typed without it joining the
    // entries; only addClient stores it, after which the entries are rebuilt from the list.
    clientName_->setEditable(true);
    clientName_->setInsertPolicy(QComboBox::NoInsert);
    performedBy_ = TextBox("txDirectionOf");
    addressLine1_ = TextBox("txClientAddrL1");
    addressLine2_ = TextBox("txClientAddrL2");
    projectName_ = TextBox("txProjectName");
    addClientButton_ = Button(tr("Save Client to List File"), "buAddToClientList");
    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(clientName_, 1);
    clientRow->addWidget(addClientButton_);
    form->addRow(tr("Client Name:"), clientRow);
    form->addRow(tr("Client address Line 1"), addressLine1_);
    form->addRow(tr("Client address Line 2"), addressLine2_);
    form->addRow(tr("Project Name"), projectName_);
    form->addRow(tr("Performed by:"), performedBy_);
    templateList_ = new QComboBox;
    templateList_->setObjectName("cbTemplateList");
    rescanButton_ = Button(tr("Rescan"), "buScan");
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(templateList_, 1);
    templateRow->addWidget(rescanButton_);
    form->addRow(tr("Available Templates:"), templateRow);
    createReportButton_ = Button(tr("Generate Report"), "buuCreateReport");
    auto* createRow = new QHBoxLayout;
    createRow->addStretch();
    createRow->addWidget(createReportButton_);
    form->addRow(createRow);

    auto* column = new QVBoxLayout;
    column->addWidget(selectFrame);
    column->addWidget(quickFrame);
    column->addWidget(templateFrame);
    column->addStretch();
    auto* layout = new QHBoxLayout(this);
    auto* content = new QWidget;
    content->setLayout(column);
    content->setMaximumWidth(kPageWidth);
    layout->addWidget(content, 1);
    layout->addStretch();

    connect(printButton_, &QPushButton::clicked, this, &ReportPage::printReport);
    connect(previewButton_, &QPushButton::clicked, this, &ReportPage::previewReport);
    connect(saveTextButton_, &QPushButton::clicked, this, &ReportPage::saveTextReport);
    connect(exportButton_, &QPushButton::clicked, this, &ReportPage::exportSpreadsheet);
    connect(workbookButton_, &QPushButton::clicked, this, &ReportPage::saveWorkbook);
    connect(createReportButton_, &QPushButton::clicked, this, &ReportPage::createTemplateReport);
    connect(rescanButton_, &QPushButton::clicked, this, &ReportPage::scanTemplates);
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex, so
    // showClientEntries calls showClientAddress itself after choosing an entry in code.
    connect(clientName_, &QComboBox::activated, this, &ReportPage::showClientAddress);
    connect(addClientButton_, &QPushButton::clicked, this, &ReportPage::addClient);
}

// The callback is asked afresh by each report, so the ticks in force when a button is pressed are
// the ones used; until one is set every report sees no samples.
void ReportPage::setTickedSamples(TickedSamples tickedSamples) {
    tickedSamples_ = std::move(tickedSamples);
}

// ---------------------------------------------------------------------------------------------
// Quick Text-Based Summary

std::vector<std::size_t> ReportPage::tickedSamples() const {
    return tickedSamples_ ? tickedSamples_() : std::vector<std::size_t>{};
}

// The open document's file name, handed to each report builder along with the document.
std::string ReportPage::openFileName() const { return fromQt(controller_.state().CurrentFileName); }

// The progress range from 0 to steps belongs entirely to building the text; when no text comes
// back, as after a cancel, callers return without printing, showing or writing anything.
std::optional<std::string> ReportPage::textReport(Progress& progress, int steps) const {
    const std::vector<std::size_t> ticked = tickedSamples();
    return kolv::TextReport(controller_.document(), openFileName(), ticked,
                            addInterpretations_->isChecked(), ProgressStage(progress, 0, steps));
}

int ReportPage::tickedCount() const { return static_cast<int>(tickedSamples().size()); }

void ReportPage::printReport() {
    // The printer dialog comes first, so a cancelled setup builds no report.
    if (!prompts_.printerSetup(printer_, tr("Print KOLV-WARE Report"))) return;
    std::optional<std::string> text;
    {
        // The enclosing block ends the progress dialog's life before printing starts, so it is
        // gone while PrintTextReport runs and shows its own prompts.
        const int steps = tickedCount();
        const std::unique_ptr<Progress> progress =
            prompts_.progress(tr("Print KOLV-WARE Report"), tr("Building the report..."), steps);
        text = textReport(*progress, steps);
    }
    if (!text) return;
    QString reason;
    // Only a failed print is reported; any other outcome ends here without a message, with the
    // reason text filled in by PrintTextReport.
    if (PrintTextReport(printer_, *text, prompts_, &reason) == PrintOutcome::Failed) {
        prompts_.message(PromptIcon::Exclamation, kMessageTitle,
                         tr("The report could not be printed.  %1").arg(reason), PromptButtons::Ok);
    }
}

void ReportPage::previewReport() {
    // The report is laid out on pages at once, but a page is drawn only when it is in sight.
    const int steps = tickedCount();
    // Progress runs over steps + 1: the text takes 0 to steps and the page layout the last step;
    // with 4 ticked samples the range is 5 and layout fills step 4 to 5.
    const std::unique_ptr<Progress> progress =
        prompts_.progress(tr("Print Preview"), tr("Preparing the preview..."), steps + 1);
    std::optional<std::string> text = textReport(*progress, steps);
    if (!text) return;
    const TextPageFormat format = TextPageFormatFor(printer_);
    std::optional<kolv::TextPages> pages = kolv::LayOutTextPages(
        *text, format.columns, format.linesPerPage, ProgressStage(*progress, steps, steps + 1));
    // A cancelled build or layout returns before any preview window exists.
    if (!pages) return;
    // Not modal: the user can keep working and close the preview when done. Closing it gives
    // its pages back.
    auto* preview = new ReportPreviewDialog(std::move(*text), std::move(*pages), format, printer_,
                                            prompts_, this);
    // With the page as parent and WA_DeleteOnClose set, the dialog is deleted when it is closed or
    // together with the page, whichever comes first.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

void ReportPage::saveTextReport() {
    // The file name is asked before the build, so cancelling the file dialog costs no work.
    const std::optional<QString> path = prompts_.saveFileName(
        FileKind::TextReport, tr("Save KOLV-WARE Report As Text File"), tr("Text File (*.txt)"));
    if (!path) return;
    const int steps = tickedCount();
    const std::unique_ptr<Progress> progress = prompts_.progress(
        tr("Save KOLV-WARE Report As Text File"), tr("Building the report..."), steps);
    // A cancelled report writes nothing: a file of that name stays as it was.
    if (const std::optional<std::string> text = textReport(*progress, steps)) {
        writeFile(*path, *text);
    }
}

void ReportPage::exportSpreadsheet() {
    const std::optional<QString> path = prompts_.saveFileName(
        FileKind::SpreadsheetExport, tr("Save KOLV-WARE Report as an Excel-Ready Text File"),
        tr("Text File (*.txt)"));
    if (!path) return;
    // The ticked list is read once and used both for the progress range and for the export, so the
    // two agree.
    const std::vector<std::size_t> ticked = tickedSamples();
    const int steps = static_cast<int>(ticked.size());
    const std::unique_ptr<Progress> progress =
        prompts_.progress(tr("Save KOLV-WARE Report as an Excel-Ready Text File"),
                          tr("Building the report..."), steps);
    if (const std::optional<std::string> text = kolv::SpreadsheetExport(
            controller_.document(), openFileName(), ticked, addInterpretations_->isChecked(),
            ProgressStage(*progress, 0, steps))) {
        writeFile(*path, *text);
    }
}

void ReportPage::saveWorkbook() {
    const std::optional<QString> path = prompts_.saveFileName(
        FileKind::Workbook, tr("Save KOLV-WARE Report as a Spreadsheet Workbook"),
        tr("Excel Workbook (*.xlsx)"));
    if (!path) return;
    const std::vector<std::size_t> ticked = tickedSamples();
    // Laying out the samples, then the rows; packing the file after the last step cannot be
    // stopped. A cancelled workbook writes nothing: a file of that name stays as it was.
    const int samples = static_cast<int>(ticked.size());
    // The row stage gets a fixed 100 steps whatever the number of rows: with 3 samples the range
    // is 104, samples fill 0 to 3, rows 3 to 103, and the last step is set by hand once WriteXlsx
    // returns.
    constexpr int kRowSteps = 100;
    const std::unique_ptr<Progress> progress =
        prompts_.progress(tr("Save KOLV-WARE Report as a Spreadsheet Workbook"),
                          tr("Building the workbook..."), samples + kRowSteps + 1);
    const std::optional<kolv::Workbook> book = kolv::SpreadsheetWorkbook(
        controller_.document(), openFileName(), ticked, addInterpretations_->isChecked(),
        ProgressStage(*progress, 0, samples));
    if (!book) return;
    // QFile::encodeName turns the path into the local file-system encoding for the std::string the
    // writer takes.
    const std::optional<std::string> failure =
        kolv::WriteXlsx(*book, QFile::encodeName(*path).toStdString(),
                        ProgressStage(*progress, samples, samples + kRowSteps));
    // A stop from the progress dialog is not treated as an error: no message, and the bar stays
    // where it stopped.
    if (failure == kolv::kXlsxStopped) return;
    // Filling the last step completes the bar's range before any error message appears.
    progress->setValue(samples + kRowSteps + 1);
    if (failure) {
        prompts_.message(
            PromptIcon::Exclamation, kMessageTitle,
            tr("The file %1 could not be written.  %2")
                .arg(QDir::toNativeSeparators(*path), QString::fromStdString(*failure)),
            PromptButtons::Ok);
    }
}

// The result tells callers whether the bytes reached the file; addClient replaces its cached list
// only on true, the other callers ignore it.
bool ReportPage::writeFile(const QString& path, std::string_view bytes) {
    const std::optional<std::string> failure =
        kolv::WriteFileSafely(QFile::encodeName(path).toStdString(), bytes);
    if (failure) {
        prompts_.message(PromptIcon::Exclamation, kMessageTitle,
                         tr("The file %1 could not be written.  %2")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(*failure)),
                         PromptButtons::Ok);
    }
    return !failure;
}

// Converts a panel text to the bytes that are stored, or gives nothing after telling the user why.
// fromQtStrict fills refused with the characters it cannot convert, which the message names; a
// text it converts is checked again by FirstUnstorableCharacter on its UTF-8 form.
std::optional<std::string> ReportPage::storable(const QString& text) {
    std::u32string refused;
    std::optional<std::string> bytes = fromQtStrict(text, &refused);
    // Stays empty when the conversion succeeds; the check below may then set it.
    QString named = QString::fromUcs4(refused.data(), static_cast<qsizetype>(refused.size()));
    // A pasted tab or line end would break the client list's one record a line.
    if (bytes) {
        if (const auto control = kolv::FirstUnstorableCharacter(text.toStdString())) {
            named = QString::fromStdString(kolv::DescribeCharacter(*control));
            // Dropping the bytes turns the unstorable character into a refusal like any other,
            // sharing one message.
            bytes.reset();
        }
    }
    if (!bytes) {
        prompts_.message(
            PromptIcon::Exclamation, kMessageTitle,
            tr("\"%1\" holds characters that KOLV-WARE cannot store: %2").arg(text, named),
            PromptButtons::Ok);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Template-Derived Professional Report

void ReportPage::scanTemplates() {
    const QDir folder(dataFolder_);
    const QString standard = folder.filePath(FromCp1252(kolv::kStandardTemplateName));
    // Restoring the standard template before listing lets it appear in the list in the same scan.
    if (NeedsStandardTemplate(standard)) {
        // mkpath also succeeds when the folder already exists; a failed write is reported by
        // writeFile, but the scan still goes on to list the folder.
        QFile shipped(kShippedTemplate);
        // A data folder that takes no file leaves the list without it; the report then names the
        // missing template when it is asked for.
        if (QDir().mkpath(dataFolder_) && shipped.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = shipped.readAll();
            writeFile(standard, std::string_view(bytes.constData(), bytes.size()));
        }
    }
    // Only readable plain files ending in .kvl are listed, sorted by name; the first is chosen so
    // a report can be built without touching the box.
    templateList_->clear();
    templateList_->addItems(
        folder.entryList({QStringLiteral("*.kvl")}, QDir::Files | QDir::Readable, QDir::Name));
    if (templateList_->count() > 0) templateList_->setCurrentIndex(0);
}

void ReportPage::createTemplateReport() {
    const std::vector<std::size_t> ticked = tickedSamples();
    // Shared with the builder's NoSamples status, which can come back even when samples are
    // ticked.
    const auto showNoSamples = [this] {
        prompts_.message(PromptIcon::Exclamation, tr("KOLV-Ware"),
                         tr("You did not select any samples.  Place a check in the box next to "
                            "each sample that you wish to include in the report."),
                         PromptButtons::Ok);
    };
    if (ticked.empty()) {
        showNoSamples();
        return;
    }

    // The panel's texts, as stored in the report.
    std::optional<std::string> client = storable(clientName_->currentText());
    // Each refusal ends the command at once, so the fields are checked in this order and only the
    // first one with an unstorable character is named.
    if (!client) return;
    std::optional<std::string> performedBy = storable(performedBy_->text());
    if (!performedBy) return;
    std::optional<std::string> line1 = storable(addressLine1_->text());
    if (!line1) return;
    std::optional<std::string> line2 = storable(addressLine2_->text());
    if (!line2) return;
    std::optional<std::string> project = storable(projectName_->text());
    if (!project) return;

    // With an empty template list, as before a scan or when the folder holds no .kvl file, the
    // standard template's name is tried, and a missing file then gives the read error below.
    const QString templateName = templateList_->count() > 0
                                     ? templateList_->currentText()
                                     : FromCp1252(kolv::kStandardTemplateName);
    QFile templateFile(QDir(dataFolder_).filePath(templateName));
    if (!templateFile.open(QIODevice::ReadOnly)) {
        prompts_.message(PromptIcon::Exclamation, kMessageTitle,
                         tr("The report template \"%1\" cannot be read: %2")
                             .arg(templateName, templateFile.errorString()),
                         PromptButtons::Ok);
        return;
    }
    // The whole template is read into memory and the file closed before the build, so the builder
    // works on bytes only.
    const QByteArray templateBytes = templateFile.readAll();
    templateFile.close();

    const kolv::TemplateFields fields{*client, *performedBy, *line1, *line2, *project};
    std::optional<kolv::TemplateReportResult> built;
    {
        // As in printReport, the block closes the progress dialog before any message or file
        // dialog below.
        const int steps = static_cast<int>(ticked.size());
        const std::unique_ptr<Progress> progress =
            prompts_.progress(tr("Generate Report"), tr("Building the report..."), steps);
        built = kolv::BuildTemplateReport(
            controller_.document(), openFileName(), ticked, fields,
            std::string_view(templateBytes.constData(),
                             static_cast<std::size_t>(templateBytes.size())),
            ProgressStage(*progress, 0, steps));
    }
    // Without a result the command ends with no message of its own.
    if (!built) return;
    const kolv::TemplateReportResult& report = *built;
    switch (report.status) {
        case kolv::TemplateReportStatus::NoSamples:
            showNoSamples();
            return;
        case kolv::TemplateReportStatus::MissingTag:
            prompts_.message(PromptIcon::Exclamation, kMessageTitle,
                             tr("The report template \"%1\" has no %2 tag.  Add the tag to the "
                                "template or choose another template.")
                                 .arg(templateName, FromCp1252(report.missingTag)),
                             PromptButtons::Ok);
            return;
        case kolv::TemplateReportStatus::Unbalanced:
            // Pattern means the fault lies in the single table line after <BEGINLISTER>; any other
            // brace kind is taken as a mismatch across the whole template.
            prompts_.message(
                PromptIcon::Exclamation, kMessageTitle,
                report.braces == kolv::TemplateBraces::Pattern
                    ? tr("The report template \"%1\" cannot be used: the table line after "
                         "<BEGINLISTER> has a brace { or } without its partner, so every table "
                         "line would break the report.  Keep the whole table line in one "
                         "paragraph after <BEGINLISTER>, or choose another template.")
                          .arg(templateName)
                    : tr("The report template \"%1\" cannot be used: its braces { and } do not "
                         "pair up, so the report would not open.  Save the template again from "
                         "your word processor, or choose another template.")
                          .arg(templateName),
                PromptButtons::Ok);
            return;
        case kolv::TemplateReportStatus::Ok:
            break;
    }
    // The file name is asked only after a successful build, so a template that cannot be used
    // never opens the save dialog.
    const std::optional<QString> path = prompts_.saveFileName(
        FileKind::RichTextReport, tr("Save KOLV-WARE Report As Rich Text File"),
        tr("*.rtf (Rich Text File) (*.rtf)"));
    if (!path) return;
    writeFile(*path, report.text);
}

// ---------------------------------------------------------------------------------------------
// Client list

void ReportPage::loadClientList() {
    // Clearing first means a list that cannot be read leaves no entries from an earlier load
    // behind.
    clientList_.clear();
    QFile file(QDir(dataFolder_).filePath(FromCp1252(kolv::kClientListFileName)));
    // A missing or unreadable list starts with the placeholder only; the first add writes it.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        clientList_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    // Selecting the placeholder also clears both address boxes, since ClientAddressOf gives empty
    // lines for it.
    showClientEntries(std::string(kolv::kClientPlaceholder));
}

void ReportPage::showClientEntries(const std::string& selectName) {
    clientName_->clear();
    for (const std::string& entry : kolv::ClientEntries(clientList_)) {
        clientName_->addItem(FromCp1252(entry));
    }
    // findText gives the first matching entry, the same record ClientAddressOf reads for duplicate
    // names; -1, for a name not in the box, falls back to the placeholder at index 0.
    const int index = clientName_->findText(FromCp1252(selectName), Qt::MatchExactly);
    clientName_->setCurrentIndex(index < 0 ? 0 : index);
    showClientAddress();
}

void ReportPage::showClientAddress() {
    // An entry without a record, or the placeholder, gives empty lines, so both address boxes are
    // cleared.
    const kolv::ClientAddress address =
        kolv::ClientAddressOf(clientList_, fromQt(clientName_->currentText()));
    addressLine2_->setText(FromCp1252(address.line2));
    addressLine1_->setText(FromCp1252(address.line1));
}

void ReportPage::addClient() {
    // Each field is converted in turn; the first refusal stops the add after its message.
    std::optional<std::string> name = storable(clientName_->currentText());
    if (!name) return;
    std::optional<std::string> line1 = storable(addressLine1_->text());
    if (!line1) return;
    std::optional<std::string> line2 = storable(addressLine2_->text());
    if (!line2) return;
    // Reserved characters are refused through a signal rather than a message from this page; its
    // receiver handles the refusal.
    if (kolv::ClientFieldWithReservedCharacter(*name, *line1, *line2)) {
        emit reservedCharacterRefused();
        return;
    }
    // The extended text is the whole new file and is written before the cache changes, so a failed
    // write leaves clientList_ and the box as they were.
    std::string extended = kolv::AddClient(clientList_, *name, *line1, *line2);
    if (!writeFile(QDir(dataFolder_).filePath(FromCp1252(kolv::kClientListFileName)), extended)) {
        return;
    }
    clientList_ = std::move(extended);
    // The record holds the trimmed name, so the trimmed text finds the new entry: "  Acme " is
    // stored and selected as "Acme", unless an earlier "Acme" record comes first.
    showClientEntries(std::string(kolv::Trimmed(*name)));
}
