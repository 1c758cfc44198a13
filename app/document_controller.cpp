#include "app/document_controller.h"

#include <QDir>
#include <QFile>
#include <QUndoCommand>
#include <string_view>

#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/document_edits.h"
#include "entry/working_sample.h"
#include "store/data_file.h"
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

// One step of the undo stack: an edit that apply() made.
class DocumentController::EditCommand final : public QUndoCommand {
  public:
    EditCommand(DocumentController& controller, kolv::TextEdit edit)
        : QUndoCommand(DocumentController::tr(std::string(edit.name).c_str())),
          controller_(controller),
          edit_(std::move(edit)) {}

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
        const kolv::TextEdit& next = static_cast<const EditCommand*>(other)->edit_;
        if (next.name != edit_.name) return false;
        std::optional<kolv::TextEdit> composed = kolv::ComposedEdit(edit_, next);
        if (!composed) return false;
        edit_ = std::move(*composed);
        return true;
    }

  private:
    static constexpr int kTypingId = 1;
    DocumentController& controller_;
    kolv::TextEdit edit_;
    bool pushed_ = true;
};

DocumentController::DocumentController(Prompts& prompts, Clock clock, QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {
    // Undoing back to the saved document, or redoing forward to it, makes it unchanged again.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this](bool clean) { setDirty(!clean); });
}

DocumentController::~DocumentController() {
    // The stack clears itself as it goes and reports that; nobody is to hear it any more.
    undoStack_.blockSignals(true);
}

bool DocumentController::hasSamples() const {
    return kolv::Contains(state_.Document, kolv::kStartSample);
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
    const QDateTime now = clock_();
    const QDate d = now.date();
    const QTime t = now.time();
    replaceDocument(kolv::NewDocument(kolv::CreationDateText(d.year(), d.month(), d.day()),
                                      kolv::ClockTimeText(t.hour(), t.minute())),
                    QString());
}

void DocumentController::openDocument() {
    if (!confirmDiscardChanges()) return;
    const auto path = prompts_.openFileName(tr("Open KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    openPath(*path);
}

bool DocumentController::openPath(const QString& path) {
    std::string error;
    auto content = kolv::ReadWholeFile(QFile::encodeName(path).toStdString(), &error);
    if (!content) {
        prompts_.message(PromptIcon::Exclamation, kFileTitle,
                         tr("The file %1 could not be opened.  %2")
                             .arg(QDir::toNativeSeparators(path), QString::fromStdString(error)),
                         PromptButtons::Ok);
        return false;
    }
    state_.SaveSucceeded = true;
    replaceDocument(std::move(*content), path);
    return true;
}

void DocumentController::replaceDocument(std::string content, const QString& fileName) {
    state_.Document = std::move(content);
    state_.Working.workingPointer = 0;
    if (state_.CurrentFileName != fileName) {
        state_.CurrentFileName = fileName;
        emit fileNameChanged(fileName);
    }
    undoStack_.clear();
    const std::vector<ListedSample> samples = listSamples();
    emit documentReplaced(samples);
    if (!samples.empty()) setWorkingSample(samples.front().position);
    setDirty(false);
}

std::vector<ListedSample> DocumentController::listSamples() const {
    const std::vector<kolv::SampleListing> scanned = kolv::ScanSamples(state_.Document);
    std::vector<ListedSample> samples;
    samples.reserve(scanned.size());
    for (const kolv::SampleListing& s : scanned) {
        samples.push_back({toQt(s.name), toQt(s.specificLocation), toQt(s.generalLocation),
                           toQt(s.dateReceived), toQt(s.startTime), s.position});
    }
    return samples;
}

void DocumentController::save() {
    if (state_.CurrentFileName.trimmed().isEmpty()) {
        saveAs();
        return;
    }
    if (!writeDocument(state_.CurrentFileName)) return;
    state_.SaveSucceeded = true;
    undoStack_.setClean();
    setDirty(false);
}

void DocumentController::saveAs() {
    const auto path = prompts_.saveFileName(tr("Save KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    if (!writeDocument(*path)) return;
    if (state_.CurrentFileName != *path) {
        state_.CurrentFileName = *path;
        emit fileNameChanged(*path);
    }
    state_.SaveSucceeded = true;
    undoStack_.setClean();
    setDirty(false);
}

bool DocumentController::writeDocument(const QString& path) {
    const std::optional<std::string> failure = kolv::WriteFileSafely(
        QFile::encodeName(path).toStdString(), {state_.Document, kolv::kSaveSuffix});
    if (failure) {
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
    undoStack_.push(new EditCommand(*this, edit));
    return true;
}

bool DocumentController::makeEdit(const kolv::TextEdit& edit) {
    if (edit.IsNoOp() || !edit.Apply(state_.Document)) return false;
    state_.Working.workingPointer = edit.MovedPosition(state_.Working.workingPointer);
    setDirty(true);
    emit documentChanged(edit);
    return true;
}

void DocumentController::undo() { undoStack_.undo(); }

void DocumentController::redo() { undoStack_.redo(); }

void DocumentController::replay(const kolv::TextEdit& edit) {
    if (!makeEdit(edit)) return;
    if (AddsOrRemovesSample(edit.name)) emit samplesRelisted(listSamples());
    // The sample that holds the edit: the one brought back starts at its position. After one was
    // taken away, the sample before it is shown, or the first one when there is none before it.
    const std::string_view doc = state_.Document;
    const bool cut = edit.removed.starts_with(kolv::kStartSample);
    std::size_t sample = cut && edit.position == 0
                             ? std::string_view::npos
                             : doc.rfind(kolv::kStartSample, edit.position - (cut ? 1 : 0));
    if (sample == std::string_view::npos) sample = doc.find(kolv::kStartSample);
    if (sample != std::string_view::npos) setWorkingSample(sample);
}

bool DocumentController::setWorkingSample(std::size_t position) {
    const std::string_view doc = state_.Document;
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
