#pragma once
// The sample list (lsvBR) as a table model: one row per sample, in file and creation order, with
// the four columns "Smp. Name", "Spec. Loc.", "Gen. Loc." and "Start Date", and the report tick of
// each row. The rows are a kolv::SampleList, so every row keeps its sample's position and follows
// the edits of the document without a pass over the rows; the views sort and filter the model
// through proxies and never copy its rows.
//
// The document controller owns the one model: it lists the samples of an opened document, and
// every edit it applies moves the rows' positions before anyone hears of the edit.

#include <QAbstractTableModel>
#include <cstddef>
#include <optional>
#include <vector>

#include "entry/sample_rows.h"
#include "store/text_edit.h"

class SampleListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { kName, kSpecificLocation, kGeneralLocation, kStartDate, kColumnCount };
    // The position of the row's sample (column 0), as qulonglong.
    static constexpr int kPositionRole = Qt::UserRole;

    explicit SampleListModel(QObject* parent = nullptr);

    // The rows in file and creation order: the names new samples must not repeat.
    const kolv::SampleList& samples() const { return samples_; }

    // The rows of every sample of an opened document, in file order, nothing ticked.
    void load(const std::vector<kolv::SampleListing>& listings);
    // A newly created sample's row joins the end of the list, unticked.
    void append(const kolv::SampleRow& row);
    // Drops a row whose sample is about to be cut out of the document.
    void remove(int row);
    // The row of a sample put back into the document (`row.position` is where it now starts)
    // joins the list in its file place, unticked; the ticks of the other rows stay.
    void insertSample(const kolv::SampleRow& row);
    // Text moved by an edit: the rows behind it follow their samples.
    void follow(const kolv::TextEdit& edit) { samples_.Follow(edit); }

    std::size_t positionOf(int row) const { return samples_.PositionOf(static_cast<size_t>(row)); }
    // The row whose sample starts at `position`, or nothing.
    std::optional<int> rowAt(std::size_t position) const;
    // Whether the row's name or one of its two locations holds `text`, without regard to case.
    bool matches(int row, const QString& text) const;

    // The report ticks: kept whether the check boxes are shown or not.
    bool isTicked(int row) const { return ticked_[static_cast<std::size_t>(row)] != 0; }
    // Ticks the rows whose sample position `tick` accepts and clears the others.
    template <typename Tick>
    void tickWhere(Tick tick) {
        for (std::size_t row = 0; row < ticked_.size(); ++row) {
            ticked_[row] = tick(samples_.PositionOf(row)) ? 1 : 0;
        }
        ticksChanged();
    }
    // Shows or hides the check boxes (ckShowChecks).
    void setChecksShown(bool shown);
    bool checksShown() const { return checksShown_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The flags every row has in `column` (the views ask for them row by row).
    Qt::ItemFlags columnFlags(int column) const;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    // The check boxes of every row show what ticked_ says.
    void ticksChanged();

    kolv::SampleList samples_;
    std::vector<char> ticked_;  // one per row of samples_
    bool checksShown_ = false;
};
