#pragma once
// The "Set Up Sample" page: sample name and locations with the lists of earlier entries, the
// incubation temperature, family codes, the three date calendars, the start time and the six
// pump times, and the two create buttons.

#include <QSet>
#include <QWidget>
#include <array>
#include <vector>

#include "store/data_file.h"
#include "store/tester_types.h"

class DocumentController;
struct ListedSample;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDate;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTime;

class SetupPage : public QWidget {
    Q_OBJECT
  public:
    explicit SetupPage(DocumentController& controller, QWidget* parent = nullptr);

    // Steps of start-up, in the order the window runs them.
    void setUpCalendars(const QDate& today);
    void fillStartTimes();
    // Selects the quarter hour that `now` falls in.
    void selectStartTime(const QTime& now);
    void selectDefaultTemperature();

    // Whether lsSampleName, the names of the document's samples, holds this exact name.
    bool hasSampleName(const QString& name) const;

  private:
    // New or Open: the boxes are emptied and the lists hold the document's names and locations.
    void listSamples(const std::vector<ListedSample>& samples);

    DocumentController& controller_;
    // The names of lsSampleName, made when first asked after the list changed.
    mutable QSet<QString> sampleNameSet_;
    mutable bool sampleNameSetMade_ = false;

    QLineEdit* sampleNameBox_ = nullptr;                                 // txSampleName
    QLineEdit* specificLocationBox_ = nullptr;                           // txSpecificLoc
    QLineEdit* generalLocationBox_ = nullptr;                            // txGeneralLoc
    QListWidget* sampleNames_ = nullptr;                                 // lsSampleName (hidden)
    QListWidget* specificLocations_ = nullptr;                           // lsSpecificLoc
    QListWidget* generalLocations_ = nullptr;                            // lsGeneralLoc
    std::array<QRadioButton*, kolv::kTemperatureCount> temperatures_{};  // opTemp(0..3)
    QCheckBox* familyCodes_ = nullptr;                                   // ckUseFamilyCodes
    std::array<QCalendarWidget*, 3> calendars_{};  // calendar(0..2): start, received, store until
    QComboBox* startTime_ = nullptr;               // cbTime
    std::array<QLineEdit*, kolv::kPumpTimeSlots> pumpTimes_{};  // txPumpTimes(0..5)
    QPushButton* createNormal_ = nullptr;                       // buCreateNormal
    QPushButton* createZip_ = nullptr;                          // buCreateZIP
};
