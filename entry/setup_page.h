#pragma once
// The "Set Up Sample" page: sample name and locations with the lists of earlier entries, the
// incubation temperature, family codes, the three date calendars, the start time and the six
// pump times, and the two create buttons.

#include <QWidget>
#include <array>
#include <vector>

#include "entry/sample_rows.h"
#include "entry/sample_setup.h"
#include "store/data_file.h"
#include "store/tester_types.h"

class DocumentController;
class Prompts;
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
    // `prompts` shows the messages of refused input.
    SetupPage(DocumentController& controller, Prompts& prompts, QWidget* parent = nullptr);

    // Steps of start-up, in the order the window runs them.
    void setUpCalendars(const QDate& today);
    void fillStartTimes();
    // Selects the quarter hour that `now` falls in.
    void selectStartTime(const QTime& now);
    void selectDefaultTemperature();

    // Whether lsSampleName, the names of the document's samples, holds this exact name.
    bool hasSampleName(const QString& name) const;

    // The start date, the date received and the store-until date as stored (M/D/YYYY).
    std::array<QString, 3> dateTexts() const;

    // buCreateNormal and buCreateZIP.
    void createSample(kolv::SampleKind kind);

  signals:
    // A sample was created: its row joins the end of the sample list.
    void sampleCreated(const kolv::SampleRow& row);
    // The new sample is the working sample; "Enter Sample Data" is to be shown.
    void sampleDataRequested();

  private:
    kolv::SetupForm form() const;
    void showMessage(const kolv::UserMessage& message);
    // Adds a trimmed location to its list unless an equal one is there.
    static void addEntry(kolv::PreviousEntries& entries, QListWidget* list,
                         const std::string& text);

    // New or Open: the boxes are emptied and the lists hold the document's names and locations.
    void listSamples(const std::vector<ListedSample>& samples);

    DocumentController& controller_;
    Prompts& prompts_;
    kolv::PreviousEntries specificEntries_;  // the texts of lsSpecificLoc
    kolv::PreviousEntries generalEntries_;   // the texts of lsGeneralLoc

    QLineEdit* sampleNameBox_ = nullptr;                                 // txSampleName
    QLineEdit* specificLocationBox_ = nullptr;                           // txSpecificLoc
    QLineEdit* generalLocationBox_ = nullptr;                            // txGeneralLoc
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
