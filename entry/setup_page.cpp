/*
 * Builds the "Set Up Sample" page and ties it to the DocumentController. A create button gathers
 * the widgets into a SetupForm, hands it with the current document and sample list to
 * CreateSample, and on success applies the edit, updates the location lists and signals the new
 * row. Each location list widget mirrors a PreviousEntries object item for item, so an index
 * returned by Add is the widget row to insert at. documentReplaced refills those lists through
 * listSamples. The start-up calls fill calendars, times and temperature after construction, and
 * selectStartTime needs fillStartTimes to have run.
 */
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
#include "app/flow_layout.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "calendar/date_text.h"
#include "entry/document_edits.h"
#include "entry/message_dialog.h"
#include "store/document.h"

namespace {

// 24 hours of four quarters: item i is hour i / 4 and minute (i % 4) * 15, so item 37 is hour 9,
// minute 15.
constexpr int kStartTimes = 96;  // every quarter hour of a day
constexpr int kQuartersPerHour = 4;
constexpr int kMinutesPerQuarter = 15;

// Gives object names of the form "opTemp(2)" or "txPumpTimes(0)".
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The texts of a location list, sorted, each once.
QStringList LoadEntries(kolv::PreviousEntries& entries, const std::vector<std::string>& texts) {
    // The items come from the sorted, deduplicated entries rather than from `texts`, so widget row
    // i holds entries()[i], as addEntry's insertion index needs.
    entries.Load(std::vector<std::string_view>(texts.begin(), texts.end()));
    QStringList items;
    items.reserve(static_cast<qsizetype>(entries.entries().size()));
    for (const std::string& text : entries.entries()) items << toQt(text);
    return items;
}

}  // namespace

