/*
 * The Qt side of Prompts: message boxes, file dialogs, printer setup, popup menus and progress
 * dialogs, each shown on the parent window set on QtPrompts and waited for. When DialogFolders is
 * set, file dialogs ask it for their start folder and give it the chosen path afterwards. Progress
 * comes in two kinds: the base Prompts returns one that is never cancelled, and QtPrompts returns
 * one backed by a delayed QProgressDialog that also holds the busy cursor for as long as it lives.
 */
#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>

#include "app/dialog_folders.h"
#include "app/prompts.h"

namespace {

// Work that nobody watches: it runs to its end.
class UnwatchedProgress final : public Progress {
  public:
    void setValue(int) override {}
    bool wasCanceled() const override { return false; }
};

// How long work runs before its progress dialog appears.
constexpr int kProgressDelayMs = 500;

// The dialog is a member, so it goes when this object does. The cursor pushed in the constructor
// is popped only in the destructor, so every instance must be destroyed for the cursor to come
// back.
class DialogProgress final : public Progress {
  public:
    DialogProgress(QWidget* parent, const QString& title, const QString& label, int maximum)
        : dialog_(label, QObject::tr("Cancel"), 0, maximum, parent) {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(kProgressDelayMs);
        // With both off, reaching the maximum neither hides nor resets the dialog, so the value
        // and a Cancel stay as they were until the object is destroyed.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // Overrides stack, so nested progress objects each undo only their own busy cursor.
    ~DialogProgress() override { QApplication::restoreOverrideCursor(); }

    void setValue(int value) override { dialog_.setValue(value); }
    bool wasCanceled() const override { return dialog_.wasCanceled(); }

  private:
    QProgressDialog dialog_;
};

}  // namespace

// The fallback when no window is available: setValue does nothing and wasCanceled is always false,
// so the work runs to its end.
std::unique_ptr<Progress> Prompts::progress(const QString&, const QString&, int) {
    return std::make_unique<UnwatchedProgress>();
}

PromptAnswer QtPrompts::message(PromptIcon icon, const QString& title, const QString& text,
                                PromptButtons buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(title);
    // Texts carry names from data files and what users typed: shown as they are, never read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // Maps the program's icons onto Qt's; Exclamation becomes Qt's Warning icon.
    switch (icon) {
        case PromptIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case PromptIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case PromptIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case PromptIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case PromptIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case PromptButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case PromptButtons::YesNoDefaultNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
    }
    // Any result other than Ok, Yes or No, including Cancel, becomes PromptAnswer::Cancel.
    switch (box.exec()) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;
    }
}

QString QtPrompts::startFolder(FileKind kind) const {
    return folders_ ? folders_->folderFor(kind) : QString();
}

void QtPrompts::remember(FileKind kind, const QString& path) {
    if (folders_) folders_->remember(kind, path);
}

std::optional<QString> QtPrompts::openFileName(FileKind kind, const QString& title,
                                               const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(parent_, title, startFolder(kind), filter);
    // An empty path means the dialog was cancelled, so the folder is remembered only for a chosen
    // file.
    if (path.isEmpty()) return std::nullopt;
    remember(kind, path);
    return path;
}

std::optional<QString> QtPrompts::saveFileName(FileKind kind, const QString& title,
                                               const QString& filter) {
    // A name typed without an extension gets the one of the chosen filter ("Text File (*.txt)"
    // gives "report.txt"), as users expect from a save dialog.
    QFileDialog dialog(parent_, title, startFolder(kind), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only the first "*.ext" in a filter counts, so "Images (*.jpg *.png)" gives "jpg". A filter
    // with no such pattern gives an empty suffix, and nothing is appended.
    const auto suffixOf = [](const QString& nameFilter) {
        static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        const QRegularExpressionMatch match = pattern.match(nameFilter);
        return match.hasMatch() ? match.captured(1) : QString();
    };
    dialog.setDefaultSuffix(suffixOf(filter));
    // When the user switches filters in the dialog, the suffix added to a bare name follows the
    // new choice.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) return std::nullopt;
    remember(kind, path);
    return path;
}

bool QtPrompts::printerSetup(QPrinter& printer, const QString& title) {
    QPrintDialog dialog(&printer, parent_);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> QtPrompts::popupMenu(const std::vector<PopupItem>& items,
                                        const QPoint& globalPos) {
    QMenu menu(parent_);
    std::vector<QAction*> actions;
    for (const PopupItem& item : items) {
        // A detail is joined to the text with a dash, for example "text — detail". Without a
        // detail, the text alone is shown.
        const QString caption = item.detail.isEmpty()
                                    ? item.text
                                    : QStringLiteral("%1 \u2014 %2").arg(item.text, item.detail);
        // Separators and hidden items also get a slot in `actions`, so an index found below is the
        // item's position in `items`.
        QAction* action = item.separator ? menu.addSeparator() : menu.addAction(caption);
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
        actions.push_back(action);
    }
    // exec returns null when the menu is dismissed; null matches no slot, and the loop then
    // returns nothing.
    QAction* chosen = menu.exec(globalPos);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == chosen) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::unique_ptr<Progress> QtPrompts::progress(const QString& title, const QString& label,
                                              int maximum) {
    return std::make_unique<DialogProgress>(parent_, title, label, maximum);
}
