#include "app/document_controller.h"

#include <unistd.h>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUndoCommand>
#include <chrono>
#include <filesystem>
#include <new>
#include <string_view>

#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/document_edits.h"
#include "entry/working_sample.h"
#include "store/data_file.h"
#include "store/data_file_check.h"
#include "store/document.h"
#include "store/file_write.h"

namespace {

const QString kFileTitle = QStringLiteral("KOLV-WARE v5");
const QString kFileFilter = QStringLiteral("KOLV-WARE v5 Files (*.kv5)");

// The edits made by typing into a box: the keystrokes one after the other are one step to undo.
bool IsTyping(std::string_view editName) {
    return editName == kolv::kEditCommentEdit || editName == kolv::kEditNoteEdit;
}

bool AddsOrRemovesSample(std::string_view editName) {
    return editName == kolv::kCreateSampleEdit || editName == kolv::kDeleteSampleEdit;
}

}  // namespace

// One step of the undo stack: an edit that apply() made. Keystrokes typed into one box are
// composed into one step while each touches the bytes the one before inserted, comes within
// kTypingPauseMs of it, and the box kept the focus (the same typing step).
class DocumentController::EditCommand final : public QUndoCommand {
  public:
    EditCommand(DocumentController& controller, kolv::TextEdit edit, qint64 time,
                quint64 typingStep)
        : QUndoCommand(DocumentController::tr(std::string(edit.name).c_str())),
          controller_(controller),
          edit_(std::move(edit)),
          time_(time),
          typingStep_(typingStep) {}

    void undo() override { controller_.replay(edit_.Inverse()); }
    void redo() override {
        // The stack calls this once as the command is pushed, when apply() made the edit already.
        if (pushed_) {
            pushed_ = false;
            return;
        }
        controller_.replay(edit_);
    }

    int id() const override { return IsTyping(edit_.name) ? kTypingId : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* later = static_cast<const EditCommand*>(other);
        const kolv::TextEdit& next = later->edit_;
        if (next.name != edit_.name || later->typingStep_ != typingStep_ ||
            later->time_ - time_ > kTypingPauseMs || later->time_ < time_) {
            return false;
        }
        std::optional<kolv::TextEdit> composed = kolv::ComposedEdit(edit_, next);
        if (!composed) return false;
        edit_ = std::move(*composed);
        time_ = later->time_;
        return true;
    }

  private:
    static constexpr int kTypingId = 1;
    DocumentController& controller_;
    kolv::TextEdit edit_;
    qint64 time_;         // when the step's last keystroke came (the step clock)
    quint64 typingStep_;  // the controller's typing step it was made in
    bool pushed_ = true;
};

