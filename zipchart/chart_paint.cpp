/*
 * Paints a chart model laid out in twips onto any paint target. Scale picks one uniform factor
 * that fits the model's extent into the target, and Origin centres the scaled extent. MapTwips
 * applies both to an element's box, and PaintChart uses the same factor for outline widths and
 * font sizes. FittedTextLines wraps a text box caption into the lines that fit its box. PaintChart
 * saves and restores the painter around all its drawing, so the caller's painter settings come
 * back unchanged.
 */
#include "zipchart/chart_paint.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "app/qt_text.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
// Outlines are scaled with the chart, so they come out at one pixel only when the scale is
// 96/1440, which is the screen size at 96 dpi.
constexpr int kOutlineTwips = 15;  // one pixel at 96 dpi
constexpr double kPointsPerInch = 72.0;

QColor ToColor(kolv::Rgb c) { return QColor(c.red, c.green, c.blue); }

// Uses the smaller ratio so the whole model fits. For example, a 14400 by 7200 model in a 960 by
// 960 target gives min(0.0667, 0.1333) = 0.0667. A model with no extent gives 0.
double Scale(const kolv::ChartModel& model, const QRectF& target) {
    if (model.width <= 0 || model.height <= 0) return 0.0;
    return std::min(target.width() / model.width, target.height() / model.height);
}

// Continuing that example, the scaled model is 960 by 480, so the origin is the centre (480, 480)
// minus (480, 240), which is (0, 240).
QPointF Origin(const kolv::ChartModel& model, const QRectF& target, double scale) {
    return target.center() - QPointF(model.width * scale / 2.0, model.height * scale / 2.0);
}

