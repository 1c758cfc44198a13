/*
 * Puts the chart page on images, paper and PDF without a window. Each path turns the page's twip
 * size into device pixels at a given resolution and leaves the drawing to PaintChart.
 * PaintPageOnPaper centres the page and shrinks it only when the area is smaller. WritePagePdf
 * builds the whole PDF in memory and hands the bytes to WriteFileSafely. After a failed write,
 * FileWriteProblem is asked for a readable reason.
 */
#include "zipchart/page_paint.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "store/file_write.h"
#include "zipchart/chart_paint.h"

namespace {

// The resolution of a PDF page, as a high-resolution PDF printer has it.
constexpr int kPdfDotsPerInch = 1200;

}  // namespace

QImage RenderPage(const kolv::ChartModel& page, double dotsPerInch) {
    const QSize size(qRound(TwipsToPixels(page.width, dotsPerInch)),
                     qRound(TwipsToPixels(page.height, dotsPerInch)));
    QImage image(size, QImage::Format_RGB32);
    // At 96 dots per inch this is 96 / 0.0254 = 3779.5, rounded to 3780, so the image carries its
    // resolution.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined pixels, so the page background is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintChart(painter, page, QRectF(QPointF(0, 0), QSizeF(size)), false);
    painter.end();
    return image;
}

void PaintPageOnPaper(QPainter& painter, const kolv::ChartModel& page, const QRectF& area,
                      double dotsPerInch) {
    QSizeF size(TwipsToPixels(page.width, dotsPerInch), TwipsToPixels(page.height, dotsPerInch));
    // The page is only ever shrunk, never enlarged. At 96 dpi, 713 x 497 in a 600 x 600 area
    // becomes 600 x 418, keeping the aspect ratio.
    if (size.width() > area.width() || size.height() > area.height()) {
        size.scale(area.size(), Qt::KeepAspectRatio);
    }
    const QRectF target(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    PaintChart(painter, page, target, false);
}

bool WritePagePdf(const QString& path, const kolv::ChartModel& page, QString* reason) {
    auto fail = [&](const QString& why) {
        if (reason != nullptr) *reason = why;
        return false;
    };
    // The page is drawn into memory and then written like every other file: checked to the disk,
    // so a full disk never leaves a cut or empty PDF in the place of an older one.
    QByteArray bytes;
    {
        // The block ends the painter and destroys the writer and buffer before the bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPdfDotsPerInch);
        pdf.setTitle(QStringLiteral("ZIP Chart"));
        pdf.setCreator(QString());
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      pdf.pageLayout().margins(), pdf.pageLayout().units()));
        QPainter painter;
        if (!painter.begin(&pdf)) return fail(QObject::tr("The document could not be started."));
        // The painter's origin is the top-left of the printable area, so the area starts at 0, 0.
        const QRectF area(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
        PaintPageOnPaper(painter, page, area, pdf.resolution());
        if (!painter.end()) return fail(QObject::tr("The document could not be finished."));
    }
    if (const std::optional<std::string> failure = kolv::WriteFileSafely(
            QFile::encodeName(path).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        const QString problem = FileWriteProblem(path);
        // A specific reason found by probing the path is preferred to the writer's general
        // message.
        return fail(problem.isEmpty() ? QString::fromStdString(*failure) : problem);
    }
    return true;
}

QString FileWriteProblem(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return QObject::tr("It is a folder, not a file.");
    if (!info.absoluteDir().exists()) {
        return QObject::tr("The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    }
    const bool existed = info.exists();
    QFile file(path);
    // Opening for append leaves an existing file's contents intact. A file that the probe itself
    // created is removed again.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return file.errorString();
    file.close();
    if (!existed) QFile::remove(path);
    return QString();
}