SetupPage::SetupPage(DocumentController& controller, Prompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller), prompts_(prompts) {
    setObjectName("SetupPage");
    auto* layout = new QVBoxLayout(this);

    auto* ids = new QGroupBox(tr("Sample ID:"));
    auto* idGrid = new QGridLayout(ids);
    // Row 0 holds the heading and row 1 the box; the lists take rows 2 and 3 in the two location
    // columns only.
    auto addColumn = [&](int column, const QString& heading, const char* boxName, QLineEdit*& box) {
        idGrid->addWidget(new QLabel(heading), 0, column);
        box = new QLineEdit;
        box->setObjectName(boxName);
        idGrid->addWidget(box, 1, column);
    };
    auto addList = [&](int column, const char* listName, QListWidget*& list) {
        auto* caption = new QLabel(tr("Previously-entered locations (click to select)"));
        caption->setWordWrap(true);
        idGrid->addWidget(caption, 2, column);
        list = new QListWidget;
        list->setObjectName(listName);
        list->setMaximumHeight(120);
        idGrid->addWidget(list, 3, column);
    };
    addColumn(0, tr("Sample Name"), "txSampleName", sampleNameBox_);
    addColumn(1, tr("Specific Location"), "txSpecificLoc", specificLocationBox_);
    addColumn(2, tr("General Location"), "txGeneralLoc", generalLocationBox_);
    addList(1, "lsSpecificLoc", specificLocations_);
    addList(2, "lsGeneralLoc", generalLocations_);
    for (int column = 0; column < 3; ++column) idGrid->setColumnStretch(column, 1);
    layout->addWidget(ids);

    // The temperature and the three calendars side by side where the page is wide enough, the
    // last calendars below the first on a narrow screen.
    auto* middle = new QHBoxLayout;
    auto* calendarRows = new FlowLayout;
    auto* temperature = new QGroupBox(tr("Incubation Temperature"));
    auto* tempLayout = new QVBoxLayout(temperature);
    for (kolv::Temperature t : kolv::kAllTemperatures) {
        const auto slot = kolv::TemperatureSlot(t);
        auto* option = new QRadioButton(toQt(kolv::TemperatureCaption(t)));
        option->setObjectName(Indexed("opTemp", static_cast<int>(slot)));
        tempLayout->addWidget(option);
        // Indexed by TemperatureSlot, the index form() and selectDefaultTemperature also use.
        temperatures_[slot] = option;
    }
    familyCodes_ = new QCheckBox(tr("Use Family Codes"));
    familyCodes_->setObjectName("ckUseFamilyCodes");
    tempLayout->addWidget(familyCodes_);
    middle->addWidget(temperature, 0, Qt::AlignTop);

    const QString dateCaptions[] = {tr("Start Date:"), tr("Date Received:"), tr("Store Until:")};
    for (int i = 0; i < static_cast<int>(calendars_.size()); ++i) {
        auto* column = new QWidget;
        auto* box = new QVBoxLayout(column);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new QLabel(dateCaptions[i]));
        auto* calendar = new QCalendarWidget;
        calendar->setObjectName(Indexed("calendar", i));
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The month arrows and the month and year menus move the selected date by whole months,
        // so the date stored is always the one highlighted. Day moves page along by themselves.
        connect(calendar, &QCalendarWidget::currentPageChanged, calendar,
                [calendar](int year, int month) {
                    const QDate selected = calendar->selectedDate();
                    // Whole months between the selected date and the page now shown: from month 12
                    // of one year to month 1 of the next gives 12 + (1 - 12) = 1.
                    const int months = (year - selected.year()) * 12 + (month - selected.month());
                    // Zero after a day move within the month or once the page already shows the
                    // selected month, so the setSelectedDate below leads to no further move.
                    if (months == 0) return;
                    const kolv::CalendarDate moved = kolv::AddMonths(
                        {selected.year(), selected.month(), selected.day()}, months);
                    // The moved date is kept within the calendar's minimum and maximum dates.
                    calendar->setSelectedDate(std::clamp(QDate(moved.year, moved.month, moved.day),
                                                         calendar->minimumDate(),
                                                         calendar->maximumDate()));
                });
        box->addWidget(calendar);
        calendarRows->addWidget(column);
        calendars_[i] = calendar;
    }
    middle->addLayout(calendarRows, 1);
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
        auto* box = new QLineEdit;
        box->setObjectName(Indexed("txPumpTimes", i));
        box->setMaximumWidth(60);
        pumpLayout->addWidget(box);
        pumpTimes_[i] = box;
    }
    bottom->addWidget(pumps);
    layout->addLayout(bottom);

    createNormal_ = new QPushButton(tr("Click to Create a Normal (non-ZIP) Sample"));
    createNormal_->setObjectName("buCreateNormal");
    createZip_ =
        new QPushButton(tr("Click to Create a ZIP (Zones of Interrogation Projections) Sample"));
    createZip_->setObjectName("buCreateZIP");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(createNormal_);
    buttons->addWidget(createZip_);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(createNormal_, &QPushButton::clicked, this,
            [this] { createSample(kolv::SampleKind::Normal); });
    connect(createZip_, &QPushButton::clicked, this,
            [this] { createSample(kolv::SampleKind::Zip); });
    connect(specificLocations_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { specificLocationBox_->setText(item->text()); });
    connect(generalLocations_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { generalLocationBox_->setText(item->text()); });
    // Each New or Open empties the boxes and refills the location lists.
    connect(&controller_, &DocumentController::documentReplaced, this, &SetupPage::listSamples);
}

void SetupPage::setUpCalendars(const QDate& today) {
    // All three calendars start on `today`.
    for (QCalendarWidget* calendar : calendars_) calendar->setSelectedDate(today);
}

void SetupPage::fillStartTimes() {
    for (int i = 0; i < kStartTimes; ++i) {
        startTime_->addItem(QString::fromStdString(kolv::ClockTimeText(
            i / kQuartersPerHour, (i % kQuartersPerHour) * kMinutesPerQuarter)));
    }
}

void SetupPage::selectStartTime(const QTime& now) {
    // Worked: 9:40 gives 9 * 4 + 40 / 15 = 38, the item for 9:30.
    startTime_->setCurrentIndex(now.hour() * kQuartersPerHour + now.minute() / kMinutesPerQuarter);
}

void SetupPage::selectDefaultTemperature() {
    temperatures_[kolv::TemperatureSlot(kolv::Temperature::C22)]->setChecked(true);
}

bool SetupPage::hasSampleName(const QString& name) const {
    // A name for which fromQtStrict yields nothing cannot be in the list and is reported absent.
    const std::optional<std::string> stored = fromQtStrict(name);
    return stored && controller_.samples().Contains(*stored);
}

