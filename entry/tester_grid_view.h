#pragma once
// The tester grid of "Enter Sample Data", laid out like a lab sheet: ten rows of row selector,
// type, ID, ten fixed-width day cells, result and note, the scroll bar beside them, and the add,
// delete and replicate buttons below. It only shows a GridLayout and reports clicks; the page
// decides what they do.

#include <QPoint>
#include <QWidget>
#include <array>
#include <string_view>

#include "entry/tester_grid_model.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class TesterGridView : public QWidget {
    Q_OBJECT
  public:
    explicit TesterGridView(QWidget* parent = nullptr);

    // ClearGrid and the rows, buttons, caption and scroll range of `layout`, each filled row
    // coloured for the incubation temperature `temperature`.
    void showLayout(const kolv::GridLayout& layout, std::string_view temperature);

    // The captions of row `row` (0 to 9), Windows-1252.
    kolv::DayCells rowCells(int row) const;
    std::string typeCaption(int row) const;
    void setCellCaption(int cell, std::string_view caption);
    // AggLine: the day cells of `row` in the colour of the tester's aggressivity class.
    void colourRow(int row, std::string_view temperature);

    // The first letter of a code typed on day cell `cell`, shown in the cell until the second
    // comes; 0 takes it away. One cell at most has a letter waiting.
    void setPendingLetter(int cell, char letter);
    // The letter waiting on `cell`, or 0.
    char pendingLetter(int cell) const { return cell == pendingCell_ ? pendingLetter_ : 0; }

    // Checks opRecSel(row) alone.
    void checkRow(int row);
    void setNoteBoxesEnabled(bool enabled);
    QLineEdit* noteBox(int row) const { return notes_[static_cast<std::size_t>(row)]; }
    int gridTop() const;

  signals:
    void addClicked(kolv::TesterType type);
    void replicateClicked();
    void deleteClicked();
    void rowSelected(int row);
    void scrolled(int gridTop);
    // A mouse button went up over day cell `cell` (10 * row + day - 1). The keyboard stands in
    // for the mouse: an arrow key, or Enter (the next row), that moves to a cell is a left click
    // on it, and Space, the menu key or Shift+F10 on a cell is a right click (the code menu).
    void dayCellClicked(int cell, Qt::MouseButton button, QPoint globalPos);
    // A letter (A to Z, either case) typed on day cell `cell`: part of a code.
    void dayCellLetter(int cell, char letter);
    // Delete or Backspace on day cell `cell`: its codes are to go.
    void dayCellCleared(int cell);
    // The user changed the text of txUserNotes(row).
    void noteEdited(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The mouse wheel over the sheet scrolls its testers, one per notch.
    void wheelEvent(QWheelEvent* event) override;

  private:
    // A key pressed while day cell `cell` has the focus; true when the grid used it.
    bool keyOnCell(int cell, const QKeyEvent* key);

    static constexpr std::size_t kRows = kolv::kGridRows;
    static constexpr std::size_t kCells = kRows * kolv::kDaysShown;

    std::array<QRadioButton*, kRows> selectors_{};  // opRecSel(0..9)
    std::array<QLabel*, kRows> types_{};            // lbType(0..9)
    std::array<QLabel*, kRows> ids_{};              // lbIDNum(0..9)
    std::array<QLabel*, kCells> cells_{};           // lbRC(0..99)
    std::array<QLabel*, kRows> results_{};          // lbResult(0..9)
    std::array<QLineEdit*, kRows> notes_{};         // txUserNotes(0..9)
    QScrollBar* place_ = nullptr;                   // vsPlace
    int wheelDelta_ = 0;             // a wheel turn short of one notch, kept for the next
    QLabel* familyCodes_ = nullptr;  // lbUseFamilyCodes
    std::array<QPushButton*, kolv::kTesterTypeCount> addButtons_{};  // buAddKolv(0..7)
    QPushButton* delete_ = nullptr;                                  // buDelKOLV
    QPushButton* replicate_ = nullptr;                               // buReplicate
    bool filling_ = false;
    int pendingCell_ = -1;  // the cell with a letter waiting, or -1
    char pendingLetter_ = 0;
};