namespace {

qint64 SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DocumentController::DocumentController(Prompts& prompts, Clock clock, QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      stepClock_(SteadyMilliseconds) {
    // Undoing back to the saved document, or redoing forward to it, makes it unchanged again.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) { setDirty(!clean); });
}

DocumentController::~DocumentController() {
    // The stack clears itself as it goes and reports that; nobody is to hear it any more.
    undoStack_.blockSignals(true);
}

bool DocumentController::hasSamples() const {
    return kolv::Contains(document(), kolv::kStartSample);
}

// ---------------------------------------------------------------------------------------------
// File menu

bool DocumentController::confirmDiscardChanges() {
    state_.SaveSucceeded = false;
    if (!state_.DirtyFlag) return true;
    const PromptAnswer answer =
        prompts_.message(PromptIcon::Question, kFileTitle,
                         tr("The contents of the current file have changed.  Do you want to save "
                            "the current file before proceeding?"),
                         PromptButtons::YesNoCancel);
    switch (answer) {
        case PromptAnswer::No:
            return true;
        case PromptAnswer::Yes:
            save();
            return state_.SaveSucceeded;
        default:
            return false;
    }
}

void DocumentController::newDocument() {
    if (!confirmDiscardChanges()) return;
    lock_.reset();
    state_.ReadOnly = false;
    if (watcher_ != nullptr && !watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    diskSize_ = -1;
    changeSeen_ = false;
    const QDateTime now = clock_();
    const QDate d = now.date();
    const QTime t = now.time();
    replaceDocument(kolv::NewDocument(kolv::CreationDateText(d.year(), d.month(), d.day()),
                                      kolv::ClockTimeText(t.hour(), t.minute())),
                    QString());
}

void DocumentController::openDocument() {
    if (!confirmDiscardChanges()) return;
    const auto path =
        prompts_.openFileName(FileKind::OpenDataFile, tr("Open KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    openPath(*path);
}

bool DocumentController::openPath(const QString& path) {
    return openLocalPath(QFile::encodeName(path).toStdString());
}

namespace {

// The busy cursor while a file is read and listed: a large file takes a moment.
class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

bool DocumentController::openLocalPath(const std::string& localPath) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(localPath));
    const auto refuse = [&](const QString& reason) {
        prompts_.message(
            PromptIcon::Exclamation, kFileTitle,
            tr("The file %1 could not be opened.  %2").arg(QDir::toNativeSeparators(path), reason),
            PromptButtons::Ok);
        return false;
    };
    // The lock of the file now open stays until the new one is read: a file that cannot be
    // opened leaves everything as it was.
    std::unique_ptr<kolv::FileLock> next;
    bool readOnly = false;
    if (!lock_ || !lock_->holds(localPath)) {
        next = std::make_unique<kolv::FileLock>();
        if (!lockFile(*next, localPath, path, readOnly)) return false;
    }
    try {
        std::string error;
        std::optional<std::string> content;
        {
            const BusyCursor busy;
            content = kolv::ReadWholeFile(localPath, &error);
        }
        if (!content) return refuse(QString::fromStdString(error));
        // A report or any other file opened by mistake would take sample blocks on the next Save.
        if (!content->starts_with(kolv::kHeader) &&
            prompts_.message(PromptIcon::Question, kFileTitle,
                             tr("%1 does not look like a KOLV-WARE data file.  Open it anyway?")
                                 .arg(QFileInfo(path).fileName()),
                             PromptButtons::YesNoDefaultNo) != PromptAnswer::Yes) {
            return false;
        }
        if (next) lock_ = std::move(next);
        state_.ReadOnly = readOnly;
        state_.SaveSucceeded = true;
        std::optional<kolv::FileCheck> checked;
        {
            const BusyCursor busy;
            std::future<kolv::FileCheck> check;
            replaceDocument(std::move(*content), path, &check);
            if (check.valid()) checked = check.get();
        }
        currentLocalPath_ = localPath;
        rememberDiskState();
        if (checked) reportDamage(path, *checked);
        return true;
    } catch (const std::bad_alloc&) {
        return refuse(tr("There is not enough memory to open it."));
    }
}

void DocumentController::reportDamage(const QString& path, const kolv::FileCheck& check) {
    if (check.sound()) return;
    const QString name = QDir::toNativeSeparators(path);
    QString text;
    if (check.damagedSamples.empty()) {
        text = tr("The file %1 is damaged.  %2")
                   .arg(name, toQt(kolv::ProblemLine(check.problems.front())));
    } else {
        constexpr std::size_t kNamed = 3;
        QStringList names;
        for (std::size_t i = 0; i < check.damagedSamples.size() && i < kNamed; ++i) {
            names << toQt(check.damagedSamples[i]);
        }
        QString named = names.join(QStringLiteral(", "));
        if (check.damagedSamples.size() > kNamed) {
            named = tr("%1 and %2 more").arg(named).arg(check.damagedSamples.size() - kNamed);
        }
        text = tr("The file %1 is damaged.  %2 of its %3 samples are damaged: %4.  They show "
                  "what could be read of them.")
                   .arg(name)
                   .arg(check.damagedSamples.size())
                   .arg(check.sampleCount)
                   .arg(named);
    }
    prompts_.message(PromptIcon::Exclamation, kFileTitle, text, PromptButtons::Ok);
}

void DocumentController::rememberDiskState() {
    const QFileInfo info(state_.CurrentFileName);
    diskSize_ = info.exists() ? info.size() : -1;
    diskTime_ = info.lastModified();
    changeSeen_ = false;
    if (watcher_ == nullptr) {
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
            if (path == state_.CurrentFileName && changedOnDisk()) changeSeen_ = true;
            // A file replaced by a rename drops out of the watch; watch the new one.
            if (QFileInfo::exists(path) && !watcher_->files().contains(path)) {
                watcher_->addPath(path);
            }
        });
    }
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (diskSize_ >= 0) watcher_->addPath(state_.CurrentFileName);
}

bool DocumentController::changedOnDisk() const {
    if (state_.CurrentFileName.isEmpty() || diskSize_ < 0) return false;
    const QFileInfo info(state_.CurrentFileName);
    if (!info.exists()) return false;  // a file deleted under the program is simply written again
    return info.size() != diskSize_ || info.lastModified() != diskTime_;
}

void DocumentController::checkChangedOnDisk() {
    if (!changeSeen_ || !changedOnDisk()) return;
    changeSeen_ = false;
    const PromptAnswer answer = prompts_.message(
        PromptIcon::Question, kFileTitle,
        tr("The file %1 was changed by another program.  Do you want to open it again as it is "
           "now?  Your changes since it was last saved here would be lost.")
            .arg(QDir::toNativeSeparators(state_.CurrentFileName)),
        PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes) return;
    // Reloading replaces the document: a changed one is guarded as before New or Open, but its
    // changes cannot be saved over the other program's file here.
    if (state_.DirtyFlag) {
        const PromptAnswer discard = prompts_.message(
            PromptIcon::Question, kFileTitle,
            tr("The contents of the current file have changed.  Do you want to discard your "
               "changes and open the file as it is now?"),
            PromptButtons::OkCancel);
        if (discard != PromptAnswer::Ok) return;
    }
    const QString path = state_.CurrentFileName;
    setDirty(false);
    openPath(path);
}

void DocumentController::restoreDocument(std::string content, const QString& fileName) {
    lock_.reset();
    state_.ReadOnly = false;
    if (!fileName.isEmpty()) {
        auto next = std::make_unique<kolv::FileLock>();
        bool readOnly = false;
        if (lockFile(*next, QFile::encodeName(fileName).toStdString(), fileName, readOnly)) {
            if (next->held()) lock_ = std::move(next);
            state_.ReadOnly = readOnly;
        } else {
            state_.ReadOnly = true;  // the user would not take the file over: save elsewhere
        }
    }
    replaceDocument(std::move(content), fileName);
    currentLocalPath_.clear();
    rememberDiskState();
    setDirty(true);
}

bool DocumentController::confirmUnsafeSave(const std::string& localPath) {
    // A folder that takes no new file: the file can only be written in place.
    const std::string folder = std::filesystem::path(localPath).parent_path().string();
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) return true;
    if (::access(localPath.c_str(), W_OK) != 0) return true;  // the save fails and says why
    if (!warnedInPlace_.insert(localPath).second) return true;
    const QString path = QFile::decodeName(QByteArray::fromStdString(localPath));
    return prompts_.message(
               PromptIcon::Exclamation, kFileTitle,
               tr("The folder of %1 does not allow a safe save, so the file is written in place: "
                  "a crash during the save could leave it cut short.  Its old contents are kept "
                  "until the new ones are written and checked, and put back if the save fails.")
                   .arg(QDir::toNativeSeparators(path)),
               PromptButtons::OkCancel) == PromptAnswer::Ok;
}

bool DocumentController::lockFile(kolv::FileLock& lock, const std::string& local,
                                  const QString& path, bool& readOnly) {
    if (lock.take(local) != kolv::FileLock::Result::HeldByOther) return true;
    const kolv::LockHolder& holder = lock.holder();
    const QString who = holder.host.empty() ? tr("someone else")
                                            : tr("%1 on %2")
                                                  .arg(QString::fromLocal8Bit(holder.user.c_str()),
                                                       QString::fromLocal8Bit(holder.host.c_str()));
    const QString since = holder.since.empty()
                              ? QString()
                              : tr(" since %1").arg(QString::fromStdString(holder.since));
    const PromptAnswer answer = prompts_.message(
        PromptIcon::Question, kFileTitle,
        tr("The file %1 is open in another window or program: it is in use by %2%3.  Do you want "
           "to open it read-only?  Yes opens it read-only (saving then asks for another name), "
           "No opens it anyway, Cancel leaves it closed.")
            .arg(QDir::toNativeSeparators(path), who, since),
        PromptButtons::YesNoCancel);
    switch (answer) {
        case PromptAnswer::Yes:
            readOnly = true;
            return true;
        case PromptAnswer::No:
            lock.take(local, true);
            return true;
        default:
            return false;
    }
}

void DocumentController::replaceDocument(std::string content, const QString& fileName,
                                         std::future<kolv::FileCheck>* check) {
    state_.Document = std::move(content);
    // The structure check of an opened data file runs on another core while the samples are
    // listed and the first one is shown: until it is joined, nothing edits the document, and
    // reads leave the bytes of a document without a gap where they are.
    if (check && document().starts_with(kolv::kHeader)) {
        *check = std::async(std::launch::async,
                            [text = document()] { return kolv::CheckDataFile(text); });
    }
    state_.Working.workingPointer = 0;
    currentLocalPath_.clear();
    if (state_.CurrentFileName != fileName) {
        state_.CurrentFileName = fileName;
        emit fileNameChanged(fileName);
    }
    undoStack_.clear();
    std::vector<ListedSample> samples;
    {
        const std::vector<kolv::SampleListing> scanned = kolv::ScanSamples(document());
        sampleList_.load(scanned);
        samples.reserve(scanned.size());
        for (const kolv::SampleListing& s : scanned) {
            samples.push_back({toQt(s.name), toQt(s.specificLocation), toQt(s.generalLocation),
                               toQt(s.dateReceived), toQt(s.startTime), s.position});
        }
    }
    emit documentReplaced(samples);
    if (!samples.empty()) setWorkingSample(samples.front().position);
    setDirty(false);
}

void DocumentController::save() {
    if (state_.CurrentFileName.trimmed().isEmpty() || state_.ReadOnly) {
        saveAs();
        return;
    }
    // Never over another writer's change without asking.
    if (changedOnDisk()) {
        const PromptAnswer answer = prompts_.message(
            PromptIcon::Question, kFileTitle,
            tr("The file %1 was changed by another program since it was opened or last saved "
               "here.  Do you want to replace it with your version?  Yes replaces it, No saves "
               "your version under another name, Cancel does not save.")
                .arg(QDir::toNativeSeparators(state_.CurrentFileName)),
            PromptButtons::YesNoCancel);
        if (answer == PromptAnswer::No) {
            saveAs();
            return;
        }
        if (answer != PromptAnswer::Yes) return;
    }
    // The name as the file system spells it, which a QString cannot always hold.
    if (currentLocalPath_.empty()) {
        currentLocalPath_ = QFile::encodeName(state_.CurrentFileName).toStdString();
    }
    if (!confirmUnsafeSave(currentLocalPath_)) return;
    if (!writeDocument(currentLocalPath_)) return;
    rememberDiskState();
    state_.SaveSucceeded = true;
    undoStack_.setClean();
    setDirty(false);
}

void DocumentController::saveAs() {
    const auto path =
        prompts_.saveFileName(FileKind::SaveDataFile, tr("Save KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    const std::string localPath = QFile::encodeName(*path).toStdString();
    // The file saved to is locked like a file opened; the old one's lock goes once it is saved.
    std::unique_ptr<kolv::FileLock> next;
    if (!lock_ || !lock_->holds(localPath)) {
        next = std::make_unique<kolv::FileLock>();
        if (next->take(localPath) == kolv::FileLock::Result::HeldByOther) {
            prompts_.message(PromptIcon::Exclamation, kFileTitle,
                             tr("The file %1 is open in another window or program.  Please save "
                                "under another name.")
                                 .arg(QDir::toNativeSeparators(*path)),
                             PromptButtons::Ok);
            return;
        }
    }
    if (!confirmUnsafeSave(localPath)) return;
    if (!writeDocument(localPath)) return;
    if (next) lock_ = std::move(next);
    state_.ReadOnly = false;
    currentLocalPath_ = localPath;
    if (state_.CurrentFileName != *path) {
        state_.CurrentFileName = *path;
        emit fileNameChanged(*path);
    }
    rememberDiskState();
    state_.SaveSucceeded = true;
    undoStack_.setClean();
    setDirty(false);
}

bool DocumentController::writeDocument(const std::string& localPath) {
    const std::optional<std::string> failure =
        kolv::WriteFileSafely(localPath, {document(), kolv::kSaveSuffix});
    if (failure) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(localPath));
        prompts_.message(PromptIcon::Exclamation, kFileTitle,
                         tr("The file %1 could not be saved.  %2")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(*failure)),
                         PromptButtons::Ok);
    }
    return !failure;
}

