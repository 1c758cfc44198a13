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
#include "entry/working_sample.h"
#include "store/text_edit.h"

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
    // The same for a path in the file system's own bytes, which need not be valid UTF-8. A file
    // that does not begin with the data-file header is opened only when the user says so.
    bool openLocalPath(const std::string& localPath);
    // Writes the document to the current file, or runs Save As when there is none.
    void save();
    // Asks for a path and writes the document there.
    void saveAs();

    // The changed-document guard before New, Open and closing: SaveSucceeded is cleared, then a
    // changed document asks whether to save it first. True when the caller may go on: nothing
    // changed, "No", or "Yes" with a save that succeeded.
    bool confirmDiscardChanges();

    // ---- Editing ----
    // Makes one edit of the document: a named edit of entry/document_edits.h, or the inverse of
    // one. Every change of the document comes through here, so this is where an undo stack takes
    // its edits. An edit that changes nothing, or that was made for another text (the document
    // does not hold its removed bytes), changes nothing and returns false. Otherwise DirtyFlag is
    // set, the working pointer follows the moved text, and documentChanged reports the edit.
    bool apply(const kolv::TextEdit& edit);

    // ---- The working sample ----
    // The one working-sample state: WorkingPointer, ZipSampleFlag, PumpTimeCount, PumpTimes,
    // FamilyCodeMode. The pages read it here.
    const kolv::WorkingSampleState& workingSample() const { return state_.Working; }
    std::size_t workingPointer() const { return state_.Working.workingPointer; }

    // Makes the sample whose start marker lies at `position` the working sample: sets
    // WorkingPointer and the working-sample state from that sample's own header (WorkingSample
    // in entry/working_sample.h): the family-code mode, the pump-time count and, for a ZIP
    // sample, its pump times and the ZIP flag (family-code mode Zip). False, with nothing changed,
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
    // An edit went through apply(); positions taken before it move as the edit's MovedPosition
    // says.
    void documentChanged(const kolv::TextEdit& edit);
    // A sample became the working sample (also when it already was).
    void workingSampleChanged(std::size_t position);
    void dirtyFlagChanged(bool dirty);
    // CurrentFileName changed (New, Open, Save As).
    void fileNameChanged(const QString& path);

  private:
    // Writes the document and the line end that follows it to `localPath` (the file system's
    // bytes); tells the user and returns false when that fails.
    bool writeDocument(const std::string& localPath);
    void replaceDocument(std::string content, const QString& fileName);
    // Tells the user, in one message, when the opened data file is damaged: how many samples and
    // the first few by name.
    void reportDamage(const QString& path);
    void setDirty(bool dirty);

    Prompts& prompts_;
    Clock clock_;
    AppState state_;
    // CurrentFileName as the file system spells it; empty until it is first needed.
    std::string currentLocalPath_;
};
