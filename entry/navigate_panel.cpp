#include "entry/navigate_panel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/document_controller.h"

namespace {

// Where a row keeps its report tick while the check boxes are hidden.
constexpr int kHiddenCheckRole = Qt::UserRole + 1;

// A row of the sample list. Its sample's position is a plain member, read and written as the
// position role, so listing and following edits cost no allocation per row.
class SampleRow final : public QTreeWidgetItem {
  public:
    SampleRow(const QStringList& columns, std::size_t position)
        : QTreeWidgetItem(columns, UserType), position_(position) {}

    QVariant data(int column, int role) const override {
        if (column == 0 && role == NavigatePanel::kPositionRole) {
            return QVariant::fromValue<qulonglong>(position_);
        }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override {
        if (column == 0 && role == NavigatePanel::kPositionRole) {
            position_ = static_cast<std::size_t>(value.toULongLong());
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

  private:
    std::size_t position_;
};

}  // namespace

NavigatePanel::NavigatePanel(DocumentController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName("NavigatePanel");
    auto* layout = new QVBoxLayout(this);
    sampleList_ = new QTreeWidget;
    sampleList_->setObjectName("lsvBR");
    sampleList_->setRootIsDecorated(false);
    sampleList_->setUniformRowHeights(true);
    sampleList_->setAllColumnsShowFocus(true);
    layout->addWidget(sampleList_, 1);

    displayButton_ = new QPushButton(tr("Display Selected Sample"));
    displayButton_->setObjectName("buDisplaySelSamp");
    layout->addWidget(displayButton_);
    // Disabled until deleting samples is built.
    deleteButton_ = new QPushButton(tr("Delete Selected Sample"));
    deleteButton_->setObjectName("buDeleteSample");
    deleteButton_->setEnabled(false);
    layout->addWidget(deleteButton_);

    showChecks_ = new QCheckBox(tr("Show checkboxes on Navigate panel sample list"));
    showChecks_->setObjectName("ckShowChecks");
    layout->addWidget(showChecks_);

    connect(displayButton_, &QPushButton::clicked, this, &NavigatePanel::displaySelectedSample);
    connect(sampleList_, &QTreeWidget::itemClicked, this, &NavigatePanel::displaySelectedSample);
    connect(showChecks_, &QCheckBox::toggled, this, &NavigatePanel::setChecksShown);
    connect(&controller_, &DocumentController::documentReplaced, this, &NavigatePanel::listSamples);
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

void NavigatePanel::showReportChecks(bool show) { showChecks_->setChecked(show); }

std::size_t NavigatePanel::samplePosition(const QTreeWidgetItem* row) {
    return static_cast<std::size_t>(row->data(0, kPositionRole).toULongLong());
}

void NavigatePanel::listSamples(const std::vector<ListedSample>& samples) {
    sampleList_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(samples.size()));
    for (const ListedSample& s : samples) {
        // Each row shows its own sample's fields, also when a file holds a name twice.
        rows << new SampleRow(QStringList{s.name, s.specificLocation, s.generalLocation,
                                          s.dateReceived + QLatin1Char(' ') + s.startTime},
                              s.position);
    }
    sampleList_->addTopLevelItems(rows);
    if (!rows.isEmpty()) sampleList_->setCurrentItem(rows.front());
    setChecksShown(showChecks_->isChecked());
}

void NavigatePanel::followEdit(const DocumentSplice& splice) {
    if (splice.removed == splice.inserted) return;
    const int count = sampleList_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = sampleList_->topLevelItem(i);
        const std::size_t before = samplePosition(row);
        const std::size_t after = splice.moved(before);
        if (after != before) row->setData(0, kPositionRole, QVariant::fromValue<qulonglong>(after));
    }
}

void NavigatePanel::displaySelectedSample() {
    if (sampleList_->topLevelItemCount() == 0) return;
    const QTreeWidgetItem* row = sampleList_->currentItem();
    if (!row) row = sampleList_->topLevelItem(0);
    controller_.setWorkingSample(samplePosition(row));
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
