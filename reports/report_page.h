#pragma once
// The "Save Report" page: choosing the samples, the quick text summary (printed, previewed, saved
// as text or as a spreadsheet-ready export) and the template-derived report with its client list.
// The report templates and clients.dat live in the data folder. The page builds nothing itself:
// it collects the inputs, calls the report builders and writes or prints what they return.

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocumentController;
class Progress;
class Prompts;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;

class ReportPage : public QWidget {
    Q_OBJECT
  public:
    // The positions of the ticked samples' start markers, in list order.
    using TickedSamples = std::function<std::vector<std::size_t>()>;

    // `printer` is the window's one printer: what the user sets up for one print carries over.
    ReportPage(DocumentController& controller, Prompts& prompts, QPrinter& printer,
               const QString& dataFolder, QWidget* parent = nullptr);

    // Where the page asks which samples the reports include. Until it is set, none is ticked.
    void setTickedSamples(TickedSamples tickedSamples);

    // Start-up, and the "Rescan" button: writes the standard template into the data folder when
    // it is missing there, lists the folder's templates and selects the first.
    void scanTemplates();
    // Start-up: reads clients.dat (a missing file is an empty list) and shows the placeholder.
    void loadClientList();

  signals:
    // A client was refused for holding one of the four reserved characters.
    void reservedCharacterRefused();

  private:
    void printReport();           // buPrintReport(0)
    void previewReport();         // buPreviewReport
    void saveTextReport();        // buPrintReport(1)
    void exportSpreadsheet();     // buExcelText
    void saveWorkbook();          // buSaveWorkbook
    void createTemplateReport();  // buuCreateReport
    void showClientAddress();     // cbClientName chosen
    void addClient();             // buAddToClientList

    std::vector<std::size_t> tickedSamples() const;
    int tickedCount() const;
    // The text report of the ticked samples, telling `progress` from 0 to `steps`; nothing when
    // the user cancels.
    std::optional<std::string> textReport(Progress& progress, int steps) const;
    std::string openFileName() const;
    // The Windows-1252 form of a typed text, or nothing (after a message naming the characters
    // it cannot hold) when it holds a character Windows-1252 has no place for.
    std::optional<std::string> storable(const QString& text);
    // Writes `bytes` to `path` whole, replacing it only once all of it is written. Tells the user
    // the file and the reason and returns false when that fails.
    bool writeFile(const QString& path, std::string_view bytes);
    void showClientEntries(const std::string& selectName);

    DocumentController& controller_;
    Prompts& prompts_;
    QPrinter& printer_;
    QString dataFolder_;
    TickedSamples tickedSamples_;
    // clients.dat as read and extended by each add (Windows-1252).
    std::string clientList_;

    QCheckBox* addInterpretations_ = nullptr;  // ckAddInterpReport
    QPushButton* printButton_ = nullptr;       // buPrintReport(0)
    QPushButton* previewButton_ = nullptr;     // buPreviewReport
    QPushButton* saveTextButton_ = nullptr;    // buPrintReport(1)
    QPushButton* exportButton_ = nullptr;      // buExcelText
    QPushButton* workbookButton_ = nullptr;    // buSaveWorkbook

    QComboBox* clientName_ = nullptr;            // cbClientName
    QLineEdit* performedBy_ = nullptr;           // txDirectionOf
    QLineEdit* addressLine1_ = nullptr;          // txClientAddrL1
    QLineEdit* addressLine2_ = nullptr;          // txClientAddrL2
    QLineEdit* projectName_ = nullptr;           // txProjectName
    QComboBox* templateList_ = nullptr;          // cbTemplateList
    QPushButton* rescanButton_ = nullptr;        // buScan
    QPushButton* createReportButton_ = nullptr;  // buuCreateReport
    QPushButton* addClientButton_ = nullptr;     // buAddToClientList
};
