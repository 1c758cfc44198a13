#pragma once
// Painting the ZIP chart with QPainter: the one drawing that the chart page, the output page,
// printing, the images and the command line all share. It needs Qt GUI only, no widgets, so
// the command line draws without them.

#include <QFont>
#include <QRectF>
#include <QStringList>

#include "zipchart/chart_model.h"

class QPainter;

// Paints `model` into `target` (in the painter's coordinates): the model's extent is scaled
// uniformly to fit and centred, the target filled with the model's background, and every visible
// element drawn back to front with antialiasing, outlines one pixel wide at 96 dpi. Text is
// sized in points for the painter's device, so it keeps its size in twips on any device. With
// `blackAndWhite` the rings are painted in their grey shades, as a black-and-white printer
// shows them (a model that already holds the shades paints the same either way).
void PaintChart(QPainter& painter, const kolv::ChartModel& model, const QRectF& target,
                bool blackAndWhite);

// Where a box of the model lies when the model is painted into `target`.
// The lines of `text` as a text box of `box` shows them: wrapped at word boundaries, line breaks
// kept; where the text needs more lines than the box holds, the last line that fits ends in "…".
QStringList FittedTextLines(const QString& text, const QFont& font, const QSizeF& box,
                            QPaintDevice* device);

QRectF MapTwips(const kolv::ChartModel& model, const kolv::TwipRect& box, const QRectF& target);

// The size of `twips` in pixels at `dotsPerInch` (1440 twips to the inch).
double TwipsToPixels(int twips, double dotsPerInch);
