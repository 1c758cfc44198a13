#pragma once
// Looking at what was drawn: colours of the chart model as Qt colours, how far two colours lie
// apart, and the pages of a PDF file.

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "zipchart/chart_model.h"

namespace kolv::testing {

inline QColor ToColor(Rgb c) { return QColor(c.red, c.green, c.blue); }

// The largest difference of one channel between the two colours.
inline int ColourDistance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// The pages of a PDF file and the size of the first one, in points.
struct PdfPages {
    int count = 0;
    double width = 0;
    double height = 0;
};

inline PdfPages ReadPdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(file.readAll());
    PdfPages pages;
    pages.count = int(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(text);
    if (box.hasMatch()) {
        pages.width = box.captured(1).toDouble();
        pages.height = box.captured(2).toDouble();
    }
    return pages;
}

}  // namespace kolv::testing
