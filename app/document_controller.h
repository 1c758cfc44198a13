#pragma once
// The open document and everything that replaces, edits or saves it: New, Open, Save, Save As,
// the changed-document guard, the working sample, and the one call every edit goes through. It
// holds no widget: the pages read its state, call it, and listen to its signals.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "entry/document_edit.h"

class Prompts;

// One sample of the document as the lists show it: its header fields, read inside the sample
// only, and the position of its start marker.
struct ListedSample {
    QString name;              // SN
    QString specificLocation;  // SL
    QString generalLocation;   // GL
    QString dateReceived;      // CD
    QString startTime;         // CT
    std::size_t position = 0;
};

// Where one edit changed the document: the `removed` bytes at `position` became `inserted` bytes.
// Everything after them moved by inserted - removed.
struct DocumentSplice {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;

    // Where a position taken before the edit lies after it. A position inside the replaced bytes
    // keeps its value; the edit that replaced them decides what it means now.
    // The splice of an edit that moved every position after `edit.at` by `edit.sizeChange`.
    static DocumentSplice of(const kolv::DocumentEdit& edit) {
        const std::ptrdiff_t change = edit.sizeChange;
        return {edit.at + 1, change < 0 ? static_cast<std::size_t>(-change) : 0,
                change > 0 ? static_cast<std::size_t>(change) : 0};
    }

    std::size_t moved(std::size_t before) const {
        return before >= position + removed ? before - removed + inserted : before;
    }
    friend bool operator==(const DocumentSplice&, const DocumentSplice&) = default;
};

class DocumentController : public QObject {
    Q_OBJECT
  public:
    using Clock = std::function<QDateTime()>;

    // `prompts` shows every question and message; `clock` gives the local date and time (the
    // system clock when empty). The document starts empty (no header) until New or Open runs.
    explicit DocumentController(Prompts& prompts, Clock clock = {}, QObject* parent = nullptr);

    // The run-level state. The document, the file name, the save flags and the working sample
    // change only through the calls below, so the signals follow every change.
    const AppState& state() const { return state_; }
    const std::string& document() const { return state_.Document; }
    QDateTime now() const { return clock_(); }
    // Whether the document holds at least one sample start marker.
    bool hasSamples() const;

    // ---- File menu ----
    // Guard, then the empty document with the clock's date and time, no file name.
    void newDocument();
    // Guard, then the open dialog, then openPath.
    void openDocument();
    // Reads `path` whole into the document, lists its samples and makes the first one the working
    // sample. A file that cannot be read is reported and leaves everything as it was. Returns
    // whether the file was opened.
    bool openPath(const QString& path);
    // Writes the document to the current file, or runs Save As when there is none.
    void save();
    // Asks for a path and writes the document there.
    void saveAs();

    // The changed-document guard before New, Open and closing: SaveSucceeded is cleared, then a
    // changed document asks whether to save it first. True when the caller may go on: nothing
    // changed, "No", or "Yes" with a save that succeeded.
    bool confirmDiscardChanges();

    // ---- Editing ----
    // Applies one edit of the document. `change` returns whether it edited; when it returns false
    // the document is put back as it was and nothing is reported. Otherwise DirtyFlag is set, the
    // working pointer follows the moved text, and documentChanged reports where the text changed.
    bool edit(const std::function<bool(std::string&)>& change);

    // The same for an edit that reports itself where it changed the text (the pure edits of the
    // entry rules do): nothing is copied or compared, so a keystroke in a large file stays cheap.
    // An edit that reports no change leaves DirtyFlag and the signals alone.
    bool applyEdit(const std::function<kolv::DocumentEdit(std::string&)>& change);

    // Makes the sample whose start marker lies at `position` the working sample: sets
    // WorkingPointer and the working-sample state from that sample's own header (WorkingSample
    // in entry/working_sample.h): the family-code mode, the pump-time count and, for a ZIP
    // sample, its pump times and the ZIP flag (family-code mode 3). False, with nothing changed,
    // when no start marker lies there.
    bool setWorkingSample(std::size_t position);

    // ---- Flags the pages keep ----
    void setSelectedTester(int tester) { state_.SelectedTester = tester; }
    void setNavigatorExpanded(bool expanded) { state_.NavigatorExpanded = expanded; }
    void setChecksCleared(bool cleared) { state_.ChecksCleared = cleared; }
    void setTwoCodeWarningShown(bool shown) { state_.TwoCodeWarningShown = shown; }

  signals:
    // New or Open replaced the whole document; `samples` lists its samples in file order.
    void documentReplaced(const std::vector<ListedSample>& samples);
    // An edit went through edit(); positions taken before it move as `splice` says.
    void documentChanged(const DocumentSplice& splice);
    // A sample became the working sample (also when it already was).
    void workingSampleChanged(std::size_t position);
    void dirtyFlagChanged(bool dirty);
    // CurrentFileName changed (New, Open, Save As).
    void fileNameChanged(const QString& path);

  private:
    // Writes the document and the line end that follows it to `path`; tells the user and returns
    // false when that fails.
    bool writeDocument(const QString& path);
    void replaceDocument(std::string content, const QString& fileName);
    void setDirty(bool dirty);

    Prompts& prompts_;
    Clock clock_;
    AppState state_;
};
