/*
 * A Qt widget that shows a GridLayout computed by the model. It has ten rows of radio selector,
 * type, ID, ten day cells, result and note, a vertical scroll bar beside them, and the family-code
 * caption with the Add, Replicate and Delete buttons in a flowing row below. showLayout writes
 * every caption, visibility, enabled state and tooltip from the layout. User actions leave as
 * signals for the page to turn into edits and a new layout. Day cells take keyboard focus and go
 * through eventFilter and keyOnCell. The filling_ flag keeps showLayout's own scroll-bar changes
 * from echoing back as scrolled.
 */
#include "entry/tester_grid_view.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/flow_layout.h"
#include "app/qt_text.h"
#include "entry/notes.h"
#include "interpret/aggressivity.h"

namespace {

// Column widths of the sheet, in pixels.
constexpr int kSelectorWidth = 30;
constexpr int kTypeWidth = 56;
constexpr int kIdWidth = 40;
constexpr int kDayWidth = 54;
constexpr int kResultWidth = 150;
constexpr int kNoteWidth = 110;
// How narrow the result and the note become on a small screen before the page has to scroll.
constexpr int kNarrowestResult = 110;
constexpr int kNarrowestNote = 80;
// Selectors, cells and notes are all fixed to this row height.
constexpr int kRowHeight = 28;

// Grid columns: selector, type, ID, the ten days, result, note.
constexpr int kFirstDayColumn = 3;
// With ten days shown, the result sits in column 13 and the note in column 14.
constexpr int kResultColumn = kFirstDayColumn + kolv::kDaysShown;
constexpr int kNoteColumn = kResultColumn + 1;

// Builds names in array style: ArrayName("lbRC", 23) gives lbRC(23).
QString ArrayName(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QLabel* HeaderLabel(const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Bottom alignment keeps every header text resting on the first row of cells, whatever its
    // height.
    label->setAlignment(align | Qt::AlignBottom);
    return label;
}

// A hidden row keeps its place, so the sheet does not jump as testers come and go.
void KeepPlaceWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A day or result cell: as wide as its column of the sheet (`width`) while there is room,
// narrower down to what shows a code (`minimumWidth`) before the page has to scroll. A letter
// typed as the start of a code shows after the cell's codes, underlined, until the second letter
// comes.
class DayCell : public QLabel {
  public:
    // The cell is Preferred horizontally between minimumWidth and width, and fixed vertically.
    // sizeHint asks for the full width, so the layout shrinks the cell only when space runs short.
    explicit DayCell(int minimumWidth, int width = kDayWidth) {
        setMinimumWidth(minimumWidth);
        setMaximumWidth(width);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {maximumWidth(), kRowHeight}; }
    QSize minimumSizeHint() const override { return {minimumWidth(), kRowHeight}; }

    // An unchanged letter causes no repaint. The letter is also mirrored into the pendingLetter
    // dynamic property.
    void setPending(const QString& letter) {
        if (pending_ == letter) return;
        pending_ = letter;
        setProperty("pendingLetter", letter);
        update();
    }

  protected:
    // With no pending letter the label paints itself. Otherwise QFrame::paintEvent draws only the
    // frame and the text is drawn by hand, so the label's own text is not painted as well. The
    // codes and the letter are centred together horizontally; the baseline centres them vertically
    // from the font's ascent and descent.
    void paintEvent(QPaintEvent* event) override {
        if (pending_.isEmpty()) {
            QLabel::paintEvent(event);
            return;
        }
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect area = contentsRect();
        // The codes before the letter, where the cell has room for both; the letter alone where
        // it has not.
        QString codes = text().trimmed();
        if (!codes.isEmpty()) codes += QLatin1Char(' ');
        // Example: a cell showing AB with a pending C draws "AB C" when that fits the contents
        // width, and C alone when it does not.
        if (metrics.horizontalAdvance(codes + pending_) > area.width()) codes.clear();
        int x = area.left() +
                std::max(0, (area.width() - metrics.horizontalAdvance(codes + pending_)) / 2);
        const int baseline =
            area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2;
        if (!codes.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(x, baseline, codes);
            x += metrics.horizontalAdvance(codes);
        }
        QFont underlined = font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(x, baseline, pending_);
    }

  private:
    QString pending_;
};

// Takes a constructed label so that DayCell instances share this setup. A plain QLabel still has
// an unlimited maximum width and is fixed to width by kRowHeight. A DayCell has already set its
// own width range, so only its height is fixed. Every cell starts hidden, white and keeping its
// place.
QLabel* CellLabel(const QString& objectName, int width, Qt::Alignment align,
                  QLabel* label = new QLabel) {
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);  // codes and IDs from the file, never markup
    if (label->maximumWidth() == QWIDGETSIZE_MAX) {
        label->setFixedSize(width, kRowHeight);
    } else {
        label->setFixedHeight(kRowHeight);
    }
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setAlignment(align);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    KeepPlaceWhenHidden(label);
    label->setVisible(false);
    return label;
}

// The palette is left alone when the colour is already there, so a refresh with unchanged colours
// sets no palette.
void SetBackground(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::Window) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

}  // namespace

