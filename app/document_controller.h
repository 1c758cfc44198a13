#pragma once
// The open document and everything that replaces, edits or saves it: New, Open, Save, Save As,
// the changed-document guard, the working sample, and the one call every edit goes through. It
// holds no widget: the pages read its state, call it, and listen to its signals.

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/sample_list_model.h"
#include "entry/working_sample.h"
#include "store/data_file_check.h"
#include "store/file_lock.h"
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
    // A steady time in milliseconds, for how far apart the keystrokes typed into a box come.
    using StepClock = std::function<qint64()>;
    // A keystroke that comes later than this after the one before starts a new undo step.
    static constexpr qint64 kTypingPauseMs = 2000;

    // `prompts` shows every question and message; `clock` gives the local date and time (the
    // system clock when empty). The document starts empty (no header) until New or Open runs.
    explicit DocumentController(Prompts& prompts, Clock clock = {}, QObject* parent = nullptr);
    ~DocumentController() override;

    // The run-level state. The document, the file name, the save flags and the working sample
    // change only through the calls below, so the signals follow every change.
    const AppState& state() const { return state_; }
    // The whole document. After an edit, the first call costs a move of the bytes behind the
    // edit; a page that reads one sample asks for sampleText() instead.
    std::string_view document() const { return state_.Document.view(); }
    // The document from its start through the sample at `position` (and the next one's start
    // marker): everything a read of that sample looks at, without moving the rest of the file.
    std::string_view sampleText(std::size_t position) const {
        return state_.Document.throughSample(position);
    }
    std::string_view workingText() const { return sampleText(state_.Working.workingPointer); }
    QDateTime now() const { return clock_(); }
    // Whether the document holds at least one sample start marker.
    bool hasSamples() const;

    // The sample list: the rows of Open, of the created samples, and their report ticks. Its
    // rows' positions follow every edit before documentChanged reports it.
    SampleListModel& sampleList() { return sampleList_; }
    const kolv::SampleList& samples() const { return sampleList_.samples(); }

    // ---- File menu ----
    // Guard, then the empty document with the clock's date and time, no file name.
    void newDocument();
    // Guard, then the open dialog, then openPath.
    void openDocument();
    // Reads `path` whole into the document, lists its samples and makes the first one the working
    // sample. A file that cannot be read is reported and leaves everything as it was. Returns
    // whether the file was opened.
    bool openPath(const QString& path);
    // Puts back a document recovered after a crash: it stays changed (unsaved) and keeps the
    // name of the file it belongs to, whose lock is taken as on Open.
    void restoreDocument(std::string content, const QString& fileName);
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

    // Another program changed the open file since it was opened or saved here (seen by the file
    // watcher): asks whether to reload it (after the changed-document guard) or keep editing.
    // The window calls it when it gets the focus back. Asks once per change.
    void checkChangedOnDisk();

    // ---- Editing ----
    // Makes one edit of the document: a named edit of entry/document_edits.h, or the inverse of
    // one. Every change of the document comes through here and is recorded on the undo stack.
    // An edit that changes nothing, or that was made for another text (the document
    // does not hold its removed bytes), changes nothing and returns false. Otherwise DirtyFlag is
    // set, the working pointer and the sample list follow the moved text, and documentChanged
    // reports the edit.
    bool apply(const kolv::TextEdit& edit);

    // ---- Undo ----
    // Every edit that went through apply() since the last New or Open, in order. The edits
    // typed into one box (a comment, a note) one after the other are one step. The stack's clean
    // state is the saved document: DirtyFlag is set exactly when the document differs from it.
    const QUndoStack& undoStack() const { return undoStack_; }
    // Takes the last edit back, or makes the last edit taken back again, through apply()'s path:
    // the pages follow it as any edit. The sample the edit changed becomes the working sample; an
    // edit that created or deleted a sample adds or drops that sample's row of the list
    // (sampleRowsChanged).
    void undo();
    void redo();
    // Ends the step of the keystrokes typed into one box: the next one starts a new step. The
    // boxes call it when they lose the focus; a pause longer than kTypingPauseMs ends it too.
    void endTypingStep() { ++typingStep_; }
    // The clock of those pauses (a steady clock when empty), for tests that need no sleeping.
    void setStepClock(StepClock clock);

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
    // New or Open replaced the whole document; `samples` lists its samples in file order, as
    // sampleList() now does.
    void documentReplaced(const std::vector<ListedSample>& samples);
    // An edit went through apply(); positions taken before it move as the edit's MovedPosition
    // says.
    void documentChanged(const kolv::TextEdit& edit);
    // A sample became the working sample (also when it already was).
    void workingSampleChanged(std::size_t position);
    void dirtyFlagChanged(bool dirty);
    // CurrentFileName changed (New, Open, Save As).
    void fileNameChanged(const QString& path);
    // An undo or redo brought a sample back or took one away; sampleList() shows it already.
    void sampleRowsChanged();

  private:
    // Takes the lock of the file at `local` (the file system's bytes; `path` names it to the
    // user) into `lock`, asking what to do when another window or program holds it. False when
    // the user cancels; `readOnly` is set when they choose to open the file read-only (no lock is
    // then held).
    bool lockFile(kolv::FileLock& lock, const std::string& local, const QString& path,
                  bool& readOnly);

    class EditCommand;

    // Makes `edit` and reports it, without recording it for undo.
    bool makeEdit(const kolv::TextEdit& edit);
    // Makes `edit` for an undo or redo: the sample list gains or loses the row of a sample it
    // brought back or took away, and the sample it changed becomes the working sample.
    void replay(const kolv::TextEdit& edit);
    // Writes the document and the line end that follows it to `localPath` (the file system's
    // bytes); tells the user and returns false when that fails.
    bool writeDocument(const std::string& localPath);
    // Where the folder takes no new file, the save can only write the file in place: says so,
    // once per file, before the first such save. False when the user cancels the save.
    bool confirmUnsafeSave(const std::string& localPath);
    // Notes the open file's size and time on disk, and watches it for changes by others.
    void rememberDiskState();
    // Whether the open file on disk is no longer the one opened or saved here.
    bool changedOnDisk() const;
    // Takes `content` as the document. With `check`, also starts the structure check of a data
    // file (one that begins with the header) in the background and hands back its result.
    void replaceDocument(std::string content, const QString& fileName,
                         std::future<kolv::FileCheck>* check = nullptr);
    // Tells the user, in one message, when the opened data file is damaged: how many samples and
    // the first few by name.
    void reportDamage(const QString& path, const kolv::FileCheck& check);
    void setDirty(bool dirty);

    Prompts& prompts_;
    Clock clock_;
    AppState state_;
    SampleListModel sampleList_;
    std::unique_ptr<kolv::FileLock> lock_;  // the open file's lock file, when one is held
    QFileSystemWatcher* watcher_ = nullptr;
    qint64 diskSize_ = -1;  // the open file as it was opened or last saved here
    QDateTime diskTime_;
    bool changeSeen_ = false;  // the watcher saw a change not yet asked about
    QUndoStack undoStack_;
    StepClock stepClock_;
    quint64 typingStep_ = 0;  // counts the ends of typing steps; keystrokes merge within one
    // CurrentFileName as the file system spells it; empty until it is first needed.
    std::string currentLocalPath_;
    std::set<std::string> warnedInPlace_;  // files already warned of an in-place save
};
