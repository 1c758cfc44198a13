/*
 * Checks SaveDibToJpeg against a picture with flat quadrants and a ramp. The tests cover a
 * baseline frame at the requested quality with colours close to the source, and overwriting that
 * keeps permission bits and leaves no other file. They also check the CaptureError number, source
 * and description when a save fails. Each written file is read back through
 * capture_test::ProbeJpeg.
 */
#include "capture/jpeg_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/capture/capture_test_support.h"

using vistrap::CaptureError;
using vistrap::DibSection;
using vistrap::SaveDibToJpeg;

namespace {

// Four flat quadrants and a grey ramp along the bottom; the odd width gives padded rows.
QImage TestPicture() {
    // 101 pixels of three bytes make 303, so each buffer row carries one padding byte. The ramp in
    // rows 56..60 runs grey from 0 to 200 in steps of 2.
    QImage picture(101, 61, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            QRgb colour = x < 50 ? (y < 30 ? qRgb(220, 30, 30) : qRgb(30, 30, 220))
                                 : (y < 30 ? qRgb(30, 200, 60) : qRgb(250, 250, 250));
            if (y >= 56) colour = qRgb(x * 2, x * 2, x * 2);
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}

DibSection TestDib() {
    DibSection dib;
    dib.CreateFromPicture(TestPicture());
    return dib;
}

}  // namespace

TEST(JpegWriterTest, WritesABaselineJpegOfTheQuality) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.jpg");
    ASSERT_TRUE(SaveDibToJpeg(TestDib(), path, 90));

    const capture_test::JpegProbe probe = capture_test::ProbeJpeg(path);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.width, 101);
    EXPECT_EQ(probe.height, 61);
    EXPECT_EQ(probe.frameMarker, 0xC0) << "not a baseline frame";
    EXPECT_EQ(probe.quality, 90);

    // Colours survive with a small error away from the edges between the quadrants.
    const QImage original = TestPicture();
    // Every point is at least 10 pixels from a quadrant edge and from the ramp, which keeps edge
    // blurring out of the per-point limit of 8.
    const QPoint points[] = {{10, 10}, {80, 10}, {10, 45}, {80, 45}, {25, 20}, {90, 40}};
    for (const QPoint& point : points) {
        SCOPED_TRACE(testing::Message() << point.x() << "," << point.y());
        EXPECT_LE(capture_test::ColourDistance(probe.pixels.pixelColor(point),
                                               original.pixelColor(point)),
                  8);
    }
    // The mean error over the whole picture stays small (rows and padding line up).
    long total = 0;
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 101; ++x) {
            total += capture_test::ColourDistance(probe.pixels.pixelColor(x, y),
                                                  original.pixelColor(x, y));
        }
    }
    // The mean over all 6161 pixels includes the edges. A misplaced row or padding byte would
    // shift whole rows and push it far past 6.
    EXPECT_LT(double(total) / (101 * 61), 6.0);
}

TEST(JpegWriterTest, QualityIsPassedOn) {
    QTemporaryDir dir;
    for (int quality : {25, 75, 100}) {
        SCOPED_TRACE(quality);
        const QString path = dir.filePath(QString("q%1.jpg").arg(quality));
        ASSERT_TRUE(SaveDibToJpeg(TestDib(), path, quality));
        // The probe reports the lowest standard quality whose scaled luminance table matches the
        // file's table.
        EXPECT_EQ(capture_test::ProbeJpeg(path).quality, quality);
    }
}

TEST(JpegWriterTest, OverwritingReplacesContentAndKeepsPermissionBits) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.jpg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file, not a picture");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    ASSERT_TRUE(SaveDibToJpeg(TestDib(), path, 90));
    // The old content is not a JPEG, so a successful probe shows the file was replaced.
    EXPECT_TRUE(capture_test::ProbeJpeg(path).ok);
    {
        // 96 dots per inch in the JFIF header unless the caller says otherwise.
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray head = written.read(18);
        // In the JFIF header, bytes 6..10 hold the identifier, byte 13 the density unit and bytes
        // 14..17 the two big-endian densities.
        EXPECT_EQ(head.mid(6, 5), QByteArray("JFIF\0", 5));
        EXPECT_EQ(head[13], 1);
        EXPECT_EQ(head.mid(14, 4), QByteArray("\0\x60\0\x60", 4));
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the permission bits are compared; the file-type bits are masked off.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left behind beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.jpg"});
}

TEST(JpegWriterTest, FailuresCarryNumberSourceAndDescription) {
    QTemporaryDir dir;
    // A plain file with this name makes any path through it impossible to create.
    QFile blocker(dir.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const struct {
        const char* what;
        DibSection dib;
        QString path;
        QString description;
    } cases[] = {
        {"empty buffer", DibSection(), dir.filePath("empty.jpg"), "Failed to save to JPG -1"},
        {"folder missing", TestDib(), dir.filePath("not-a-folder/chart.jpg"),
         "Failed to save to JPG -2"},
        {"path is a folder", TestDib(), dir.path(), "Failed to save to JPG -2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SaveDibToJpeg(c.dib, c.path, 90);
            ADD_FAILURE() << "no error raised";
        } catch (const CaptureError& error) {
            // All three failures share the number and the source. The trailing -1 or -2 in the
            // description tells an empty buffer from a path that cannot be written.
            EXPECT_EQ(error.Number(), 26001);
            EXPECT_EQ(error.Source(), "jpeg_writer_test.mIntelJPEGLibrary");
            EXPECT_EQ(error.Description(), c.description);
        }
    }
    // The failed saves leave no empty file behind and do not replace the folder that was passed as
    // a path.
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.jpg")));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}
