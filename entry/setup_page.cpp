#include "entry/setup_page.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>

#include "app/document_controller.h"
#include "app/qt_text.h"

namespace {

constexpr int kStartTimes = 96;  // every quarter hour of a day
constexpr int kQuartersPerHour = 4;
constexpr int kMinutesPerQuarter = 15;

QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Sorted, each text once: the order of the location lists.
QStringList SortedUnique(QStringList items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

}  // namespace

SetupPage::SetupPage(DocumentController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("SetupPage");
    auto* layout = new QVBoxLayout(this);

    auto* ids = new QGroupBox(tr("Sample ID:"));
    auto* idGrid = new QGridLayout(ids);
    auto addColumn = [&](int column, const QString& heading, const char* boxName,
                         const char* listName, QLineEdit*& box, QListWidget*& list) {
        idGrid->addWidget(new QLabel(heading), 0, column);
        box = new QLineEdit;
        box->setObjectName(boxName);
        idGrid->addWidget(box, 1, column);
        list = new QListWidget;
        list->setObjectName(listName);
        list->setMaximumHeight(90);
        idGrid->addWidget(list, 3, column);
    };
    addColumn(0, tr("Sample Name"), "txSampleName", "lsSampleName", sampleNameBox_, sampleNames_);
    addColumn(1, tr("Specific Location"), "txSpecificLoc", "lsSpecificLoc", specificLocationBox_,
              specificLocations_);
    addColumn(2, tr("General Location"), "txGeneralLoc", "lsGeneralLoc", generalLocationBox_,
              generalLocations_);
    // Earlier sample names only serve to keep new names unique.
    sampleNames_->hide();
    idGrid->addWidget(new QLabel(tr("Previously-entered locations (click to select)")), 2, 1);
    idGrid->addWidget(new QLabel(tr("Previously-entered locations (click to select)")), 2, 2);
    layout->addWidget(ids);

    auto* middle = new QHBoxLayout;
    auto* temperature = new QGroupBox(tr("Incubation Temperature"));
    auto* tempLayout = new QVBoxLayout(temperature);
    for (kolv::Temperature t : kolv::kAllTemperatures) {
        const auto slot = kolv::TemperatureSlot(t);
        auto* option = new QRadioButton(toQt(kolv::TemperatureCaption(t)));
        option->setObjectName(Indexed("opTemp", static_cast<int>(slot)));
        tempLayout->addWidget(option);
        temperatures_[slot] = option;
    }
    familyCodes_ = new QCheckBox(tr("Use Family Codes"));
    familyCodes_->setObjectName("ckUseFamilyCodes");
    tempLayout->addWidget(familyCodes_);
    middle->addWidget(temperature);

    const QString dateCaptions[] = {tr("Start Date:"), tr("Date Received:"), tr("Store Until:")};
    for (int i = 0; i < static_cast<int>(calendars_.size()); ++i) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(dateCaptions[i]));
        auto* calendar = new QCalendarWidget;
        calendar->setObjectName(Indexed("calendar", i));
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        box->addWidget(calendar);
        middle->addLayout(box);
        calendars_[i] = calendar;
    }
    layout->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    auto* timeBox = new QFormLayout;
    startTime_ = new QComboBox;
    startTime_->setObjectName("cbTime");
    timeBox->addRow(tr("Start Time:"), startTime_);
    bottom->addLayout(timeBox);

    auto* pumps = new QGroupBox(tr("Enter up to six pump times in minutes:"));
    auto* pumpLayout = new QHBoxLayout(pumps);
    for (int i = 0; i < kolv::kPumpTimeSlots; ++i) {
        auto* box = new QLineEdit(QStringLiteral("0"));
        box->setObjectName(Indexed("txPumpTimes", i));
        box->setMaximumWidth(60);
        pumpLayout->addWidget(box);
        pumpTimes_[i] = box;
    }
    bottom->addWidget(pumps);
    layout->addLayout(bottom);

    // Disabled until sample creation is built.
    createNormal_ = new QPushButton(tr("Click to Create a Normal (non-ZIP) Sample"));
    createNormal_->setObjectName("buCreateNormal");
    createNormal_->setEnabled(false);
    createZip_ =
        new QPushButton(tr("Click to Create a ZIP (Zones of Interrogation Projections) Sample"));
    createZip_->setObjectName("buCreateZIP");
    createZip_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(createNormal_);
    buttons->addWidget(createZip_);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(&controller_, &DocumentController::documentReplaced, this, &SetupPage::listSamples);
}

void SetupPage::setUpCalendars(const QDate& today) {
    for (QCalendarWidget* calendar : calendars_) calendar->setSelectedDate(today);
}

void SetupPage::fillStartTimes() {
    for (int i = 0; i < kStartTimes; ++i) {
        startTime_->addItem(QString::fromStdString(kolv::ClockTimeText(
            i / kQuartersPerHour, (i % kQuartersPerHour) * kMinutesPerQuarter)));
    }
}

void SetupPage::selectStartTime(const QTime& now) {
    startTime_->setCurrentIndex(now.hour() * kQuartersPerHour + now.minute() / kMinutesPerQuarter);
}

void SetupPage::selectDefaultTemperature() {
    temperatures_[kolv::TemperatureSlot(kolv::Temperature::C22)]->setChecked(true);
}

bool SetupPage::hasSampleName(const QString& name) const {
    if (!sampleNameSetMade_) {
        sampleNameSet_.clear();
        sampleNameSet_.reserve(sampleNames_->count());
        for (int i = 0; i < sampleNames_->count(); ++i) {
            sampleNameSet_.insert(sampleNames_->item(i)->text());
        }
        sampleNameSetMade_ = true;
    }
    return sampleNameSet_.contains(name);
}

void SetupPage::listSamples(const std::vector<ListedSample>& samples) {
    sampleNameBox_->clear();
    specificLocationBox_->clear();
    generalLocationBox_->clear();
    sampleNames_->clear();
    specificLocations_->clear();
    generalLocations_->clear();
    sampleNameSet_.clear();
    sampleNameSetMade_ = false;

    QStringList names;
    QStringList specific;
    QStringList general;
    names.reserve(samples.size());
    specific.reserve(samples.size());
    general.reserve(samples.size());
    for (const ListedSample& s : samples) {
        names << s.name;
        specific << s.specificLocation;
        general << s.generalLocation;
    }
    sampleNames_->addItems(names);
    specificLocations_->addItems(SortedUnique(specific));
    generalLocations_->addItems(SortedUnique(general));
}
