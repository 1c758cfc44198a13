/*
 * Wraps a kolv::SampleList as a flat Qt table and keeps ticked_, one byte per row, in step with
 * it. Each change to the rows sits inside the matching begin/end pair of QAbstractTableModel
 * calls, with ticked_ changed at the same index, so both always have the same length. Text is
 * converted from Windows-1252 to QString only when a view asks for it. The check boxes live in the
 * name column, and hiding them keeps the ticks.
 */
#include "app/sample_list_model.h"

#include "app/qt_text.h"

SampleListModel::SampleListModel(QObject* parent) : QAbstractTableModel(parent) {}

void SampleListModel::load(const std::vector<kolv::SampleListing>& listings) {
    beginResetModel();
    samples_.Load(listings);
    // The reset tells views to drop every index they hold, so no tick from the previous document
    // survives.
    ticked_.assign(samples_.size(), 0);
    endResetModel();
}

void SampleListModel::append(const kolv::SampleRow& row) {
    const int at = rowCount();
    // The begin/end pair wraps both containers so views never see samples_ and ticked_ at
    // different sizes.
    beginInsertRows({}, at, at);
    samples_.Append(row);
    ticked_.push_back(0);
    endInsertRows();
}

void SampleListModel::remove(int row) {
    // Out-of-range rows, including the -1 of an invalid index, are ignored.
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    samples_.Remove(static_cast<std::size_t>(row));
    ticked_.erase(ticked_.begin() + row);
    endRemoveRows();
}

void SampleListModel::insertSample(const kolv::SampleRow& row) {
    // The list chooses the row from the sample's position, and the unticked entry goes in at that
    // same index so the ticks of the neighbouring rows stay with their samples.
    const std::size_t at = samples_.InsertionRow(row.position);
    beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
    samples_.Insert(at, row);
    ticked_.insert(ticked_.begin() + static_cast<std::ptrdiff_t>(at), 0);
    endInsertRows();
}

// Turns the list's size_t row into the int that Qt uses; gives nothing when no row's sample starts
// at that position.
std::optional<int> SampleListModel::rowAt(std::size_t position) const {
    const auto row = samples_.RowAt(position);
    if (!row) return std::nullopt;
    return static_cast<int>(*row);
}

bool SampleListModel::matches(int row, const QString& text) const {
    const auto at = static_cast<std::size_t>(row);
    // The start date is not searched.
    for (const kolv::SampleColumn column :
         {kolv::SampleColumn::Name, kolv::SampleColumn::SpecificLocation,
          kolv::SampleColumn::GeneralLocation}) {
        if (toQt(samples_.Text(at, column)).contains(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

void SampleListModel::setChecksShown(bool shown) {
    // An unchanged state emits nothing.
    if (checksShown_ == shown) return;
    checksShown_ = shown;
    ticksChanged();
}

void SampleListModel::ticksChanged() {
    // With no rows, rowCount() - 1 would be -1 and give an invalid index.
    if (rowCount() == 0) return;
    // Only the name column holds check boxes, so the range covers that column of every row.
    emit dataChanged(index(0, kName), index(rowCount() - 1, kName), {Qt::CheckStateRole});
}

int SampleListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, which keeps the table flat.
    return parent.isValid() ? 0 : static_cast<int>(samples_.size());
}

int SampleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant SampleListModel::data(const QModelIndex& index, int role) const {
    // A stale index beyond the list gets an empty value.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            // The view's column number is used directly as a kolv::SampleColumn.
            return toQt(samples_.Text(row, static_cast<kolv::SampleColumn>(index.column())));
        case Qt::CheckStateRole:
            // While the boxes are hidden no value is given, rather than Unchecked, because a view
            // draws a box for any check-state value.
            if (!checksShown_ || index.column() != kName) return {};
            return ticked_[row] ? Qt::Checked : Qt::Unchecked;
        case kPositionRole:
            if (index.column() != kName) return {};
            return QVariant::fromValue<qulonglong>(samples_.PositionOf(row));
        default:
            return {};
    }
}

bool SampleListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the name column's tick can be edited, and only while the boxes are shown; everything
    // else is refused with false.
    if (role != Qt::CheckStateRole || !checksShown_ || !index.isValid() ||
        index.column() != kName || index.row() >= rowCount()) {
        return false;
    }
    ticked_[static_cast<std::size_t>(index.row())] =
        value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags SampleListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every row of a column has the same flags, so only the column decides them.
    return columnFlags(index.column());
}

Qt::ItemFlags SampleListModel::columnFlags(int column) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Without ItemIsUserCheckable the view would not toggle the box on a click.
    if (checksShown_ && column == kName) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant SampleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal titles have display text; every other request gets no value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kName:
            return tr("Smp. Name");
        case kSpecificLocation:
            return tr("Spec. Loc.");
        case kGeneralLocation:
            return tr("Gen. Loc.");
        case kStartDate:
            return tr("Start Date");
        default:
            return {};
    }
}