// ---------------------------------------------------------------------------------------------
// Editing

bool DocumentController::apply(const kolv::TextEdit& edit) {
    if (!makeEdit(edit)) return false;
    undoStack_.push(new EditCommand(*this, edit, stepClock_(), typingStep_));
    return true;
}

void DocumentController::setStepClock(StepClock clock) {
    stepClock_ = clock ? std::move(clock) : StepClock(SteadyMilliseconds);
}

bool DocumentController::makeEdit(const kolv::TextEdit& edit) {
    if (edit.IsNoOp() || !state_.Document.apply(edit)) return false;
    state_.Working.workingPointer = edit.MovedPosition(state_.Working.workingPointer);
    sampleList_.follow(edit);
    setDirty(true);
    emit documentChanged(edit);
    return true;
}

void DocumentController::undo() { undoStack_.undo(); }

void DocumentController::redo() { undoStack_.redo(); }

void DocumentController::replay(const kolv::TextEdit& edit) {
    const bool sampleEdit = AddsOrRemovesSample(edit.name);
    // The edit's own bytes; the text through its sample holds them unless they reach further.
    std::string_view before = sampleText(edit.position);
    if (edit.position + edit.removed.size() > before.size()) before = document();
    if (edit.position > before.size() ||
        before.substr(edit.position, edit.removed.size()) != edit.removed) {
        return;  // not an edit of this document: nothing changes
    }
    // A sample taken away loses its row before the edit, as Delete Sample drops it; one brought
    // back gets its row once it is in the document. Anything else relists the samples.
    bool relist = false;
    std::optional<kolv::SampleRow> broughtBack;
    if (sampleEdit) {
        const std::vector<kolv::SampleListing> removed = kolv::ScanSamples(edit.removed);
        const std::vector<kolv::SampleListing> inserted = kolv::ScanSamples(edit.inserted);
        const std::optional<int> row = sampleList_.rowAt(edit.position);
        if (inserted.empty() && removed.size() == 1 && removed.front().position == 0 && row) {
            sampleList_.remove(*row);
        } else if (removed.empty() && inserted.size() == 1 && inserted.front().position == 0) {
            broughtBack = kolv::RowOfListing(inserted.front());
            broughtBack->position = edit.position;
        } else {
            relist = true;
        }
    }
    if (!makeEdit(edit)) return;
    if (broughtBack) sampleList_.insertSample(*broughtBack);
    if (relist) sampleList_.load(kolv::ScanSamples(document()));
    if (sampleEdit) emit sampleRowsChanged();
    // The sample that holds the edit: the one brought back starts at its position. After one was
    // taken away, the sample before it is shown, or the first one when there is none before it.
    const std::string_view doc = sampleText(edit.position);
    const bool cut = edit.removed.starts_with(kolv::kStartSample);
    std::size_t sample = cut && edit.position == 0
                             ? std::string_view::npos
                             : doc.rfind(kolv::kStartSample, edit.position - (cut ? 1 : 0));
    if (sample == std::string_view::npos) sample = doc.find(kolv::kStartSample);
    if (sample != std::string_view::npos) setWorkingSample(sample);
}

bool DocumentController::setWorkingSample(std::size_t position) {
    const std::string_view doc = sampleText(position);
    if (position >= doc.size() ||
        doc.substr(position, kolv::kStartSample.size()) != kolv::kStartSample) {
        return false;
    }
    kolv::WorkingSample(doc, position, state_.Working);
    emit workingSampleChanged(position);
    return true;
}

void DocumentController::setDirty(bool dirty) {
    const bool changed = state_.DirtyFlag != dirty;
    state_.DirtyFlag = dirty;
    if (changed) emit dirtyFlagChanged(dirty);
}