TesterGridView::TesterGridView(QWidget* parent) : QWidget(parent) {
    setObjectName("testerGrid");
    auto* outer = new QVBoxLayout(this);
    auto* sheetRow = new QHBoxLayout;
    auto* sheet = new QGridLayout;
    sheet->setHorizontalSpacing(0);
    sheet->setVerticalSpacing(2);

    sheet->addWidget(HeaderLabel(tr("Sel.")), 0, 0);
    sheet->addWidget(HeaderLabel(tr("Type"), Qt::AlignLeft), 0, 1);
    sheet->addWidget(HeaderLabel(tr("ID#"), Qt::AlignLeft), 0, 2);
    for (int day = 1; day <= kolv::kDaysShown; ++day) {
        sheet->addWidget(HeaderLabel(QString::number(day)), 0, kFirstDayColumn + day - 1);
    }
    sheet->addWidget(HeaderLabel(tr("Result"), Qt::AlignLeft), 0, kResultColumn);
    sheet->addWidget(HeaderLabel(tr("Tester Name"), Qt::AlignLeft), 0, kNoteColumn);

    QFont codeFont = font();
    codeFont.setFamily(QStringLiteral("monospace"));
    codeFont.setStyleHint(QFont::TypeWriter);
    codeFont.setBold(true);
    // Room for a code of three characters with the cell's frame around it.
    const int narrowestDay =
        std::min(kDayWidth, QFontMetrics(codeFont).horizontalAdvance(QStringLiteral("MMM")) + 8);

    for (std::size_t r = 0; r < kRows; ++r) {
        // Row 0 of the sheet holds the headers, so tester row r goes to sheet row r + 1.
        const int gridRow = static_cast<int>(r) + 1;
        auto* selector = new QRadioButton;
        selector->setObjectName(ArrayName("opRecSel", r));
        // The selectors are not auto-exclusive; checkRow alone decides which one is checked. A
        // click first checks only its row, then reports it.
        selector->setAutoExclusive(false);
        selector->setFixedSize(kSelectorWidth, kRowHeight);
        KeepPlaceWhenHidden(selector);
        selector->setVisible(false);
        connect(selector, &QRadioButton::clicked, this, [this, r] {
            checkRow(static_cast<int>(r));
            emit rowSelected(static_cast<int>(r));
        });
        selectors_[r] = selector;
        sheet->addWidget(selector, gridRow, 0);

        types_[r] = CellLabel(ArrayName("lbType", r), kTypeWidth, Qt::AlignLeft | Qt::AlignVCenter);
        types_[r]->setIndent(4);
        sheet->addWidget(types_[r], gridRow, 1);
        ids_[r] = CellLabel(ArrayName("lbIDNum", r), kIdWidth, Qt::AlignCenter);
        sheet->addWidget(ids_[r], gridRow, 2);
        for (std::size_t d = 0; d < static_cast<std::size_t>(kolv::kDaysShown); ++d) {
            // Row by row, as in MoveBetweenCells: row 2, day index 3 gives lbRC(23).
            const std::size_t index = r * kolv::kDaysShown + d;
            QLabel* cell = CellLabel(ArrayName("lbRC", index), kDayWidth, Qt::AlignCenter,
                                     new DayCell(narrowestDay));
            cell->setFont(codeFont);
            // The view filters each day cell's events. The cellIndex property tells eventFilter
            // that the object is a day cell, and which one. Result cells have neither, so their
            // events pass untouched.
            cell->installEventFilter(this);
            cell->setProperty("cellIndex", static_cast<int>(index));
            // Codes are entered from the keyboard too: see keyOnCell.
            cell->setFocusPolicy(Qt::StrongFocus);
            cells_[index] = cell;
            sheet->addWidget(cell, gridRow, kFirstDayColumn + static_cast<int>(d));
        }
        results_[r] =
            CellLabel(ArrayName("lbResult", r), kResultWidth, Qt::AlignLeft | Qt::AlignVCenter,
                      new DayCell(kNarrowestResult, kResultWidth));
        results_[r]->setIndent(4);
        sheet->addWidget(results_[r], gridRow, kResultColumn);

        auto* note = new QLineEdit;
        note->setObjectName(ArrayName("txUserNotes", r));
        note->setMaxLength(kolv::kUserNoteLimit);
        note->setToolTip(
            tr("A name for the tester, up to %1 characters").arg(kolv::kUserNoteLimit));
        note->setMinimumWidth(kNarrowestNote);
        note->setMaximumWidth(kNoteWidth);
        note->setFixedHeight(kRowHeight);
        KeepPlaceWhenHidden(note);
        note->setVisible(false);
        // textEdited fires only on the user's typing, not on setText, so showLayout's refill of
        // the notes emits nothing.
        connect(note, &QLineEdit::textEdited, this,
                [this, r] { emit noteEdited(static_cast<int>(r)); });
        notes_[r] = note;
        sheet->addWidget(note, gridRow, kNoteColumn);
    }
    sheetRow->addLayout(sheet);

    place_ = new QScrollBar(Qt::Vertical);
    place_->setObjectName("vsPlace");
    place_->setRange(0, 0);
    place_->setSingleStep(1);
    place_->setPageStep(kolv::kGridRows);
    // Changes made by showLayout while filling_ is set are not reported; only the user's scrolling
    // reaches the page.
    connect(place_, &QScrollBar::valueChanged, this, [this](int value) {
        if (!filling_) emit scrolled(value);
    });
    sheetRow->addSpacing(4);
    sheetRow->addWidget(place_);
    sheetRow->addStretch(1);
    outer->addLayout(sheetRow);

    // The buttons in one row, continued below where the page is narrow.
    auto* buttons = new FlowLayout;
    familyCodes_ = new QLabel(toQt(kolv::kFamilyCodesOffCaption));
    familyCodes_->setObjectName("lbUseFamilyCodes");
    familyCodes_->setMinimumWidth(90);
    buttons->addWidget(familyCodes_);
    for (kolv::TesterType type : kolv::kAllTesterTypes) {
        const std::size_t i = kolv::TypeIndex(type);
        auto* add = new QPushButton(toQt(kolv::TypeName(type)));
        add->setObjectName(ArrayName("buAddKolv", i));
        // As wide as the sheet likes, narrower down to the caption when room is short.
        add->setMaximumWidth(64);
        // Example: if SLYM measures 40 pixels, the button may shrink to 52; the min keeps that at
        // most 64.
        add->setMinimumWidth(
            std::min(64, add->fontMetrics().horizontalAdvance(QStringLiteral("SLYM")) + 12));
        add->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(add, &QPushButton::clicked, this, [this, type] { emit addClicked(type); });
        addButtons_[i] = add;
        buttons->addWidget(add);
    }
    buttons->addItem(new QSpacerItem(16, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    replicate_ = new QPushButton(tr("Replicate"));
    replicate_->setObjectName("buReplicate");
    connect(replicate_, &QPushButton::clicked, this, &TesterGridView::replicateClicked);
    buttons->addWidget(replicate_);
    delete_ = new QPushButton(tr("Delete Current KOLV"));
    delete_->setObjectName("buDelKOLV");
    connect(delete_, &QPushButton::clicked, this, &TesterGridView::deleteClicked);
    buttons->addWidget(delete_);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(buttons);
    outer->addStretch(1);
}

void TesterGridView::showLayout(const kolv::GridLayout& layout, std::string_view temperature) {
    // filling_ covers the whole refill, including the scroll bar's setRange and setValue at the
    // end.
    filling_ = true;
    // Each row shown or hidden would lay the whole sheet out again at once; it is laid out once,
    // after all of them.
    QLayout* sheetLayout = this->layout();
    sheetLayout->setEnabled(false);
    for (std::size_t r = 0; r < kRows; ++r) {
        const kolv::GridRow& row = layout.rows[r];
        const bool visible = row.visible();
        selectors_[r]->setChecked(visible && row.selected);
        selectors_[r]->setVisible(visible);
        types_[r]->setText(toQt(row.type));
        ids_[r]->setText(toQt(row.id));
        results_[r]->setText(toQt(row.result));
        // A note box that has focus and already shows the document's text is left alone, so its
        // cursor and selection stay put while the user types.
        if (!notes_[r]->hasFocus() || notes_[r]->text() != toQt(row.note)) {
            notes_[r]->setText(toQt(row.note));
        }
        for (QWidget* w : {static_cast<QWidget*>(types_[r]), static_cast<QWidget*>(ids_[r]),
                           static_cast<QWidget*>(results_[r]), static_cast<QWidget*>(notes_[r])}) {
            w->setVisible(visible);
        }
        for (std::size_t d = 0; d < static_cast<std::size_t>(kolv::kDaysShown); ++d) {
            QLabel* cell = cells_[r * kolv::kDaysShown + d];
            cell->setText(toQt(row.days[d]));
            cell->setVisible(visible);
        }
        // Colouring comes after the new captions are in the cells, because colourRow reads the
        // type and day captions back from the widgets.
        if (visible) colourRow(static_cast<int>(r), temperature);
    }
    // A disabled button says why in its tooltip.
    auto reason = [](std::string_view text) {
        // Reasons are translated at display time under the same context they are marked with. An
        // empty reason gives an empty tooltip, so an enabled button shows none.
        return QCoreApplication::translate("TesterGridView", std::string(text).c_str());
    };
    for (std::size_t i = 0; i < addButtons_.size(); ++i) {
        addButtons_[i]->setEnabled(layout.addEnabled[i]);
        addButtons_[i]->setToolTip(reason(layout.addDisabledReason[i]));
    }
    delete_->setEnabled(layout.deleteEnabled);
    delete_->setToolTip(reason(layout.deleteDisabledReason));
    replicate_->setEnabled(layout.replicateEnabled);
    replicate_->setToolTip(reason(layout.replicateDisabledReason));
    familyCodes_->setText(toQt(layout.familyCodesCaption));
    // The range is set before the value, so the new gridTop is not clamped to the old range.
    place_->setRange(0, layout.scrollMaximum);
    place_->setValue(layout.gridTop);
    sheetLayout->setEnabled(true);
    sheetLayout->activate();
    filling_ = false;
}

// Reads the day captions back from the widgets, so the result reflects the last setText or
// setCellCaption.
kolv::DayCells TesterGridView::rowCells(int row) const {
    kolv::DayCells out;
    for (std::size_t d = 0; d < out.size(); ++d) {
        out[d] = fromQt(cells_[static_cast<std::size_t>(row) * kolv::kDaysShown + d]->text());
    }
    return out;
}

std::string TesterGridView::typeCaption(int row) const {
    return fromQt(types_[static_cast<std::size_t>(row)]->text());
}

void TesterGridView::setCellCaption(int cell, std::string_view caption) {
    cells_[static_cast<std::size_t>(cell)]->setText(toQt(caption));
}

void TesterGridView::colourRow(int row, std::string_view temperature) {
    // One colour comes back per day, worked out from the row's type caption, the temperature and
    // its day captions.
    const auto colours = kolv::AggLineColours(typeCaption(row), temperature, rowCells(row));
    for (std::size_t d = 0; d < colours.size(); ++d) {
        const kolv::Rgb c = colours[d];
        SetBackground(cells_[static_cast<std::size_t>(row) * kolv::kDaysShown + d],
                      QColor(c.red, c.green, c.blue));
    }
}

// A letter of 0 clears. Moving to another cell first clears the old one, so at most one cell shows
// a waiting letter. pendingCell_ is -1 while nothing waits.
void TesterGridView::setPendingLetter(int cell, char letter) {
    if (pendingCell_ >= 0 && (cell != pendingCell_ || letter == 0)) {
        static_cast<DayCell*>(cells_[static_cast<std::size_t>(pendingCell_)])->setPending({});
    }
    pendingCell_ = letter == 0 ? -1 : cell;
    pendingLetter_ = letter;
    if (letter != 0) {
        static_cast<DayCell*>(cells_[static_cast<std::size_t>(cell)])
            ->setPending(QString(QLatin1Char(letter)));
    }
}

void TesterGridView::checkRow(int row) {
    for (std::size_t r = 0; r < kRows; ++r) {
        // Needed because the selectors are not auto-exclusive: every other row is unchecked
        // explicitly.
        selectors_[r]->setChecked(static_cast<int>(r) == row);
    }
}

void TesterGridView::setNoteBoxesEnabled(bool enabled) {
    for (QLineEdit* note : notes_) note->setEnabled(enabled);
}

// The scroll bar's value is the grid's current scroll value.
int TesterGridView::gridTop() const { return place_->value(); }

bool TesterGridView::eventFilter(QObject* watched, QEvent* event) {
    const QVariant index = watched->property("cellIndex");
    // Objects without cellIndex are not day cells and go to the base class.
    if (!index.isValid()) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            emit dayCellClicked(index.toInt(), mouse->button(), mouse->globalPosition().toPoint());
            // The release is consumed once reported with its button and global position.
            return true;
        }
        case QEvent::KeyPress:
            return keyOnCell(index.toInt(), static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The cell that has the keyboard shows a heavier frame; a letter waiting for its
            // second goes with the focus.
            static_cast<QLabel*>(watched)->setLineWidth(event->type() == QEvent::FocusIn ? 3 : 1);
            if (event->type() == QEvent::FocusOut && pendingCell_ == index.toInt()) {
                setPendingLetter(pendingCell_, 0);
            }
            // false lets the label still handle the focus change itself.
            return false;
        default:
            return QWidget::eventFilter(watched, event);
    }
}

// Returning true consumes the key; false lets it travel on to the parent widgets.
bool TesterGridView::keyOnCell(int cell, const QKeyEvent* key) {
    QLabel* label = cells_[static_cast<std::size_t>(cell)];
    const char waiting = pendingLetter(cell);
    // The letters of a code; Ctrl or Alt with a letter is a shortcut of the window.
    const QString text = key->text();
    const char letter = text.size() == 1 ? text[0].toLatin1() : '\0';
    // Only ASCII letters count; Shift is allowed, so upper and lower case both go to the page.
    if (((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
        emit dayCellLetter(cell, letter);
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        // Escape is consumed only when it cancels a waiting letter; otherwise it passes on.
        if (waiting == 0) return false;
        setPendingLetter(cell, 0);
        return true;
    }
    // Every other key cancels a waiting letter before it acts.
    setPendingLetter(cell, 0);
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
        emit dayCellCleared(cell);
        return true;
    }
    const bool menuKey = key->key() == Qt::Key_Menu || key->key() == Qt::Key_Space ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // As a right-click: the code menu opens below the cell.
        emit dayCellClicked(cell, Qt::RightButton, label->mapToGlobal(label->rect().bottomLeft()));
        return true;
    }
    kolv::ArrowKey arrow;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:  // the same day of the next row
            arrow = kolv::ArrowKey::Down;
            break;
        case Qt::Key_Left:
            arrow = kolv::ArrowKey::Left;
            break;
        case Qt::Key_Right:
            arrow = kolv::ArrowKey::Right;
            break;
        case Qt::Key_Up:
            arrow = kolv::ArrowKey::Up;
            break;
        case Qt::Key_Down:
            arrow = kolv::ArrowKey::Down;
            break;
        default:
            return false;
    }
    // Counted from the selectors' hidden state, meaning the rows shown by the last showLayout.
    // isHidden works even while the view itself is not on screen, which isVisible would not.
    const int shownRows = static_cast<int>(std::count_if(
        selectors_.begin(), selectors_.end(), [](const QWidget* w) { return !w->isHidden(); }));
    const kolv::CellMove move =
        kolv::MoveBetweenCells(cell, arrow, shownRows, place_->value(), place_->maximum());
    // Because filling_ is false here, setting the value emits scrolled.
    if (move.gridTop != place_->value()) place_->setValue(move.gridTop);  // the page refills
    QLabel* target = cells_[static_cast<std::size_t>(move.cell)];
    target->setFocus(Qt::OtherFocusReason);
    // As a left click: the cell's row becomes the selected tester.
    emit dayCellClicked(move.cell, Qt::LeftButton, target->mapToGlobal(target->rect().center()));
    return true;
}

// Angle deltas are accumulated so that wheels sending fractions of a notch scroll once per full
// step, and the remainder carries over. Example: 60 then 90 make 150, one step, with 30 kept. A
// positive delta, the wheel turned up, lowers the value.
void TesterGridView::wheelEvent(QWheelEvent* event) {
    if (place_->maximum() == place_->minimum()) {
        event->ignore();  // all testers are shown: the page itself may scroll
        return;
    }
    wheelDelta_ += event->angleDelta().y();
    const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
    wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    place_->setValue(place_->value() - notches);
    event->accept();
}