std::array<QString, 3> SetupPage::dateTexts() const {
    std::array<QString, 3> texts;
    for (std::size_t i = 0; i < calendars_.size(); ++i) {
        const QDate date = calendars_[i]->selectedDate();
        // The order follows calendars_: start date, date received, store until, as form() reads
        // them.
        texts[i] = QString::fromStdString(
            kolv::DateText(kolv::CalendarDate{date.year(), date.month(), date.day()}));
    }
    return texts;
}

kolv::SetupForm SetupPage::form() const {
    // The rules take the boxes as typed (UTF-8), so that they can refuse what Windows-1252 cannot
    // store, naming the field.
    kolv::SetupForm form;
    form.sampleName = sampleNameBox_->text().toStdString();
    form.specificLocation = specificLocationBox_->text().toStdString();
    form.generalLocation = generalLocationBox_->text().toStdString();
    // The first checked option wins; with none checked the form keeps SetupForm's default, C22.
    for (kolv::Temperature t : kolv::kAllTemperatures) {
        if (temperatures_[kolv::TemperatureSlot(t)]->isChecked()) {
            form.temperature = t;
            break;
        }
    }
    form.familyCodes = familyCodes_->isChecked();
    const std::array<QString, 3> dates = dateTexts();
    form.startDate = dates[0].toStdString();
    form.dateReceived = dates[1].toStdString();
    form.storeUntil = dates[2].toStdString();
    // The combo's shown text is taken as is, so its form is the one ClockTimeText gave the items.
    form.startTime = startTime_->currentText().toStdString();
    for (std::size_t i = 0; i < pumpTimes_.size(); ++i) {
        form.pumpTimes[i] = pumpTimes_[i]->text().toStdString();
    }
    return form;
}

void SetupPage::showMessage(const kolv::UserMessage& message) {
    ShowUserMessage(prompts_, message);
}

void SetupPage::addEntry(kolv::PreviousEntries& entries, QListWidget* list,
                         const std::string& text) {
    // Add gives an index only for a new text, and the widget gets the item at that same row,
    // keeping it in step with `entries`; a duplicate changes neither.
    if (const auto at = entries.Add(text)) list->insertItem(static_cast<int>(*at), toQt(text));
}

void SetupPage::createSample(kolv::SampleKind kind) {
    const kolv::CreationResult result =
        kolv::CreateSample(controller_.document(), form(), kind, controller_.samples());
    // A refusal leaves the document, the boxes and the lists as they were.
    if (result.refusal) {
        showMessage(*result.refusal);
        return;
    }
    // The edit is applied before setWorkingSample, since result.position is the start marker's
    // place in the edited document.
    controller_.apply(result.edit);
    // Only a ZIP sample's boxes are rewritten with the compacted, sorted texts; a normal sample
    // leaves them as typed.
    if (kind == kolv::SampleKind::Zip) {
        for (std::size_t i = 0; i < pumpTimes_.size(); ++i) {
            pumpTimes_[i]->setText(toQt(result.pumpTimeBoxes[i]));
        }
    }
    // The stored, trimmed locations join the lists, not the texts as typed.
    addEntry(specificEntries_, specificLocations_, result.header.specificLocation);
    addEntry(generalEntries_, generalLocations_, result.header.generalLocation);
    emit sampleCreated(result.row);
    emit sampleDataRequested();
    controller_.setWorkingSample(result.position);
}

void SetupPage::listSamples(const std::vector<ListedSample>& samples) {
    // Only the name and location boxes and lists are reset; temperature, calendars, start time and
    // pump-time boxes keep their state.
    sampleNameBox_->clear();
    specificLocationBox_->clear();
    generalLocationBox_->clear();
    specificLocations_->clear();
    generalLocations_->clear();

    std::vector<std::string> specific;
    std::vector<std::string> general;
    specific.reserve(samples.size());
    general.reserve(samples.size());
    for (const ListedSample& s : samples) {
        // fromQt gives the texts PreviousEntries holds; Load settles their order and drops
        // duplicates.
        specific.push_back(fromQt(s.specificLocation));
        general.push_back(fromQt(s.generalLocation));
    }
    specificLocations_->addItems(LoadEntries(specificEntries_, specific));
    generalLocations_->addItems(LoadEntries(generalEntries_, general));
}
