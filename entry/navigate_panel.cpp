#include "entry/navigate_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/document_controller.h"
#include "app/prompts.h"
#include "app/qt_text.h"
#include "entry/document_edits.h"
#include "entry/message_dialog.h"
#include "store/data_file.h"

namespace {

// Where a row keeps its report tick while the check boxes are hidden.
constexpr int kHiddenCheckRole = Qt::UserRole + 1;

// A row of the sample list. It knows its row in the panel's SampleList and reads its sample's
// position there as the position role, so an edit moves the positions in one place and never
// touches the widget's rows.
class SampleRow final : public QTreeWidgetItem {
  public:
    SampleRow(const QStringList& columns, const kolv::SampleList& samples, std::size_t row)
        : QTreeWidgetItem(columns, UserType), samples_(samples), row_(row) {}

    QVariant data(int column, int role) const override {
        if (column == 0 && role == NavigatePanel::kPositionRole) {
            return QVariant::fromValue<qulonglong>(samples_.PositionOf(row_));
        }
        return QTreeWidgetItem::data(column, role);
    }

    std::size_t row() const { return row_; }
    // The row of the list behind this one was dropped.
    void moveUp() { --row_; }

  private:
    const kolv::SampleList& samples_;
    std::size_t row_;
};

QString Trimmed(const QString& text) {
    // Names are trimmed of blanks only, as they are stored.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' ')) ++from;
    while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

}  // namespace

int NavigatePanel::twipsToPixels(int twips, double dpi, double screenScale) {
    constexpr double kTwipsPerPixelAt96 = 15.0;
    constexpr double kBaseDpi = 96.0;
    return static_cast<int>(
        std::lround(twips / kTwipsPerPixelAt96 * dpi / kBaseDpi * std::max(1.0, screenScale)));
}

int NavigatePanel::toPixels(int twips) const {
    constexpr double kDesignScreenWidth = 800.0;
    const QScreen* shown = screen();
    const double scale = shown ? shown->availableGeometry().width() / kDesignScreenWidth : 1.0;
    return twipsToPixels(twips, logicalDpiX(), scale);
}

NavigatePanel::NavigatePanel(DocumentController& controller, Prompts& prompts, QWidget* parent)
    : QWidget(parent), controller_(controller), prompts_(prompts) {
    setObjectName("NavigatePanel");
    auto* layout = new QVBoxLayout(this);
    sampleList_ = new QTreeWidget;
    sampleList_->setObjectName("lsvBR");
    sampleList_->setRootIsDecorated(false);
    sampleList_->setUniformRowHeights(true);
    sampleList_->setAllColumnsShowFocus(true);
    sampleList_->setSortingEnabled(false);  // a header click sorts, see sortByColumn
    sampleList_->header()->setSectionsClickable(true);
    sampleList_->header()->setSortIndicatorShown(false);
    layout->addWidget(sampleList_, 1);

    auto* buttons = new QHBoxLayout;
    buttonIndent_ = new QWidget;
    buttons->addWidget(buttonIndent_);
    auto* buttonColumn = new QVBoxLayout;
    displayButton_ = new QPushButton(tr("Display Selected Sample"));
    displayButton_->setObjectName("buDisplaySelSamp");
    buttonColumn->addWidget(displayButton_);
    deleteButton_ = new QPushButton(tr("Delete Selected Sample"));
    deleteButton_->setObjectName("buDeleteSample");
    buttonColumn->addWidget(deleteButton_);
    buttons->addLayout(buttonColumn, 1);
    expander_ = new QPushButton(QStringLiteral("<<"));
    expander_->setObjectName("buExpander");
    expander_->setToolTip(tr("Widen or narrow the sample list"));
    expander_->setFixedWidth(expander_->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")));
    buttons->addWidget(expander_, 0, Qt::AlignTop);
    layout->addLayout(buttons);

    showChecks_ = new QCheckBox(tr("Show checkboxes on Navigate panel sample list"));
    showChecks_->setObjectName("ckShowChecks");
    layout->addWidget(showChecks_);
    auto* note =
        new QLabel(tr("When a check mark is placed in the box beside a sample name, it "
                      "will be included in the report created below."));
    note->setWordWrap(true);
    layout->addWidget(note);
    tickAll_ = new QPushButton(tr("Select All Samples"));
    tickAll_->setObjectName("buAllChecked");
    tickNone_ = new QPushButton(tr("De-Select All Samples"));
    tickNone_->setObjectName("buNoneChecked");
    tickCurrent_ = new QPushButton(tr("Select Only Current Sample"));
    tickCurrent_->setObjectName("buSelCurrentr");
    for (QPushButton* b : {tickAll_, tickNone_, tickCurrent_}) layout->addWidget(b);

    connect(displayButton_, &QPushButton::clicked, this, &NavigatePanel::displaySelectedSample);
    connect(sampleList_, &QTreeWidget::itemClicked, this, &NavigatePanel::displaySelectedSample);
    connect(deleteButton_, &QPushButton::clicked, this, &NavigatePanel::deleteSelectedSample);
    connect(expander_, &QPushButton::clicked, this,
            [this] { setExpanded(!controller_.state().NavigatorExpanded); });
    connect(sampleList_->header(), &QHeaderView::sectionClicked, this,
            &NavigatePanel::sortByColumn);
    connect(tickAll_, &QPushButton::clicked, this,
            [this] { tickRows([](const QTreeWidgetItem*) { return true; }); });
    connect(tickNone_, &QPushButton::clicked, this,
            [this] { tickRows([](const QTreeWidgetItem*) { return false; }); });
    // The working sample's own row, found by its position rather than by its name.
    connect(tickCurrent_, &QPushButton::clicked, this, [this] {
        const std::size_t working = controller_.workingPointer();
        tickRows([working](const QTreeWidgetItem* row) { return samplePosition(row) == working; });
    });
    connect(showChecks_, &QCheckBox::toggled, this, &NavigatePanel::setChecksShown);
    connect(&controller_, &DocumentController::documentReplaced, this, &NavigatePanel::listSamples);
    connect(&controller_, &DocumentController::samplesRelisted, this, &NavigatePanel::listSamples);
    connect(&controller_, &DocumentController::documentChanged, this, &NavigatePanel::followEdit);
}

void NavigatePanel::setUpColumns(int listWidth) {
    sampleList_->setHeaderLabels(
        {tr("Smp. Name"), tr("Spec. Loc."), tr("Gen. Loc."), tr("Start Date")});
    sampleList_->setColumnWidth(0, listWidth / 3);
    sampleList_->setColumnWidth(1, listWidth / 3);
    sampleList_->setColumnWidth(2, listWidth / 3);
    sampleList_->setColumnWidth(3, listWidth / 2);
}

int NavigatePanel::listWidth() const { return sampleList_->maximumWidth(); }

void NavigatePanel::showReportChecks(bool show) { showChecks_->setChecked(show); }

std::size_t NavigatePanel::samplePosition(const QTreeWidgetItem* row) {
    return static_cast<std::size_t>(row->data(0, kPositionRole).toULongLong());
}

void NavigatePanel::listSamples(const std::vector<ListedSample>& samples) {
    sampleList_->clear();
    samples_.Load(kolv::ScanSamples(controller_.document()));
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(samples.size()));
    // Both list the document's samples in file order: widget row i is list row i.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const ListedSample& s = samples[i];
        // Each row shows its own sample's fields, also when a file holds a name twice.
        rows << new SampleRow(QStringList{s.name, s.specificLocation, s.generalLocation,
                                          s.dateReceived + QLatin1Char(' ') + s.startTime},
                              samples_, i);
    }
    sampleList_->addTopLevelItems(rows);
    if (!rows.isEmpty()) sampleList_->setCurrentItem(rows.front());
    setChecksShown(showChecks_->isChecked());
}

