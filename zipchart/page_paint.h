#pragma once
// The output page of the ZIP chart (PageModel) put on paper and into files without a window: as
// a picture at any resolution, and on one landscape page of a PDF. Printing on a printer and the
// print preview (zipchart/output_page) place the page on paper the same way. Qt GUI only, no
// widgets, so the command line writes the same files.

#include <QImage>
#include <QRectF>
#include <QString>

#include "zipchart/chart_model.h"

class QPainter;

// The page as a picture at `dotsPerInch` (713 x 497 pixels at 96), the same drawing as printing.
QImage RenderPage(const kolv::ChartModel& page, double dotsPerInch);

// Paints the page on a sheet whose printable area `area` is given in the device pixels of a
// device of `dotsPerInch`: at its real size (7.43 x 5.18 inches) in the middle of the area,
// shrunk to fit a smaller one.
void PaintPageOnPaper(QPainter& painter, const kolv::ChartModel& page, const QRectF& area,
                      double dotsPerInch);

// Writes the page as a PDF of one landscape A4 page at `path`, vector graphics, titled
// "ZIP Chart", as a PDF printer prints it. False when the file cannot be written, with the reason.
bool WritePagePdf(const QString& path, const kolv::ChartModel& page, QString* reason = nullptr);

// What keeps a file from being written at `path`, for a message; empty when nothing is found.
QString FileWriteProblem(const QString& path);
