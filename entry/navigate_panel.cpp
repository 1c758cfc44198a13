#include "entry/navigate_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/document_controller.h"
#include "app/prompts.h"
#include "app/sample_list_model.h"
#include "entry/document_edits.h"
#include "entry/message_dialog.h"
#include "entry/sample_rows.h"

namespace {

// The list itself. A press that moves the selected row has shown its sample already, so the
// click that ends it shows nothing more; a click on the selected row shows its sample again.
class SampleListView final : public QTreeView {
  public:
    bool pressMovedSelection() const { return pressMovedSelection_; }

    // The check boxes shown or hidden on every row: the rows keep their shape, so only the first
    // row's height is measured again and the rest are painted anew.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override {
        if (topLeft.row() != bottomRight.row() && roles == QList<int>{Qt::CheckStateRole}) {
            QTreeView::dataChanged(topLeft, topLeft, roles);
            QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
            return;
        }
        QTreeView::dataChanged(topLeft, bottomRight, roles);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex before = currentIndex();
        QTreeView::mousePressEvent(event);
        pressMovedSelection_ = currentIndex() != before;
    }

  private:
    bool pressMovedSelection_ = false;
};

// The rows in list order: file order until a header is clicked, then sorted by that column's text
// as a whole (exact, case-sensitive). Each sort reads every row's text once, not once per
// comparison. Rows added later join the end, as they always have.
class SortedSamples final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void sort(int column, Qt::SortOrder order) override {
        const QAbstractItemModel* rows = sourceModel();
        keys_.clear();
        if (rows && column >= 0) {
            keys_.reserve(rows->rowCount());
            for (int row = 0; row < rows->rowCount(); ++row) {
                keys_.push_back(rows->index(row, column).data().toString());
            }
        }
        QSortFilterProxyModel::sort(column, order);
        keys_ = {};
    }

    // Every row has its column's flags: no row is looked up for them. The list view asks for
    // them row by row whenever it lays out its 10,000 rows again.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return static_cast<const SampleListModel*>(sourceModel())->columnFlags(index.column());
    }

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        if (keys_.isEmpty()) return QSortFilterProxyModel::lessThan(left, right);
        return keys_[left.row()] < keys_[right.row()];
    }

  private:
    QList<QString> keys_;  // the sort column's texts by model row, during a sort
};

// The rows in list order whose name or locations hold the filter text, without regard to case.
class FilteredSamples final : public QSortFilterProxyModel {
  public:
    FilteredSamples(const SampleListModel& samples, QObject* parent)
        : QSortFilterProxyModel(parent), samples_(samples) {}

    void setText(const QString& text) { text_ = text; }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return samples_.columnFlags(index.column());
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (text_.isEmpty()) return true;
        const auto* sorted = static_cast<const QSortFilterProxyModel*>(sourceModel());
        const int sample = sorted->mapToSource(sorted->index(row, 0, parent)).row();
        return sample >= 0 && samples_.matches(sample, text_);
    }

  private:
    const SampleListModel& samples_;
    QString text_;
};

// The caption of a check box beside it, wrapping on a narrow panel: a click on it ticks the box
// as a click on a check box's own text does.
class CheckBoxCaption final : public QLabel {
  public:
    CheckBoxCaption(const QString& text, QAbstractButton* box) : QLabel(text) {
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setBuddy(box);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            if (auto* box = qobject_cast<QAbstractButton*>(buddy()); box && box->isEnabled()) {
                box->click();
            }
        }
    }
};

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
    : QWidget(parent), controller_(controller), prompts_(prompts), model_(controller.sampleList()) {
    setObjectName("NavigatePanel");
    auto* layout = new QVBoxLayout(this);
    filterBox_ = new QLineEdit;
    filterBox_->setObjectName("txFilter");
    filterBox_->setPlaceholderText(tr("Filter samples"));
    filterBox_->setClearButtonEnabled(true);
    layout->addWidget(filterBox_);

    // A row taken out moves the list's current row to a neighbour; whoever takes it out shows the
    // sample that follows (Delete here, or the controller's undo and redo), so the neighbour is
    // not shown on the way. Heard before the proxies pass the removal on to the list.
    connect(&model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { removingRows_ = true; });
    sorted_ = new SortedSamples(this);
    sorted_->setDynamicSortFilter(false);  // rows keep their places until a header is clicked
    sorted_->setSourceModel(&model_);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [this] { removingRows_ = false; });
    filtered_ = new FilteredSamples(model_, this);
    filtered_->setDynamicSortFilter(false);
    filtered_->setSourceModel(sorted_);
    sampleList_ = new SampleListView;
    sampleList_->setObjectName("lsvBR");
    sampleList_->setRootIsDecorated(false);
    sampleList_->setUniformRowHeights(true);
    sampleList_->setAllColumnsShowFocus(true);
    sampleList_->setSelectionMode(QAbstractItemView::SingleSelection);
    sampleList_->setSortingEnabled(false);  // a header click sorts, see sortByColumn
    sampleList_->setModel(filtered_);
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

    const QString showChecksCaption = tr("Show checkboxes on Navigate panel sample list");
    showChecks_ = new QCheckBox;
    showChecks_->setObjectName("ckShowChecks");
    showChecks_->setAccessibleName(showChecksCaption);
    auto* showChecksRow = new QHBoxLayout;
    showChecksRow->addWidget(showChecks_, 0, Qt::AlignTop);
    showChecksRow->addWidget(new CheckBoxCaption(showChecksCaption, showChecks_), 1);
    layout->addLayout(showChecksRow);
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
    // Moving the selected row, by mouse or keyboard, shows its sample.
    connect(sampleList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!selectingQuietly_ && !removingRows_) showSampleOf(current);
            });
    connect(sampleList_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!static_cast<SampleListView*>(sampleList_)->pressMovedSelection()) {
            showSampleOf(index);
        }
    });
    connect(deleteButton_, &QPushButton::clicked, this, &NavigatePanel::deleteSelectedSample);
    connect(expander_, &QPushButton::clicked, this,
            [this] { setExpanded(!controller_.state().NavigatorExpanded); });
    connect(sampleList_->header(), &QHeaderView::sectionClicked, this,
            &NavigatePanel::sortByColumn);
    connect(filterBox_, &QLineEdit::textChanged, this, &NavigatePanel::setFilterText);
    connect(tickAll_, &QPushButton::clicked, this,
            [this] { model_.tickWhere([](std::size_t) { return true; }); });
    connect(tickNone_, &QPushButton::clicked, this,
            [this] { model_.tickWhere([](std::size_t) { return false; }); });
    // The working sample's own row, found by its position rather than by its name.
    connect(tickCurrent_, &QPushButton::clicked, this, [this] {
        const std::size_t working = controller_.workingPointer();
        model_.tickWhere([working](std::size_t position) { return position == working; });
    });
    connect(showChecks_, &QCheckBox::toggled, this, &NavigatePanel::setChecksShown);
    // A new list shows its rows in file order, unfiltered.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        sorted_->sort(-1);
        filterBox_->clear();
    });
    connect(&controller_, &DocumentController::workingSampleChanged, this,
            &NavigatePanel::selectWorkingSample);
}

