/*
 * Builds the sample-entry page: read-only header labels and an editable comment box above a
 * TesterGridView, and turns grid and box events into document edits handed to
 * DocumentController::apply. The controller drives it: documentReplaced empties the page,
 * workingSampleChanged shows a sample's header and fills the grid, and documentChanged pulls the
 * stored comment back into the box. layout_ mirrors what the grid shows and is patched in place
 * after selections, code entries and notes rather than refilled. Every day-cell action (popup,
 * typed letters, Delete) rebuilds CodeMenuFor from the grid's current cells and ends in storeRow,
 * which writes the whole row back and recolours it. While shownSample_ holds its all-ones value,
 * no sample is shown, and grid fills and comment stores do nothing.
 */
#include "entry/sample_data_page.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "app/document_controller.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/document_edits.h"
#include "entry/message_dialog.h"
#include "entry/notes.h"
#include "entry/reaction_codes.h"
#include "entry/tester_grid_view.h"
#include "entry/user_message.h"
#include "interpret/catalogue.h"
#include "store/data_file.h"

namespace {

// A framed, mouse-selectable label for one header value; the object name lets the label be found
// by name.
QLabel* ValueLabel(const char* objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);  // a value from the file, never markup
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Views the QString's UTF-16 storage without copying, so the view lives only as long as that
// QString; at each call here it is a temporary that lasts to the end of the full expression.
std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Copies the UTF-16 code units back into a new QString of the same length.
QString FromUtf16(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Puts the filtered text back into `box` when the filter changed it, keeping the cursor behind
// the characters it stood behind.
void ShowFiltered(QLineEdit* box, const kolv::FilteredText& filtered) {
    // An unchanged box is left alone, because setText would move the cursor to the end while the
    // user types.
    if (!filtered.altered()) return;
    box->setText(FromUtf16(filtered.text));
    box->setCursorPosition(filtered.cursor);
}

}  // namespace

SampleDataPage::SampleDataPage(DocumentController& controller, Prompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller), prompts_(prompts) {
    setObjectName("SampleDataPage");
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    sampleName_ = ValueLabel("lbSampName");
    QFont big = sampleName_->font();
    big.setBold(true);
    // The sample name is shown bold at 1.3 times the label font's size and without a frame,
    // spanning all four header columns.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    sampleName_->setFont(big);
    sampleName_->setFrameShape(QFrame::NoFrame);
    header->addWidget(sampleName_, 0, 0, 1, 4);
    specificLocation_ = ValueLabel("lbSloc");
    generalLocation_ = ValueLabel("lbGLoc");
    startDate_ = ValueLabel("lbStartDate");
    startTime_ = ValueLabel("lbStartTime");
    temperature_ = ValueLabel("lbTemp");
    header->addWidget(new QLabel(tr("S.Loc:")), 1, 0);
    header->addWidget(specificLocation_, 1, 1);
    header->addWidget(new QLabel(tr("G.Loc:")), 1, 2);
    header->addWidget(generalLocation_, 1, 3);
    header->addWidget(new QLabel(tr("Start Date:")), 2, 0);
    header->addWidget(startDate_, 2, 1);
    header->addWidget(new QLabel(tr("Start Time:")), 2, 2);
    header->addWidget(startTime_, 2, 3);
    header->addWidget(new QLabel(tr("Incub. Temp.:")), 3, 0);
    header->addWidget(temperature_, 3, 1);
    header->addWidget(new QLabel(tr("Comment:")), 4, 0);
    comment_ = new QLineEdit;
    comment_->setObjectName("txComment");
    header->addWidget(comment_, 4, 1, 1, 3);
    // Only the value columns stretch, so the caption labels in columns 0 and 2 keep their natural
    // width.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    layout->addLayout(header);

    grid_ = new TesterGridView;
    layout->addWidget(grid_, 1);

    // A replaced document clears the page; nothing is shown again until the controller reports a
    // working sample.
    connect(&controller_, &DocumentController::documentReplaced, this, &SampleDataPage::clear);
    connect(&controller_, &DocumentController::workingSampleChanged, this,
            &SampleDataPage::showWorkingSample);
    connect(&controller_, &DocumentController::documentChanged, this,
            &SampleDataPage::followStoredComment);
    connect(comment_, &QLineEdit::textEdited, this, &SampleDataPage::onCommentEdited);
    // Leaving a box ends its undo step: what is typed on return is a step of its own.
    connect(comment_, &QLineEdit::editingFinished, &controller_,
            &DocumentController::endTypingStep);
    // Every note box ends the typing step on leaving, as the comment box does, so each box's edits
    // form their own undo step.
    for (int row = 0; row < kolv::kGridRows; ++row) {
        connect(grid_->noteBox(row), &QLineEdit::editingFinished, &controller_,
                &DocumentController::endTypingStep);
    }
    connect(grid_, &TesterGridView::addClicked, this, &SampleDataPage::addTester);
    connect(grid_, &TesterGridView::replicateClicked, this, &SampleDataPage::replicate);
    connect(grid_, &TesterGridView::deleteClicked, this, &SampleDataPage::deleteTester);
    connect(grid_, &TesterGridView::rowSelected, this, &SampleDataPage::selectRow);
    connect(grid_, &TesterGridView::scrolled, this, &SampleDataPage::fillGrid);
    connect(grid_, &TesterGridView::dayCellClicked, this, &SampleDataPage::onDayCellClicked);
    connect(grid_, &TesterGridView::dayCellLetter, this, &SampleDataPage::onDayCellLetter);
    connect(grid_, &TesterGridView::dayCellCleared, this, &SampleDataPage::onDayCellCleared);
    connect(grid_, &TesterGridView::noteEdited, this, &SampleDataPage::onNoteEdited);
    // The page starts empty, with the comment box disabled until a sample is shown.
    clear();
}

void SampleDataPage::showWorkingSample(std::size_t position) {
    const kolv::WorkingSampleView view =
        kolv::WorkingSampleLabels(controller_.sampleText(position), position);
    sampleName_->setText(toQt(view.name));
    generalLocation_->setText(toQt(view.generalLocation));
    specificLocation_->setText(toQt(view.specificLocation));
    startDate_->setText(toQt(view.startDate));
    startTime_->setText(toQt(view.startTime));
    temperature_->setText(toQt(view.temperature));
    comment_->setText(toQt(view.comment));
    comment_->setEnabled(true);
    // When the view gives no note-box setting, the boxes keep whatever state they had.
    if (view.noteBoxesEnabled) grid_->setNoteBoxesEnabled(*view.noteBoxesEnabled);
    // Another sample starts at its first tester; the same sample keeps its place.
    const int gridTop = position == shownSample_ ? grid_->gridTop() : 0;
    // Set before fillGrid, which returns early while shownSample_ is the all-ones value.
    shownSample_ = position;
    fillGrid(gridTop);
}

void SampleDataPage::clear() {
    for (QLabel* label :
         {sampleName_, specificLocation_, generalLocation_, startDate_, startTime_, temperature_}) {
        label->clear();
    }
    comment_->clear();
    comment_->setEnabled(false);
    // The all-ones value marks "no sample shown"; fillGrid, onCommentEdited and
    // followStoredComment check for it.
    shownSample_ = static_cast<std::size_t>(-1);
    layout_ = kolv::GridLayout{};
    // The grid is emptied with a default layout and an empty temperature.
    grid_->showLayout(layout_, {});
}

void SampleDataPage::fillGrid(int gridTop) {
    if (shownSample_ == static_cast<std::size_t>(-1)) return;
    // RefreshList rebuilds the rows from the working text, starting at the scroll value and
    // marking the controller's selected tester.
    layout_ = kolv::RefreshList(controller_.workingText(), controller_.workingSample(), gridTop,
                                controller_.state().SelectedTester);
    // The temperature is taken from the header label, as shown, rather than read again from the
    // document.
    grid_->showLayout(layout_, fromQt(temperature_->text()));
    // Emits the layout's gridTop, which RefreshList computed, not necessarily the argument that
    // was passed.
    emit gridFilled(layout_.gridTop);
}

// ---- Add, Replicate, Delete, Select ----------------------------------------------------------

void SampleDataPage::addTester(kolv::TesterType type) {
    // The edit is applied first, so the refill at the current scroll position reads the text with
    // the new tester.
    controller_.apply(
        kolv::AddTester(controller_.workingText(), controller_.workingSample(), type));
    fillGrid(grid_->gridTop());
}

void SampleDataPage::replicate() {
    controller_.apply(kolv::Replicate(controller_.workingText(), controller_.workingSample()));
    fillGrid(grid_->gridTop());
}

void SampleDataPage::deleteTester() {
    // The selection is judged from layout_, i.e. from what the grid shows, before the document is
    // read.
    if (!kolv::AnyRowSelected(layout_)) {
        ShowUserMessage(prompts_, kolv::NoTesterSelectedMessage());
        return;
    }
    // The pointer is read once, so the tester lookup and the delete edit address the same sample.
    const std::size_t pointer = controller_.workingPointer();
    const auto tester =
        kolv::TesterAt(controller_.workingText(), pointer, controller_.state().SelectedTester);
    // A selection that no longer names a tester in the text ends silently, without asking.
    if (!tester) return;
    const PromptAnswer answer = ShowUserMessage(prompts_, kolv::DeleteTesterQuestion(*tester));
    // Any answer but Ok, including closing the prompt, leaves the document unchanged.
    if (answer != PromptAnswer::Ok) return;
    controller_.apply(kolv::DeleteTester(controller_.workingText(), pointer, *tester));
    fillGrid(grid_->gridTop());
}

void SampleDataPage::selectRow(int row) {
    // The controller stores the tester as computed from the row and the scroll value, not the grid
    // row itself.
    controller_.setSelectedTester(kolv::SelectedTesterFor(row, grid_->gridTop()));
    // layout_ is patched in place so that only `row` is marked selected; a row outside the layout
    // marks none, and the grid is not refilled.
    for (std::size_t r = 0; r < layout_.rows.size(); ++r) {
        layout_.rows[r].selected = static_cast<int>(r) == row;
    }
    emit selectionChanged();
}

// ---- Reaction codes -------------------------------------------------------------------------

void SampleDataPage::onDayCellClicked(int cell, Qt::MouseButton button, QPoint globalPos) {
    // Cells are numbered row by row: cell = row * kDaysShown + (day - 1), with days counted from
    // 1.
    const int row = cell / kolv::kDaysShown;
    const int day = cell % kolv::kDaysShown + 1;
    const auto& tester = layout_.rows[static_cast<std::size_t>(row)].tester;
    // A row without a tester ignores clicks of either button.
    if (!tester) return;
    // Checking and selecting happen for any button; only a right-click goes on to the code menu.
    grid_->checkRow(row);
    selectRow(row);
    if (button != Qt::RightButton) return;
    emit codeEntryStarted();

    const kolv::DayCells cells = grid_->rowCells(row);
    const kolv::CodeMenuState menu = kolv::CodeMenuFor(grid_->typeCaption(row), cells, day);
    // warnTwoCodes shows the message only once per run; the menu is offered either way, with every
    // code item disabled.
    if (menu.cellFull) warnTwoCodes();
    std::vector<PopupItem> items;
    for (const kolv::CodeMenuEntry& entry : kolv::CodeMenuEntries(menu)) {
        PopupItem item;
        // Only the remove item is translated; code captions are shown as stored.
        item.text = entry.caption == kolv::kRemoveReactionCodeCaption ? tr("Remove Reaction Code")
                                                                      : toQt(entry.caption);
        if (!entry.separator && entry.caption != kolv::kRemoveReactionCodeCaption) {
            // Code items carry the code's meaning for the tester's type as a detail; the separator
            // and the remove item carry none.
            item.detail = toQt(kolv::CodeMeaning(tester->type, entry.caption));
        }
        item.enabled = entry.enabled;
        item.visible = entry.visible;
        item.separator = entry.separator;
        items.push_back(item);
    }
    // Nothing comes back when the popup is dismissed without a choice.
    const std::optional<int> choice = prompts_.popupMenu(items, globalPos);
    const std::string& caption = cells[static_cast<std::size_t>(day - 1)];
    // The row is written back and recoloured after every right-click, chosen or not.
    storeRow(cell, choice ? kolv::CellAfterChoice(menu, caption, *choice) : std::nullopt);
}

// Codes typed as letters go through the same CodeMenuFor as the popup, so the keys can enter only
// what the popup would offer.
void SampleDataPage::onDayCellLetter(int cell, char letter) {
    const int row = cell / kolv::kDaysShown;
    const int day = cell % kolv::kDaysShown + 1;
    if (!layout_.rows[static_cast<std::size_t>(row)].tester) return;
    const kolv::DayCells cells = grid_->rowCells(row);
    const kolv::CodeMenuState menu = kolv::CodeMenuFor(grid_->typeCaption(row), cells, day);
    const kolv::CodeKeyResult typed =
        kolv::TypeCodeLetter(menu, grid_->pendingLetter(cell), letter);
    switch (typed.outcome) {
        case kolv::CodeKeyOutcome::Waiting:
            grid_->setPendingLetter(cell, typed.pending);
            return;
        case kolv::CodeKeyOutcome::Refused:
            grid_->setPendingLetter(cell, 0);
            // Any refusal drops the waiting letter. A full cell shows the two-code warning instead
            // of a beep only while it has not been shown yet; after that, a full cell just beeps.
            if (menu.cellFull && !controller_.state().TwoCodeWarningShown) {
                warnTwoCodes();
            } else {
                QApplication::beep();
            }
            return;
        case kolv::CodeKeyOutcome::Chosen:
            // Unlike a right-click, checking and selecting the row happen only once a code is
            // complete; the store is then the same as for a popup choice.
            grid_->setPendingLetter(cell, 0);
            grid_->checkRow(row);
            selectRow(row);
            emit codeEntryStarted();
            storeRow(cell, kolv::CellAfterChoice(menu, cells[static_cast<std::size_t>(day - 1)],
                                                 typed.entry));
            return;
    }
}

void SampleDataPage::onDayCellCleared(int cell) {
    const int row = cell / kolv::kDaysShown;
    const int day = cell % kolv::kDaysShown + 1;
    if (!layout_.rows[static_cast<std::size_t>(row)].tester) return;
    const kolv::DayCells cells = grid_->rowCells(row);
    const kolv::CodeMenuState menu = kolv::CodeMenuFor(grid_->typeCaption(row), cells, day);
    // Treated exactly like choosing "Remove Reaction Code"; nothing comes back when that item is
    // disabled, i.e. the cell's trimmed caption is at most one character.
    std::optional<std::string> emptied =
        kolv::CellAfterChoice(menu, cells[static_cast<std::size_t>(day - 1)], kolv::kRemoveEntry);
    if (!emptied) {
        QApplication::beep();  // nothing to remove
        return;
    }
    grid_->checkRow(row);
    selectRow(row);
    emit codeEntryStarted();
    storeRow(cell, std::move(emptied));
}

void SampleDataPage::storeRow(int cell, std::optional<std::string> caption) {
    const int row = cell / kolv::kDaysShown;
    const std::optional<kolv::TesterKey> tester =
        layout_.rows[static_cast<std::size_t>(row)].tester;
    if (!tester) return;
    // The caption is set in the grid first, so rowCells reads the new value; without one, the row
    // is written as it stands.
    if (caption) grid_->setCellCaption(cell, *caption);
    const kolv::DayCells cells = grid_->rowCells(row);
    // The whole row is written, not the one cell; the edit changes nothing when the record already
    // holds these slots.
    controller_.apply(kolv::EnterRCodesIntoFile(controller_.workingText(),
                                                controller_.workingPointer(), *tester, cells));
    // layout_ follows the grid without a refill, so later reads of the row see the new days.
    layout_.rows[static_cast<std::size_t>(row)].days = cells;
    grid_->colourRow(row, fromQt(temperature_->text()));
    // Sent again so that views following the grid pick up the changed codes.
    emit gridFilled(layout_.gridTop);
}

void SampleDataPage::warnTwoCodes() {
    // The flag lives in the controller's state, so the check in onDayCellLetter sees the same
    // value.
    if (controller_.state().TwoCodeWarningShown) return;
    ShowUserMessage(prompts_, kolv::MakeMessage(kolv::EntryMessage::TwoCodesPerDay));
    controller_.setTwoCodeWarningShown(true);
}

// ---- Notes and comments ---------------------------------------------------------------------

void SampleDataPage::onNoteEdited(int row) {
    const auto& tester = layout_.rows[static_cast<std::size_t>(row)].tester;
    if (!tester) return;
    QLineEdit* box = grid_->noteBox(row);
    const kolv::FilteredText filtered =
        kolv::FilterUserNote(Utf16(box->text()), box->cursorPosition());
    ShowFiltered(box, filtered);
    if (filtered.dropped) emit reservedCharacterDropped();
    // The filtered text is stored, not the raw box text, and layout_ takes the same value.
    controller_.apply(kolv::StoreUserNote(controller_.workingText(), controller_.workingPointer(),
                                          *tester, filtered.stored));
    layout_.rows[static_cast<std::size_t>(row)].note = filtered.stored;
}

// Nothing is stored while no sample is shown, although the box is disabled then.
void SampleDataPage::onCommentEdited() {
    if (shownSample_ == static_cast<std::size_t>(-1)) return;
    const kolv::FilteredText filtered =
        kolv::FilterFreeText(Utf16(comment_->text()), comment_->cursorPosition());
    ShowFiltered(comment_, filtered);
    if (filtered.dropped) emit reservedCharacterDropped();
    // Raised around apply so that, if apply reports documentChanged during the call,
    // followStoredComment does not rewrite the box the user is typing in.
    storingComment_ = true;
    controller_.apply(kolv::StoreComment(controller_.workingText(), controller_.workingPointer(),
                                         filtered.stored));
    storingComment_ = false;
}

void SampleDataPage::followStoredComment() {
    if (storingComment_ || shownSample_ == static_cast<std::size_t>(-1)) return;
    const std::string_view header =
        kolv::SampleHeaderView(controller_.workingText(), controller_.workingPointer());
    // The comment is read back from the sample header's "CO" field.
    const QString stored = toQt(kolv::SampleField(header, "CO"));
    // setText only on a difference, which keeps the cursor when the text already matches.
    if (comment_->text() != stored) comment_->setText(stored);
}
