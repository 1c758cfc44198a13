// The real dialogs behind Prompts, offscreen: each shows exactly the title, text, buttons and
// filter it was given, and the user's answer comes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/dialog_folders.h"
#include "app/prompts.h"

namespace {

// Runs `act` on the modal dialog as soon as it is shown, from inside its event loop. A dialog
// that never appears, or that is still open a while after `act` answered it, fails the test
// rather than hanging it.
void WhenModalShown(std::function<void(QWidget*)> act) {
    // The timer has no parent and lives on the heap. It keeps polling after this function returns,
    // through the modal loop that the caller's prompt call starts, and deleteLater frees it once
    // polling stops.
    auto* poll = new QTimer;
    // Shared through the lambda's copy, so each timeout adds to the same count. At a 10 ms
    // interval, 500 tries give the dialog about five seconds to show up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, act = std::move(act)] {
        // The helper asks for whichever modal is active because the dialog does not exist yet when
        // this is armed. The caller makes it only inside the blocking prompt call that follows.
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            // Stopped before `act` runs, so a later timeout cannot act on some other modal that
            // appears after this one has been answered.
            poll->stop();
            poll->deleteLater();
            act(dialog);
            // QPointer becomes null if the answered dialog is deleted, so this check never touches
            // a destroyed widget and never blames a dialog that is already gone.
            QTimer::singleShot(2000, [open = QPointer<QWidget>(dialog)] {
                if (open && open->isVisible()) {
                    ADD_FAILURE() << "The dialog stayed open after it was answered";
                    // Rejecting the stuck dialog ends its modal loop, so the blocked prompt call
                    // returns and the test goes on.
                    if (auto* d = qobject_cast<QDialog*>(open.data())) d->reject();
                }
            });
        } else if (++*tries > 500) {
            // No modal appeared after the last try, so polling stops and the test is failed.
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "No dialog was shown";
        }
    });
    // The first timeout can only fire once an event loop runs. The modal dialog's own exec loop
    // provides it after the caller opens the prompt.
    poll->start(10);
}

