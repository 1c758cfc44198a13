#pragma once
// The "ZIP Legend" panel: what the ZIP chart repeats of the working sample (its header data and
// its pump times) and the comment, which can be edited here as on "Enter Sample Data". The chart
// page's ZIPUpDate hands it each new chart model; the comment box stores every change it accepts
// in the working sample through the document controller.

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>

#include "store/data_file.h"

namespace kolv {
struct ChartModel;
}

class DocumentController;
class QFrame;
class QLabel;
class QLineEdit;

class LegendPanel : public QWidget {
    Q_OBJECT
  public:
    explicit LegendPanel(DocumentController& controller, QWidget* parent = nullptr);

    // The legend half of ZIPUpDate: shows the information of `model`, or only the warning when
    // the working sample is not a ZIP sample. The comment box takes the stored comment unless it
    // already shows it or is being edited.
    void showInformation(const kolv::ChartModel& model);

    // The comment as the box shows it, for the printed chart.
    QString comment() const;

  signals:
    // Characters the comment cannot hold were typed and dropped.
    void reservedCharacterTyped();

  private:
    void onCommentEdited(const QString& text);
    // The comment of the sample at `position`, put into the box whatever it shows.
    void loadComment(std::size_t position);

    DocumentController& controller_;

    QLabel* warning_ = nullptr;                                     // lbWarnNoZIP2
    QWidget* information_ = nullptr;                                // everything below the warning
    QLabel* sampleName_ = nullptr;                                  // lbSNZIP
    QLabel* specificLocation_ = nullptr;                            // lbSLZIP
    QLabel* generalLocation_ = nullptr;                             // lbGLZIP
    QLabel* temperature_ = nullptr;                                 // lbTempZIP
    QLabel* startDate_ = nullptr;                                   // lbDateZIP
    QLabel* startTime_ = nullptr;                                   // lbTimeZIP
    QLineEdit* comment_ = nullptr;                                  // txCommentZIP
    QFrame* upperRule_ = nullptr;                                   // lnZIP1
    QFrame* lowerRule_ = nullptr;                                   // lnZIP2
    std::array<QLabel*, kolv::kPumpTimeSlots> pumpTimeCaptions_{};  // lbPTLoc(0..5)
    std::array<QLabel*, kolv::kPumpTimeSlots> pumpTimes_{};         // lbDispPT(0..5)
};
