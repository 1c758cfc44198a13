#pragma once
// A layout that puts its items side by side while the width allows and starts a new row when it
// does not, so that a page needs no wider window than its widest item. A row's spare width goes
// to its items that can grow (to those that want to expand first), as a box layout gives it; the
// last of several rows keeps the widths its items like.

#include <QLayout>
#include <QList>

class FlowLayout final : public QLayout {
  public:
    // `spacing` between items and rows; the style's when negative.
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // As wide as the widest item; the height of one row.
    QSize minimumSize() const override;
    // Every item in one row.
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in `rect` (placing them when `place`) and returns the height it takes.
    int arrange(const QRect& rect, bool place) const;
    int gap() const;

    QList<QLayoutItem*> items_;
    int spacing_;
};
