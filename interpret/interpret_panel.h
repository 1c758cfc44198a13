#pragma once
// The "Interpret" panel: the interpretation of the selected tester, on request. It reads the
// selected tester's grid row from the document as the grid lays it out, shows what
// InterpretPanelValues computes for it, and keeps that until the next Interpret or erase().

#include <QWidget>

#include "interpret/panel_values.h"

class DocumentController;
class Prompts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class InterpretPanel : public QWidget {
    Q_OBJECT
  public:
    InterpretPanel(DocumentController& controller, Prompts& prompts, QWidget* parent = nullptr);

  public slots:
    // Fills the panel for the selected tester (the Interpret button and Ctrl+I). When the
    // selected tester is not on one of the grid's visible rows, the help message says how to
    // select one and the panel keeps what it shows.
    void interpret();
    // EraseInterp: empties every field but the family code. Called when the selection changes,
    // a day cell is right-clicked for entry, or another sample is shown.
    void erase();
    // Empties every field, the family code too: another sample is shown, or another document.
    // A family code left from the previous sample would read as this one's.
    void clear();
    // The grid's scroll value (vsPlace): the tester shown on the first visible row.
    void setGridTop(int top);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showValues(const kolv::PanelValues& values);

    DocumentController& controller_;
    Prompts& prompts_;
    int gridTop_ = 0;
    kolv::PanelValues shown_;

    QPushButton* interpretButton_ = nullptr;  // buInterpret
    QLineEdit* aggressivity_ = nullptr;       // txAgg
    QLineEdit* population_ = nullptr;         // txPop
    QLabel* familyCodeCaption_ = nullptr;     // Label27
    QLineEdit* familyCode_ = nullptr;         // txRCode
    QPlainTextEdit* reactions_ = nullptr;     // lbRCodeInterp
    QCheckBox* includeRisks_ = nullptr;       // ckRisks
    QLabel* risksCaption_ = nullptr;          // Label32
    QLineEdit* corrosion_ = nullptr;          // txCorr
    QLineEdit* plugging_ = nullptr;           // txPlug
    QLineEdit* health_ = nullptr;             // txHeal
};
