#pragma once
// The "Enter Sample Data" page: the working sample's header (name, locations, start date and
// time, incubation temperature, comment) above the place of the tester grid.

#include <QWidget>
#include <cstddef>

class DocumentController;
class QLabel;
class QLineEdit;

class SampleDataPage : public QWidget {
    Q_OBJECT
  public:
    explicit SampleDataPage(DocumentController& controller, QWidget* parent = nullptr);

  private:
    // Shows the header fields of the sample at `position`, read inside that sample only.
    void showWorkingSample(std::size_t position);
    void clear();

    DocumentController& controller_;

    QLabel* sampleName_ = nullptr;        // lbSampName
    QLabel* specificLocation_ = nullptr;  // lbSloc
    QLabel* generalLocation_ = nullptr;   // lbGLoc
    QLabel* startDate_ = nullptr;         // lbStartDate (the date received)
    QLabel* startTime_ = nullptr;         // lbStartTime
    QLabel* temperature_ = nullptr;       // lbTemp
    QLineEdit* comment_ = nullptr;        // txComment
};