// Each case pairs the Prompt icon and buttons passed in with the QMessageBox icon and buttons
// expected on screen, and the button pressed with the answer expected back.
TEST(QtPromptsTest, MessageBoxesShowWhatTheyAreGivenAndReturnTheAnswer) {
    struct Case {
        const char* name;
        PromptIcon icon;
        PromptButtons buttons;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::StandardButton pressed;  // NoButton: Escape
        PromptAnswer answer;
    };
    // Escape on a Yes/No/Cancel box must come back as Cancel. The Exclamation icon is shown as
    // QMessageBox::Warning.
    const Case cases[] = {
        {"guard, yes", PromptIcon::Question, PromptButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         PromptAnswer::Yes},
        {"guard, no", PromptIcon::Question, PromptButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
         PromptAnswer::No},
        {"guard, escape", PromptIcon::Question, PromptButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton,
         PromptAnswer::Cancel},
        {"notice", PromptIcon::Exclamation, PromptButtons::Ok, QMessageBox::Warning,
         QMessageBox::Ok, QMessageBox::Ok, PromptAnswer::Ok},
        {"confirmation, cancel", PromptIcon::Question, PromptButtons::OkCancel,
         QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
         PromptAnswer::Cancel},
        {"information", PromptIcon::Information, PromptButtons::YesNo, QMessageBox::Information,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, PromptAnswer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shown window for each case, so the parent check compares against this case's
        // window.
        QWidget window;
        window.show();
        QtPrompts prompts(&window);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format = Qt::AutoText;
        QWidget* parent = nullptr;
        // Captures by reference are sound because the lambda runs while prompts.message is still
        // blocking, before these locals go out of scope.
        WhenModalShown([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            // Even the wrong kind of dialog is closed, so its modal loop ends instead of hanging
            // the test.
            if (!box) {
                ADD_FAILURE() << "Not a message box";
                dialog->close();
                return;
            }
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            buttons = box->standardButtons();
            parent = box->parentWidget();
            // reject() ends the box the way Escape does, without clicking any button.
            if (c.pressed == QMessageBox::NoButton) {
                box->reject();
            } else {
                // Clicks the box's own push button for that standard button, the same path a
                // user's click takes.
                box->button(c.pressed)->click();
            }
        });
        // The double space and the tags check that the text reaches the box unaltered and is not
        // read as rich text.
        const PromptAnswer answer = prompts.message(
            c.icon, "KOLV-WARE v5", "Two blanks.  Kept <b>as typed</b>.", c.buttons);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(title, "KOLV-WARE v5");
        EXPECT_EQ(text, "Two blanks.  Kept <b>as typed</b>.");
        EXPECT_EQ(format, Qt::PlainText);  // a name from a file is never drawn as markup
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(buttons, c.shownButtons);
        // The window passed to QtPrompts becomes the message box's parent.
        EXPECT_EQ(parent, &window);
    }
}

TEST(QtPromptsTest, FileDialogsShowTheirTitleAndFilterAndReturnTheChoice) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("existing.kv5");
    {
        // The open case selects a file that must already exist, so an empty one is created. The
        // inner scope closes it before any dialog lists the folder.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        bool save;
        QString chosen;  // empty: cancelled
        QString typed;   // what is typed into the name box, when not `chosen` itself
    };
    // The last case types a name with no extension and expects the save dialog to append ".kv5"
    // from the filter.
    const Case cases[] = {
        {"open, chosen", false, existing, {}},
        {"open, cancelled", false, {}, {}},
        {"save, chosen", true, dir.filePath("new.kv5"), {}},
        {"save, cancelled", true, {}, {}},
        {"save, the filter's extension added", true, dir.filePath("plain.kv5"),
         dir.filePath("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.show();
        QtPrompts prompts(&window);
        QString title;
        QStringList filters;
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        WhenModalShown([&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (!dialog) {
                ADD_FAILURE() << "Not a file dialog";
                shown->close();
                return;
            }
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            mode = dialog->acceptMode();
            // An empty `chosen` means the case cancels.
            if (c.chosen.isEmpty()) {
                dialog->reject();
            } else {
                // Typed into the name box, as a user would; selectFile leaves a focused box alone.
                auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
                // The name box is found by object name in Qt's own dialog widget. selectFile is
                // used only when no such box exists.
                if (nameBox) {
                    nameBox->setText(c.typed.isEmpty() ? c.chosen : c.typed);
                } else {
                    dialog->selectFile(c.typed.isEmpty() ? c.chosen : c.typed);
                }
                static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
            }
        });
        const QString wantedTitle = c.save ? "Save KOLV-WARE v5 File" : "Open KOLV-WARE v5 File";
        // Both calls return an empty optional on cancel and the path otherwise.
        const std::optional<QString> answer =
            c.save ? prompts.saveFileName(FileKind::SaveDataFile, wantedTitle,
                                          "KOLV-WARE v5 Files (*.kv5)")
                   : prompts.openFileName(FileKind::OpenDataFile, wantedTitle,
                                          "KOLV-WARE v5 Files (*.kv5)");
        EXPECT_EQ(title, wantedTitle);
        // The filter text holds a single filter, so the dialog lists exactly one name filter.
        EXPECT_EQ(filters, QStringList{"KOLV-WARE v5 Files (*.kv5)"});
        EXPECT_EQ(mode, c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (c.chosen.isEmpty()) {
            EXPECT_FALSE(answer.has_value());
        } else {
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(*answer, c.chosen);
        }
    }
}

// With the folders set, each kind of dialog opens in its own last folder and remembers the folder
// of the file chosen; a cancelled dialog remembers nothing.
TEST(QtPromptsTest, FileDialogsStartInTheLastFolderOfTheirKind) {
    QTemporaryDir dir;
    const QString reports = dir.filePath("reports");
    const QString pictures = dir.filePath("pictures");
    ASSERT_TRUE(QDir().mkpath(reports));
    ASSERT_TRUE(QDir().mkpath(pictures));
    // The ini file keeps the folders, and the function names the current data file. Because w.kv5
    // sits in the temporary folder, a kind with no folder of its own yet starts there.
    DialogFolders folders(dir.filePath("kolvware.ini"), [&dir] { return dir.filePath("w.kv5"); });
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    // Without this call the folders are not consulted. Every case below relies on it.
    prompts.setFolders(&folders);
    struct Case {
        const char* name;
        FileKind kind;
        QString startsIn;
        QString chosen;  // empty: cancelled
    };
    // Traced: the first report is saved into reports, so the next report starts there. The first
    // picture still starts in the data file's folder, because folders are kept per kind. Cancelled
    // cases remember nothing, so a report after the picture still starts in reports.
    const Case cases[] = {
        {"a report, first time: the data file's folder", FileKind::TextReport, dir.path(),
         reports + "/week.txt"},
        {"a report again", FileKind::TextReport, reports, {}},
        {"a picture: its own folder", FileKind::ChartImage, dir.path(), pictures + "/chart.jpg"},
        {"a report after the picture", FileKind::TextReport, reports, {}},
        {"a picture again", FileKind::ChartImage, pictures, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString startedIn;
        WhenModalShown([&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            if (!dialog) {
                ADD_FAILURE() << "Not a file dialog";
                shown->close();
                return;
            }
            // Taken as an absolute path so it compares equal to the temporary folder's paths.
            startedIn = dialog->directory().absolutePath();
            if (c.chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            if (auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit")) {
                nameBox->setText(c.chosen);
            } else {
                dialog->selectFile(c.chosen);
            }
            static_cast<QDialog*>(dialog)->accept();
        });
        const std::optional<QString> answer =
            prompts.saveFileName(c.kind, "Save", "Text File (*.txt);;JPEG Images (*.jpg)");
        EXPECT_EQ(startedIn, c.startsIn);
        // value_or turns a cancel into an empty string, which matches a case whose `chosen` is
        // empty.
        EXPECT_EQ(answer.value_or(QString()), c.chosen);
    }
}

}  // namespace
