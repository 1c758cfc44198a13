#include "app/document_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <string_view>

#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/working_sample.h"
#include "store/data_file.h"
#include "store/data_file_check.h"
#include "store/document.h"
#include "store/file_write.h"

namespace {

const QString kFileTitle = QStringLiteral("KOLV-WARE v5");
const QString kFileFilter = QStringLiteral("KOLV-WARE v5 Files (*.kv5)");

}  // namespace

DocumentController::DocumentController(Prompts& prompts, Clock clock, QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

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
    return openLocalPath(QFile::encodeName(path).toStdString());
}

bool DocumentController::openLocalPath(const std::string& localPath) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(localPath));
    const auto refuse = [&](const QString& reason) {
        prompts_.message(
            PromptIcon::Exclamation, kFileTitle,
            tr("The file %1 could not be opened.  %2").arg(QDir::toNativeSeparators(path), reason),
            PromptButtons::Ok);
        return false;
    };
    try {
        std::string error;
        auto content = kolv::ReadWholeFile(localPath, &error);
        if (!content) return refuse(QString::fromStdString(error));
        // A report or any other file opened by mistake would take sample blocks on the next Save.
        if (!content->starts_with(kolv::kHeader) &&
            prompts_.message(PromptIcon::Question, kFileTitle,
                             tr("%1 does not look like a KOLV-WARE data file.  Open it anyway?")
                                 .arg(QFileInfo(path).fileName()),
                             PromptButtons::YesNoDefaultNo) != PromptAnswer::Yes) {
            return false;
        }
        state_.SaveSucceeded = true;
        replaceDocument(std::move(*content), path);
        currentLocalPath_ = localPath;
        if (state_.Document.starts_with(kolv::kHeader)) reportDamage(path);
        return true;
    } catch (const std::bad_alloc&) {
        return refuse(tr("There is not enough memory to open it."));
    }
}

void DocumentController::reportDamage(const QString& path) {
    const kolv::FileCheck check = kolv::CheckDataFile(state_.Document);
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

void DocumentController::replaceDocument(std::string content, const QString& fileName) {
    state_.Document = std::move(content);
    state_.Working.workingPointer = 0;
    currentLocalPath_.clear();
    if (state_.CurrentFileName != fileName) {
        state_.CurrentFileName = fileName;
        emit fileNameChanged(fileName);
    }
    std::vector<ListedSample> samples;
    {
        const std::vector<kolv::SampleListing> scanned = kolv::ScanSamples(state_.Document);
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
    if (state_.CurrentFileName.trimmed().isEmpty()) {
        saveAs();
        return;
    }
    // The name as the file system spells it, which a QString cannot always hold.
    if (currentLocalPath_.empty()) {
        currentLocalPath_ = QFile::encodeName(state_.CurrentFileName).toStdString();
    }
    if (!writeDocument(currentLocalPath_)) return;
    state_.SaveSucceeded = true;
    setDirty(false);
}

void DocumentController::saveAs() {
    const auto path = prompts_.saveFileName(tr("Save KOLV-WARE v5 File"), kFileFilter);
    if (!path) return;
    const std::string localPath = QFile::encodeName(*path).toStdString();
    if (!writeDocument(localPath)) return;
    currentLocalPath_ = localPath;
    if (state_.CurrentFileName != *path) {
        state_.CurrentFileName = *path;
        emit fileNameChanged(*path);
    }
    state_.SaveSucceeded = true;
    setDirty(false);
}

bool DocumentController::writeDocument(const std::string& localPath) {
    const std::optional<std::string> failure =
        kolv::WriteFileSafely(localPath, {state_.Document, kolv::kSaveSuffix});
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
    if (edit.IsNoOp() || !edit.Apply(state_.Document)) return false;
    state_.Working.workingPointer = edit.MovedPosition(state_.Working.workingPointer);
    setDirty(true);
    emit documentChanged(edit);
    return true;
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
