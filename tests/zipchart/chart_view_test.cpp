// The chart view of the "ZIP Chart" page: its size on screen and what it paints where.

#include "zipchart/chart_view.h"

#include "zipchart/chart_paint.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include "tests/zipchart/zip_fixture.h"

namespace {

TEST(ChartViewTest, PaintsTheModelAtFifteenTwipsToThePixel) {
    kolv::testing::ZipFixture f;
    const std::size_t at = f.addSample("Well 7", "28 C", {15, 30});
    f.addTesters("SLYM", {"02", "04"});
    ChartView view;
    EXPECT_EQ(view.objectName(), "Picture2");
    view.setModel(kolv::ZipChartModel(f.document, at));

    const double pixelsPerTwip = view.logicalDpiX() / 1440.0;
    EXPECT_EQ(view.size(), QSize(qRound(7920 * pixelsPerTwip), qRound(6600 * pixelsPerTwip)));
    const QRectF ring = view.elementRect("shRing(100)");
    EXPECT_NEAR(ring.left(), 1200 * pixelsPerTwip, 0.01);
    EXPECT_NEAR(ring.width(), 1455 * pixelsPerTwip, 0.01);
    EXPECT_TRUE(view.elementRect("no such element").isNull());
    EXPECT_EQ(view.elementAt("lbZIPBT(0)")->caption, "SLYM");

    // In the middle of each ring's band right of the vial: ring 1 pale red, ring 2 pale yellow;
    // the place of the hidden ring 3 stays white, as does the empty panel 1.
    const QImage picture = view.grab().toImage();
    const double ratio = picture.devicePixelRatio();
    auto colourAt = [&](const char* name, int twipsFromRight) {
        const QRectF box = view.elementRect(name);
        const QPointF point(box.right() - twipsFromRight * pixelsPerTwip, box.center().y());
        return picture.pixelColor((point * ratio).toPoint());
    };
    EXPECT_EQ(colourAt("shRing(100)", 120), QColor(255, 150, 150));
    EXPECT_EQ(colourAt("shRing(101)", 120), QColor(255, 255, 150));
    EXPECT_EQ(colourAt("shRing(102)", 120), QColor(Qt::white));
    EXPECT_EQ(colourAt("shRing(106)", 120), QColor(Qt::white));
    // The upper body of the vial stands in front of ring 1 where they cross.
    const QPointF crossing(view.elementRect("shUpPost(0)").center().x(), ring.top() + 3);
    EXPECT_EQ(picture.pixelColor((crossing * ratio).toPoint()), QColor(Qt::black));
}

}  // namespace

// A comment longer than its box ends in an ellipsis where it is cut; one that fits is shown whole,
// its own line breaks kept.
TEST(ChartViewTest, ACommentCutByItsBoxEndsInAnEllipsis) {
    QImage device(400, 400, QImage::Format_RGB32);
    const QFont font(QStringLiteral("Sans"), 10);
    const QFontMetricsF metrics(font, &device);
    const QSizeF box(200, metrics.lineSpacing() * 3.5);  // room for three lines

    const QStringList shortLines = FittedTextLines("First line\r\nSecond", font, box, &device);
    EXPECT_EQ(shortLines, (QStringList{"First line", "Second"}));

    QString longText;
    for (int i = 0; i < 60; ++i) longText += QStringLiteral("word%1 ").arg(i);
    const QStringList lines = FittedTextLines(longText, font, box, &device);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
    EXPECT_LE(metrics.horizontalAdvance(lines.back()), box.width());
    EXPECT_FALSE(lines.front().endsWith(QChar(0x2026)));
}