// Left, and any value the switch does not list, falls through to AlignLeft.
Qt::Alignment AlignmentOf(kolv::TextAlign align) {
    switch (align) {
        case kolv::TextAlign::Center:
            return Qt::AlignHCenter;
        case kolv::TextAlign::Right:
            return Qt::AlignRight;
        case kolv::TextAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

// For example, 1440 twips at 96 dpi is 96 pixels, and 15 twips is 1 pixel.
double TwipsToPixels(int twips, double dotsPerInch) { return twips * dotsPerInch / kTwipsPerInch; }

// Recomputes the scale and origin on every call; with a zero scale the result is an empty
// rectangle at the target's centre.
QRectF MapTwips(const kolv::ChartModel& model, const kolv::TwipRect& box, const QRectF& target) {
    const double scale = Scale(model, target);
    const QPointF origin = Origin(model, target, scale);
    return QRectF(origin.x() + box.left * scale, origin.y() + box.top * scale, box.width * scale,
                  box.height * scale);
}

void PaintChart(QPainter& painter, const kolv::ChartModel& model, const QRectF& target,
                bool blackAndWhite) {
    const double scale = Scale(model, target);
    // A model with no extent paints nothing at all, not even the background.
    if (scale <= 0.0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fills the whole target, including the margins left outside the centred model.
    painter.fillRect(target, ToColor(model.background));

    const double outline = kOutlineTwips * scale;
    // The device's vertical dpi turns text sizes in device pixels into points; without a device,
    // 96 is assumed.
    const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 96.0;
    QPen pen(Qt::black, outline);
    // Miter joins keep rectangle corners square instead of rounded.
    pen.setJoinStyle(Qt::MiterJoin);
    const QFont baseFont = QGuiApplication::font();

    // Elements are drawn in list order, so later elements cover earlier ones.
    for (const kolv::ChartElement& e : model.elements) {
        if (!e.visible) continue;
        const QRectF box = MapTwips(model, e.rect, target);
        // Outlines stay inside the shape's box, as the box says how big the shape is.
        const QRectF inside = box.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
        // Only fills change to grey shades; lines and text are always black.
        const kolv::Rgb fill = blackAndWhite ? kolv::GreyShade(e.fill) : e.fill;
        switch (e.kind) {
            case kolv::ChartElementKind::Oval:
                painter.setPen(pen);
                painter.setBrush(ToColor(fill));
                painter.drawEllipse(inside);
                break;
            case kolv::ChartElementKind::Rectangle:
                painter.setPen(pen);
                painter.setBrush(ToColor(fill));
                painter.drawRect(inside);
                break;
            case kolv::ChartElementKind::Line:
                painter.setPen(pen);
                // A line runs diagonally from its box's top-left corner to its bottom-right
                // corner, so a horizontal line has a box of zero height.
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case kolv::ChartElementKind::Label:
            case kolv::ChartElementKind::TextBox: {
                QFont font = baseFont;
                // Twips times the scale gives device pixels, and times 72/dpi gives points. For
                // example, 240 twips at a scale of 96/1440 is 16 pixels, which is 12 points at 96
                // dpi. The minimum of 1 point keeps the font valid at tiny scales.
                font.setPointSizeF(std::max(1.0, e.textTwips * scale * kPointsPerInch / dpi));
                font.setBold(e.bold);
                painter.setFont(font);
                QRectF textBox = box;
                if (e.kind == kolv::ChartElementKind::TextBox) {
                    painter.setPen(pen);
                    painter.setBrush(Qt::white);
                    painter.drawRect(inside);
                    // Text inside a text box stays four outline widths away from its frame.
                    const double margin = 4 * outline;
                    textBox = box.adjusted(margin, margin, -margin, -margin);
                }
                painter.setPen(Qt::black);
                const QString caption = toQt(e.caption);
                painter.save();
                // The clip uses the element's whole box; the nested save and restore removes the
                // clip again before the next element.
                painter.setClipRect(box, Qt::IntersectClip);
                if (e.kind == kolv::ChartElementKind::TextBox) {
                    const QFontMetricsF metrics(font, painter.device());
                    const QStringList lines =
                        FittedTextLines(caption, font, textBox.size(), painter.device());
                    // The baseline of line i is the top plus i line spacings plus the ascent.
                    for (int i = 0; i < lines.size(); ++i) {
                        painter.drawText(
                            QPointF(textBox.left(),
                                    textBox.top() + i * metrics.lineSpacing() + metrics.ascent()),
                            lines[i]);
                    }
                } else {
                    // A label shows one line; what does not fit ends in an ellipsis.
                    const QString shown = QFontMetricsF(font, painter.device())
                                              .elidedText(caption, Qt::ElideRight, box.width());
                    painter.drawText(box, AlignmentOf(e.align) | Qt::AlignTop | Qt::TextSingleLine,
                                     shown);
                }
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

// Returns the lines as strings; the caller draws each one at its own baseline.
QStringList FittedTextLines(const QString& text, const QFont& font, const QSizeF& box,
                            QPaintDevice* device) {
    QString laid = text;
    // CRLF is replaced first so it becomes one break, not two. Every break then becomes the
    // Unicode line separator, which QTextLayout treats as a forced break within one paragraph.
    laid.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    laid.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetricsF metrics(font, device);
    // The number of whole lines that fit in the height, never less than one.
    const int room = std::max(1, static_cast<int>(box.height() / metrics.lineSpacing()));

    QTextLayout layout(laid, font, device);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    // Words longer than the box width are broken anywhere instead of overflowing.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int lastStart = 0;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // A line created after the box is already full means the text overflows, so layout stops
        // there.
        if (lines.size() == room) {
            cut = true;
            break;
        }
        // Records where the last kept line starts, so the overflow can restart from it.
        lastStart = line.textStart();
        lines << laid.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (cut) {
        // The rest of the text from the last line that fits, on that line, cut where the box ends.
        const QString rest = laid.mid(lastStart).simplified();
        QString last =
            metrics.elidedText(rest + QStringLiteral(" \u2026"), Qt::ElideRight, box.width());
        // Makes sure the last line ends in an ellipsis whatever elidedText returned.
        if (!last.endsWith(QChar(0x2026))) last.append(QChar(0x2026));
        lines.back() = last;
    }
    for (QString& line : lines) {
        while (line.endsWith(QChar::LineSeparator)) line.chop(1);
    }
    return lines;
}