void NavigatePanel::appendSample(const kolv::SampleRow& row) {
    const std::size_t index = samples_.Append(row);
    auto* item = new SampleRow(QStringList{toQt(row.name), toQt(row.specificLocation),
                                           toQt(row.generalLocation), toQt(row.startDate)},
                               samples_, index);
    if (showChecks_->isChecked()) item->setCheckState(0, Qt::Unchecked);
    sampleList_->addTopLevelItem(item);
    sampleList_->setCurrentItem(item);
}

void NavigatePanel::followEdit(const kolv::TextEdit& edit) { samples_.Follow(edit); }

void NavigatePanel::displaySelectedSample() {
    if (sampleList_->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* row = sampleList_->currentItem();
    if (!row) row = sampleList_->topLevelItem(0);
    controller_.setWorkingSample(samplePosition(row));
}

void NavigatePanel::deleteSelectedSample() {
    if (const auto refusal = kolv::CheckSampleDelete(samples_)) {
        ShowUserMessage(prompts_, *refusal);
        return;
    }
    QTreeWidgetItem* selected = sampleList_->currentItem();
    if (!selected) return;
    const QString name = Trimmed(selected->text(0));
    if (ShowUserMessage(prompts_, kolv::SampleDeleteQuestion(fromQt(name))) != PromptAnswer::Ok)
        return;

    const std::size_t row = static_cast<const SampleRow*>(selected)->row();
    const kolv::TextEdit cut = kolv::DeleteSample(controller_.document(), samples_.PositionOf(row));
    if (cut.IsNoOp()) return;
    // The row goes first; the rows behind it follow the edit.
    samples_.Remove(row);
    const int count = sampleList_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        auto* item = static_cast<SampleRow*>(sampleList_->topLevelItem(i));
        if (item->row() > row) item->moveUp();
    }
    delete selected;
    controller_.apply(cut);
    if (sampleList_->topLevelItemCount() > 0) {
        sampleList_->setCurrentItem(sampleList_->topLevelItem(0));
    }
    displaySelectedSample();
}

