#pragma once
// The "Enter Sample Data" page: the working sample's header (name, locations, start date and
// time, incubation temperature, comment) above the tester grid, with the grid's buttons, the
// reaction-code menu of its day cells and the notes typed into its rows.

#include <QPoint>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>

#include "entry/tester_grid_model.h"

class DocumentController;
class Prompts;
class QLabel;
class QLineEdit;
class TesterGridView;

class SampleDataPage : public QWidget {
    Q_OBJECT
  public:
    SampleDataPage(DocumentController& controller, Prompts& prompts, QWidget* parent = nullptr);

  signals:
    // A right-click on a day cell began a code entry.
    void codeEntryStarted();
    // The user selected a tester row (a row selector or a day cell).
    void selectionChanged();
    // The grid was filled again from the scroll value `gridTop` (the chart and the interpretation
    // panel follow it).
    void gridFilled(int gridTop);
    // Characters a text entry cannot hold were dropped from a comment or a note.
    void reservedCharacterDropped();

  private:
    // WorkingSample: shows the header of the sample at `position` and fills the grid.
    void showWorkingSample(std::size_t position);
    void clear();
    // The grid fill of the working sample from the scroll value `gridTop`.
    void fillGrid(int gridTop);

    void addTester(kolv::TesterType type);
    void replicate();
    void deleteTester();
    void selectRow(int row);
    void onDayCellClicked(int cell, Qt::MouseButton button, QPoint globalPos);
    // A letter of a code typed on a day cell: waits for the second, enters the code the two make
    // when the code menu would offer it, or is refused.
    void onDayCellLetter(int cell, char letter);
    // Delete or Backspace on a day cell: "Remove Reaction Code".
    void onDayCellCleared(int cell);
    // The day cell `cell` becomes `caption`: the row is written into the tester's slots and
    // recoloured (after a code entry, chosen or not).
    void storeRow(int cell, std::optional<std::string> caption);
    // Shows the two-code warning the first time a full cell is met in this run.
    void warnTwoCodes();
    void onNoteEdited(int row);
    void onCommentEdited();
    // Shows the stored comment when another box changed it.
    void followStoredComment();

    DocumentController& controller_;
    Prompts& prompts_;
    kolv::GridLayout layout_;  // what the grid shows now
    std::size_t shownSample_ = static_cast<std::size_t>(-1);
    bool storingComment_ = false;

    QLabel* sampleName_ = nullptr;        // lbSampName
    QLabel* specificLocation_ = nullptr;  // lbSloc
    QLabel* generalLocation_ = nullptr;   // lbGLoc
    QLabel* startDate_ = nullptr;         // lbStartDate (the date received)
    QLabel* startTime_ = nullptr;         // lbStartTime
    QLabel* temperature_ = nullptr;       // lbTemp
    QLineEdit* comment_ = nullptr;        // txComment
    TesterGridView* grid_ = nullptr;
};
