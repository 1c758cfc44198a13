/*
 * FlowLayout owns the items it is given, keeps them in insertion order in items_, and deletes any
 * still held when it is destroyed. Every measure skips hidden (empty) items. One routine, arrange,
 * both measures and places: heightForWidth calls it with a zero-height rectangle and place false,
 * while setGeometry calls it with the real rectangle and place true. The height Qt reserves for a
 * width is therefore the height the placement then fills.
 */
#include "app/flow_layout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {}

// takeAt removes the item from the list, so taking index 0 until it returns null deletes every
// item.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

// QList::value gives a null pointer for an index out of range, which tells Qt there is no such
// item.
QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

// No expanding direction: the layout claims no spare room; its height follows its width through
// heightForWidth instead.
Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        // Width and height are maximised separately: items of 80x20 and 50x30 give 80x30 before
        // margins.
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    // n shown items have n-1 gaps; the max keeps zero items from giving a negative gap count. For
    // example, 40, 50 and 60 with a gap of 6 give 162.
    width += std::max(0, shown - 1) * gap();
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap() const {
    // A negative spacing_ means "ask the style"; with no parent widget there is no style to ask,
    // so 6 pixels is used.
    if (spacing_ >= 0) return spacing_;
    const QWidget* owner = parentWidget();
    if (owner == nullptr) return 6;
    return owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int spacing = gap();
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) shown.append(item);
    }
    // An item's width in a row: what it likes, within what the row holds and what it needs.
    const auto widthOf = [&](const QLayoutItem* item) {
        // With a minimum of 30 and a hint of 120, an area 100 wide gives 100; an area 20 wide
        // gives 30, and the item overflows the row.
        return std::max(item->minimumSize().width(),
                        std::min(item->sizeHint().width(), area.width()));
    };

    int y = area.top();
    QList<int> firstRowWidths;
    qsizetype first = 0;
    while (first < shown.size()) {
        // The items of this row: at least one, then as many as fit.
        qsizetype end = first + 1;
        int used = widthOf(shown[first]);
        // The first item joins the row even when it does not fit, so every pass takes at least one
        // item and the loop always ends.
        while (end < shown.size() && used + spacing + widthOf(shown[end]) <= area.width()) {
            used += spacing + widthOf(shown[end]);
            ++end;
        }
        QList<int> widths;
        for (qsizetype i = first; i < end; ++i) widths.append(widthOf(shown[i]));
        // The spare width goes to the items that can take it, the expanding ones first. The last
        // of several rows is not spread out: its items take the widths of those above them where
        // they can, so that they stand in columns, and keep their own otherwise.
        const bool lastOfSeveral = first > 0 && end == shown.size();
        // For example, an area 300 wide with items of 100 and 80 and a spacing of 6 uses 186 and
        // leaves 114 spare.
        int spare = lastOfSeveral ? 0 : area.width() - used;
        if (lastOfSeveral) {
            for (qsizetype i = first; i < end && i - first < firstRowWidths.size(); ++i) {
                const int above = firstRowWidths[i - first];
                if (above >= shown[i]->minimumSize().width() &&
                    above <= shown[i]->maximumSize().width()) {
                    widths[i - first] = above;
                }
            }
        }
        // Two passes: items with ExpandFlag (or whose layout item expands horizontally) share the
        // spare first, then any left goes to items with GrowFlag.
        for (const QSizePolicy::PolicyFlag flag :
             {QSizePolicy::ExpandFlag, QSizePolicy::GrowFlag}) {
            QList<qsizetype> takers;
            for (qsizetype i = first; i < end; ++i) {
                const QSizePolicy policy =
                    shown[i]->widget() != nullptr
                        ? shown[i]->widget()->sizePolicy()
                        : QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
                const bool grows = shown[i]->expandingDirections() & Qt::Horizontal ||
                                   (policy.horizontalPolicy() & flag);
                if (grows && widths[i - first] < shown[i]->maximumSize().width()) {
                    takers.append(i);
                }
            }
            while (spare > 0 && !takers.isEmpty()) {
                // share is at least 1 so that spare smaller than the number of takers is still
                // handed out. A spare of 5 over 3 takers goes 1, 1, 1, then 1, 1.
                const int share = std::max(1, spare / static_cast<int>(takers.size()));
                for (qsizetype k = 0; k < takers.size() && spare > 0;) {
                    const qsizetype i = takers[k];
                    const int room = shown[i]->maximumSize().width() - widths[i - first];
                    const int given = std::min({share, room, spare});
                    widths[i - first] += given;
                    spare -= given;
                    // A taker that reaches its maximum width leaves the list; k stays put because
                    // removeAt shifts the next taker into slot k.
                    if (given == room) {
                        takers.removeAt(k);
                    } else {
                        ++k;
                    }
                }
            }
            // Once the spare is used up, the GrowFlag pass is skipped.
            if (spare <= 0) break;
        }
        // The first row's final widths are what the last of several rows copies so that its items
        // line up in columns.
        if (first == 0) firstRowWidths = widths;
        int rowHeight = 0;
        QList<int> heights;
        for (qsizetype i = first; i < end; ++i) {
            const int width = widths[i - first];
            // An item with height-for-width gets the height its assigned width needs; any other
            // item gets its hint, capped at its maximum.
            heights.append(
                shown[i]->hasHeightForWidth()
                    ? shown[i]->heightForWidth(width)
                    : std::min(shown[i]->sizeHint().height(), shown[i]->maximumSize().height()));
            rowHeight = std::max(rowHeight, heights.back());
        }
        if (place) {
            int x = area.left();
            for (qsizetype i = first; i < end; ++i) {
                // An item that may grow downwards is as tall as its row.
                int height = heights[i - first];
                const QWidget* widget = shown[i]->widget();
                if (widget != nullptr && !shown[i]->hasHeightForWidth() &&
                    (widget->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag)) {
                    height = std::min(rowHeight, shown[i]->maximumSize().height());
                }
                shown[i]->setGeometry(QRect(x, y, widths[i - first], height));
                x += widths[i - first] + spacing;
            }
        }
        y += rowHeight + spacing;
        first = end;
    }
    // Each row adds its spacing, so the one after the last row is taken back off; no shown items
    // give a height of 0 plus the margins.
    const int height = shown.isEmpty() ? 0 : y - spacing - area.top();
    const QMargins margins = contentsMargins();
    return height + margins.top() + margins.bottom();
}