void NavigatePanel::sortByColumn(int column) {
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sampleList_->header()->setSortIndicatorShown(true);
    sampleList_->sortItems(column, sortOrder_);
}

void NavigatePanel::setExpanded(bool expanded) {
    controller_.setNavigatorExpanded(expanded);
    const Widths& twips = expanded ? kWideTwips : kNarrowTwips;
    // The list may be a little wider than the panel holds; the panel's width wins.
    sampleList_->setMaximumWidth(toPixels(twips.list));
    buttonIndent_->setFixedWidth(toPixels(twips.buttonsLeft));
    expander_->setText(expanded ? QStringLiteral(">>") : QStringLiteral("<<"));
    emit sideWidthChanged(toPixels(twips.sideTabs));
}

bool NavigatePanel::isTicked(const QTreeWidgetItem* row) {
    QVariant tick = row->data(0, Qt::CheckStateRole);
    if (!tick.isValid()) tick = row->data(0, kHiddenCheckRole);
    return tick.isValid() && tick.value<Qt::CheckState>() == Qt::Checked;
}

template <typename Tick>
void NavigatePanel::tickRows(Tick tick) {
    const bool shown = showChecks_->isChecked();
    const int count = sampleList_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = sampleList_->topLevelItem(i);
        const Qt::CheckState state = tick(row) ? Qt::Checked : Qt::Unchecked;
        if (shown) {
            row->setCheckState(0, state);
        } else {
            row->setData(0, kHiddenCheckRole, state);
        }
    }
}

std::vector<std::size_t> NavigatePanel::checkedSamplePositions() const {
    std::vector<std::size_t> positions;
    const int count = sampleList_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* row = sampleList_->topLevelItem(i);
        if (isTicked(row)) positions.push_back(samplePosition(row));
    }
    return positions;
}

void NavigatePanel::setChecksShown(bool show) {
    const int count = sampleList_->topLevelItemCount();
    if (show && count > 0 && !controller_.state().ChecksCleared) {
        controller_.setChecksCleared(true);
        for (int i = 0; i < count; ++i) {
            sampleList_->topLevelItem(i)->setData(0, kHiddenCheckRole, Qt::Unchecked);
        }
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = sampleList_->topLevelItem(i);
        if (show) {
            const QVariant kept = row->data(0, kHiddenCheckRole);
            row->setCheckState(0, kept.isValid() ? kept.value<Qt::CheckState>() : Qt::Unchecked);
        } else {
            const QVariant shown = row->data(0, Qt::CheckStateRole);
            if (shown.isValid()) row->setData(0, kHiddenCheckRole, shown);
            row->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}