void NavigatePanel::setUpColumns(int listWidth) {
    QHeaderView* header = sampleList_->header();
    header->resizeSection(SampleListModel::kName, listWidth / 3);
    header->resizeSection(SampleListModel::kSpecificLocation, listWidth / 3);
    header->resizeSection(SampleListModel::kGeneralLocation, listWidth / 3);
    header->resizeSection(SampleListModel::kStartDate, listWidth / 2);
}

int NavigatePanel::listWidth() const { return sampleList_->maximumWidth(); }

void NavigatePanel::showReportChecks(bool show) { showChecks_->setChecked(show); }

int NavigatePanel::modelRow(const QModelIndex& shown) const {
    if (!shown.isValid()) return -1;
    return sorted_->mapToSource(filtered_->mapToSource(shown)).row();
}

QModelIndex NavigatePanel::shownIndex(int modelRow) const {
    return filtered_->mapFromSource(sorted_->mapFromSource(model_.index(modelRow, 0)));
}

void NavigatePanel::selectQuietly(const QModelIndex& shown) {
    selectingQuietly_ = true;
    if (shown.isValid()) {
        sampleList_->setCurrentIndex(shown);
    } else {
        sampleList_->selectionModel()->clear();
    }
    selectingQuietly_ = false;
}

void NavigatePanel::selectWorkingSample() {
    const auto row = model_.rowAt(controller_.workingPointer());
    // A working sample the filter hides leaves no row selected, so nothing stale is deleted.
    const QModelIndex shown = row ? shownIndex(*row) : QModelIndex();
    if (shown != sampleList_->currentIndex()) selectQuietly(shown);
}

void NavigatePanel::showSampleOf(const QModelIndex& shown) {
    const int row = modelRow(shown);
    if (row >= 0) controller_.setWorkingSample(model_.positionOf(row));
}

void NavigatePanel::displaySelectedSample() {
    if (filtered_->rowCount() == 0) return;
    const QModelIndex current = sampleList_->currentIndex();
    showSampleOf(current.isValid() ? current : filtered_->index(0, 0));
}

void NavigatePanel::deleteSelectedSample() {
    if (const auto refusal = kolv::CheckSampleDelete(model_.samples())) {
        ShowUserMessage(prompts_, *refusal);
        return;
    }
    const int row = modelRow(sampleList_->currentIndex());
    if (row < 0) return;
    const auto name =
        model_.samples().Text(static_cast<std::size_t>(row), kolv::SampleColumn::Name);
    if (ShowUserMessage(prompts_, kolv::SampleDeleteQuestion(name)) != PromptAnswer::Ok) return;

    const kolv::TextEdit cut =
        kolv::DeleteSample(controller_.sampleText(model_.positionOf(row)), model_.positionOf(row));
    if (cut.IsNoOp()) return;
    // The row goes first; the rows behind it follow the edit.
    selectingQuietly_ = true;
    model_.remove(row);
    selectingQuietly_ = false;
    controller_.apply(cut);
    selectQuietly(filtered_->index(0, 0));
    displaySelectedSample();
}

void NavigatePanel::sortByColumn(int column) {
    sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sampleList_->header()->setSortIndicatorShown(true);
    sampleList_->header()->setSortIndicator(column, sortOrder_);
    sorted_->sort(column, sortOrder_);
}

void NavigatePanel::setFilterText(const QString& text) {
    static_cast<FilteredSamples*>(filtered_)->setText(text);
    selectingQuietly_ = true;
    filtered_->invalidate();
    selectingQuietly_ = false;
    selectWorkingSample();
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

std::vector<std::size_t> NavigatePanel::checkedSamplePositions() const {
    std::vector<std::size_t> positions;
    const int count = sorted_->rowCount();
    for (int i = 0; i < count; ++i) {
        const int row = sorted_->mapToSource(sorted_->index(i, 0)).row();
        if (model_.isTicked(row)) positions.push_back(model_.positionOf(row));
    }
    return positions;
}

void NavigatePanel::setChecksShown(bool show) {
    // The first showing in a run starts with nothing ticked.
    if (show && model_.rowCount() > 0 && !controller_.state().ChecksCleared) {
        controller_.setChecksCleared(true);
        model_.tickWhere([](std::size_t) { return false; });
    }
    model_.setChecksShown(show);
}
