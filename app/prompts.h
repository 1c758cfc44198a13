#pragma once
// Every modal interaction of the program goes through Prompts: message boxes, file dialogs, the
// printer dialog, popup menus and the progress of long work. QtPrompts shows the real dialogs;
// tests hand the windows a scripted fake. A cancelled dialog returns nothing and the operation
// ends silently.

#include <QPoint>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
// YesNoDefaultNo: Yes and No, with No the answer that Enter gives.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// What a file dialog is for. Each kind starts in the folder its last file was chosen in
// (DialogFolders, app/dialog_folders.h).
enum class FileKind {
    OpenDataFile,       // File > Open
    SaveDataFile,       // File > Save As
    TextReport,         // the text report
    SpreadsheetExport,  // the spreadsheet-ready text file
    Workbook,           // the spreadsheet workbook
    RichTextReport,     // the template report
    ChartImage,         // the ZIP chart's JPEG picture
    TrendImage,         // the trend's picture or PDF
};

struct PopupItem {
    QString text;
    QString detail;  // shown beside the text, for a reaction code its meaning
    bool enabled = true;
    bool visible = true;
    bool separator = false;
};

// The progress of one piece of long work, from 0 to its maximum. The work reports how far it got
// now and then and stops when the user cancels; the dialog goes when this object does.
class Progress {
  public:
    virtual ~Progress() = default;
    // Also lets the window answer the user, so a Cancel is seen at the next report.
    virtual void setValue(int value) = 0;
    virtual bool wasCanceled() const = 0;
};

// The progress function a builder takes (done, total; false to stop), reported as the values
// `from` to `to` of `progress`. The dialog is told only when its value changes.
inline std::function<bool(std::size_t, std::size_t)> ProgressStage(Progress& progress, int from,
                                                                   int to) {
    return [&progress, from, to, last = from - 1](std::size_t done, std::size_t total) mutable {
        const int value = total == 0 ? to
                                     : from + static_cast<int>(static_cast<double>(to - from) *
                                                               static_cast<double>(done) /
                                                               static_cast<double>(total));
        if (value != last) {
            last = value;
            progress.setValue(value);
        }
        return !progress.wasCanceled();
    };
}

class Prompts {
  public:
    virtual ~Prompts() = default;

    virtual PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                                 PromptButtons buttons) = 0;
    // `filter` in Qt's form, for example "KOLV-WARE v5 Files (*.kv5)"; `kind` says what the file
    // is for, which decides the folder the dialog starts in.
    virtual std::optional<QString> openFileName(FileKind kind, const QString& title,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(FileKind kind, const QString& title,
                                                const QString& filter) = 0;
    // Lets the user set up `printer` in a dialog titled `title`; false when cancelled.
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;
    // Index of the chosen item, or nothing.
    virtual std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                         const QPoint& globalPos) = 0;
    // The progress of work that may take a while, with a Cancel button; it shows only when the
    // work goes on for more than about half a second. Without a window to show it in, the work
    // simply runs to its end.
    virtual std::unique_ptr<Progress> progress(const QString& title, const QString& label,
                                               int maximum);
};

class DialogFolders;

// The real dialogs, parented to the given window. With `folders` set, each file dialog starts in
// the folder of its kind and remembers the folder of the file chosen.
class QtPrompts final : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void setFolders(DialogFolders* folders) { folders_ = folders; }

    PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                         PromptButtons buttons) override;
    std::optional<QString> openFileName(FileKind kind, const QString& title,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(FileKind kind, const QString& title,
                                        const QString& filter) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                 const QPoint& globalPos) override;
    // A window-modal QProgressDialog that appears after half a second, and a busy cursor.
    std::unique_ptr<Progress> progress(const QString& title, const QString& label,
                                       int maximum) override;

  private:
    QString startFolder(FileKind kind) const;
    void remember(FileKind kind, const QString& path);

    QWidget* parent_;
    DialogFolders* folders_ = nullptr;
};
