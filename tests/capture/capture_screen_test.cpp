/*
 * Drives the CaptureScreen control against a real window on screen. It grabs the active window or
 * the whole screen, saves it as bitmap or JPEG, and can pack that file into a zip archive. It
 * returns the last name saved, which stays put when a call saves nothing, and raises CaptureError
 * when a file cannot be written. The control also reads pictures or archives back through
 * LoadPictures. All tests share one control on a 161×121 window of four flat colours. The ready
 * flag seen through CheckState is shared between controls, and CapturedPicture can be read without
 * an instance.
 */
#include "capture/capture_screen.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "capture/zip_archive.h"
#include "tests/capture/capture_test_support.h"
#include "tests/support/test_files.h"

using capture_test::ColourDistance;
using capture_test::ZipEntryData;
using capture_test::ZipEntryNames;
using vistrap::CaptureError;
using vistrap::CaptureScreen;

namespace {

// Format codes for the capture calls. The tests show that other codes (0, 3, -1, 9, 26001) save
// nothing.
constexpr int kBmp = 1;
constexpr int kJpg = 2;

// A window of four flat quadrants; the top-left colour can be changed between captures.
class QuadrantWindow : public QWidget {
  public:
    // Public so a test can change it, then call Repaint before capturing again.
    QColor topLeft = QColor(220, 30, 30);

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // With 161×121 the halves are 80 and 60, and the right and bottom quadrants take the odd
        // pixel. The centres (40,30), (120,30), (40,90) and (120,90) therefore sit well inside
        // each colour.
        const int w = width() / 2, h = height() / 2;
        painter.fillRect(0, 0, w, h, topLeft);
        painter.fillRect(w, 0, width() - w, h, QColor(30, 200, 60));
        painter.fillRect(0, h, w, height() - h, QColor(30, 30, 220));
        painter.fillRect(w, h, width() - w, height() - h, QColor(250, 250, 250));
    }
};

class CaptureScreenTest : public testing::Test {
  protected:
    // Runs once, before any test of the suite.
    static void SetUpTestSuite() { capture_test::App(); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // This size matches the 161×121 that ExpectQuadrants requires of an active-window capture.
        window_.setGeometry(100, 50, 161, 121);
        window_.show();
        window_.activateWindow();
        // Active-window captures read whichever window is active, so the test waits until this one
        // is.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Where the screen itself is read, the new colour has to reach it first.
    void Repaint() {
        // repaint paints at once, and processEvents lets the new colours reach the screen before a
        // capture reads it.
        window_.repaint();
        QCoreApplication::processEvents();
    }

    // The colours at the centres of the four quadrants of a captured picture.
    static void ExpectQuadrants(const QImage& picture, QColor topLeft, int tolerance) {
        // Callers pass tolerance 0 for bitmaps, which are lossless, and 10 for JPEG.
        ASSERT_EQ(picture.size(), QSize(161, 121));
        const struct {
            QPoint at;
            QColor colour;
        } points[] = {{{40, 30}, topLeft},
                      {{120, 30}, QColor(30, 200, 60)},
                      {{40, 90}, QColor(30, 30, 220)},
                      {{120, 90}, QColor(250, 250, 250)}};
        for (const auto& p : points) {
            EXPECT_LE(ColourDistance(picture.pixelColor(p.at), p.colour), tolerance)
                << p.at.x() << "," << p.at.y() << " is "
                << picture.pixelColor(p.at).name().toStdString();
        }
    }

    QTemporaryDir dir_;
    QuadrantWindow window_;
    CaptureScreen control_;
};

}  // namespace

TEST_F(CaptureScreenTest, ActiveWindowAsBitmap) {
    QString name = Path("chart.bmp");
    const QString original = name;
    // `name` is passed by reference. The call returns the saved name and must leave `name`
    // unchanged.
    EXPECT_EQ(control_.CaptureActiveScreen(name, kBmp, false), original);
    EXPECT_EQ(name, original);
    // "BM" is the bitmap file signature.
    EXPECT_TRUE(kolv::testing::ReadBytes(original).startsWith("BM"));
    ExpectQuadrants(QImage(original, "BMP"), window_.topLeft, 0);
    // CapturedPicture still holds the picture after it was saved.
    ExpectQuadrants(CaptureScreen::CapturedPicture(), window_.topLeft, 0);
}

TEST_F(CaptureScreenTest, ActiveWindowAsJpegOfQuality90) {
    QString name = Path("chart.jpg");
    EXPECT_EQ(control_.CaptureActiveScreen(name, kJpg, false), Path("chart.jpg"));
    const capture_test::JpegProbe probe = capture_test::ProbeJpeg(name);
    ASSERT_TRUE(probe.ok);
    // 0xC0 is the baseline start-of-frame marker of the JPEG standard.
    EXPECT_EQ(probe.frameMarker, 0xC0);
    EXPECT_EQ(probe.quality, 90);
    ExpectQuadrants(probe.pixels, window_.topLeft, 10);
}

TEST_F(CaptureScreenTest, CompressionPacksTheFileAloneAndRemovesIt) {
    // The unzip cross-check runs only when that tool is installed.
    const bool haveUnzip = !QStandardPaths::findExecutable("unzip").isEmpty();
    const struct {
        QString file;
        int format;
        QString archive;
        QString entry;
    } cases[] = {
        {"chart", kJpg, "chart.zip", "chart"},
        {"chart.jpg", kJpg, "chart.zip", "chart.jpg"},
        {"v1.2/chart", kBmp, "v1.2/chart.zip", "chart"},
        {"v1.2/chart.bmp", kBmp, "v1.2/chart.zip", "chart.bmp"},
    };
    // The archive name swaps the extension for ".zip", or adds it when there is none. "v1.2"
    // checks that a dot in a folder name is not taken as an extension, and the entry is the bare
    // file name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString name = Path(c.file);
        EXPECT_EQ(control_.CaptureActiveScreen(name, c.format, true), Path(c.archive));
        EXPECT_EQ(name, Path(c.file));
        // Once packed, the loose picture file is removed.
        EXPECT_FALSE(QFile::exists(Path(c.file)));
        ASSERT_EQ(ZipEntryNames(Path(c.archive)), QStringList{c.entry});
        const QImage picture = QImage::fromData(ZipEntryData(Path(c.archive), c.entry));
        ExpectQuadrants(picture, window_.topLeft, c.format == kBmp ? 0 : 10);
        if (haveUnzip) {
            QProcess unzip;
            unzip.start("unzip", {"-l", Path(c.archive)});
            ASSERT_TRUE(unzip.waitForFinished());
            EXPECT_EQ(unzip.exitCode(), 0);
            EXPECT_TRUE(unzip.readAllStandardOutput().contains(c.entry.toUtf8()));
        }
    }
}

TEST_F(CaptureScreenTest, SavingTwiceReplaces) {
    // Done both loose and packed. The second capture, with a new colour under the same name, must
    // replace the first.
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        const QString target = Path(compressed ? "again.zip" : "again.jpg");
        window_.topLeft = QColor(220, 30, 30);
        QString name = Path("again.jpg");
        EXPECT_EQ(control_.CaptureActiveScreen(name, kJpg, compressed), target);

        window_.topLeft = QColor(240, 200, 20);
        Repaint();
        EXPECT_EQ(control_.CaptureActiveScreen(name, kJpg, compressed), target);
        const QImage picture = compressed
                                   ? QImage::fromData(ZipEntryData(target, "again.jpg"), "JPG")
                                   : capture_test::ProbeJpeg(target).pixels;
        ExpectQuadrants(picture, QColor(240, 200, 20), 10);
        if (compressed) {
            // Replacing the archive leaves one entry, not two.
            EXPECT_EQ(ZipEntryNames(target), QStringList{"again.jpg"});
        }
    }
}

TEST_F(CaptureScreenTest, APackingThatFailsKeepsTheOldArchive) {
    // The longest picture name whose file can still be written: its archive name is four
    // characters longer and still fits, but no longer name beside it for writing the new
    // archive does, so the packing fails after the picture was saved.
    const long nameMax = ::pathconf(QFile::encodeName(dir_.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 16);
    // The stem is that limit minus 7, the length of ".XXXXXX". For a limit of 255 the stem has 248
    // characters and its archive name 252.
    const QString stem(int(nameMax) - int(QStringLiteral(".XXXXXX").size()), QLatin1Char('c'));
    const QString archive = Path(stem + ".zip");
    {
        QFile old(archive);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the archive of an earlier capture");
    }

    QString name = Path(stem);
    // Packing failed, so the returned name is the loose picture's.
    EXPECT_EQ(control_.CaptureActiveScreen(name, kJpg, true), Path(stem));
    EXPECT_TRUE(capture_test::ProbeJpeg(Path(stem)).ok);  // the picture is kept unpacked
    EXPECT_EQ(kolv::testing::ReadBytes(archive), "the archive of an earlier capture");
    // No partly written archive is left behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{stem, stem + ".zip"}));
}

TEST_F(CaptureScreenTest, NothingIsSavedWithoutANameOrInAnUnknownFormat) {
    QString first = Path("first.bmp");
    ASSERT_EQ(control_.CaptureActiveScreen(first, kBmp, false), first);

    // Each of these codes saves nothing, even with packing asked for, and the earlier name comes
    // back.
    for (int format : {0, 3, -1, 26001}) {
        SCOPED_TRACE(format);
        QString name = Path("other.jpg");
        EXPECT_EQ(control_.CaptureActiveScreen(name, format, true), first);
        EXPECT_FALSE(QFile::exists(Path("other.jpg")));
        EXPECT_FALSE(QFile::exists(Path("other.zip")));
    }

    // Without a name the picture is still taken.
    window_.topLeft = QColor(10, 10, 10);
    Repaint();
    QString empty;
    // An empty name saves no file and returns the last saved name, yet it still updates
    // CapturedPicture.
    EXPECT_EQ(control_.CaptureActiveScreen(empty, kJpg, true), first);
    ExpectQuadrants(CaptureScreen::CapturedPicture(), QColor(10, 10, 10), 0);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"first.bmp"});
}

TEST_F(CaptureScreenTest, MissingFoldersAreCreated) {
    QString deep = Path("a/b c/d/chart.jpg");
    // Every missing folder on the way is created, including one whose name has a space.
    EXPECT_EQ(control_.CaptureActiveScreen(deep, kJpg, false), deep);
    EXPECT_TRUE(capture_test::ProbeJpeg(deep).ok);

    // A bare file name goes to the current folder and creates none.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("a")));
    QString bare = "bare.bmp";
    // The name comes back as given, not made absolute.
    EXPECT_EQ(control_.CaptureActiveScreen(bare, kBmp, false), "bare.bmp");
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(Path("a/bare.bmp")));
    // Only "b c" exists under "a", so the bare save created no folder.
    EXPECT_EQ(QDir(Path("a")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"b c"});
}

TEST_F(CaptureScreenTest, AJpegThatCannotBeWrittenRaises26001) {
    QString first = Path("first.jpg");
    ASSERT_EQ(control_.CaptureActiveScreen(first, kJpg, false), first);

    // A folder takes the file's name, so both writes below fail.
    QDir().mkpath(Path("taken"));
    for (int format : {kJpg, kBmp}) {
        SCOPED_TRACE(format);
        QString folder = Path("taken");
        try {
            control_.CaptureActiveScreen(folder, format, false);
            ADD_FAILURE() << "no error raised";
        } catch (const CaptureError& error) {
            // JPEG and bitmap failures carry different numbers. Only the JPEG error's source and
            // description are checked.
            EXPECT_EQ(error.Number(), format == kJpg ? 26001 : 75);
            if (format == kJpg) {
                EXPECT_EQ(error.Source(), "capture_screen_test.mIntelJPEGLibrary");
                EXPECT_TRUE(error.Description().startsWith("Failed to save to JPG "));
            }
        }
        // The failed write leaves the folder in place.
        EXPECT_TRUE(QFileInfo(Path("taken")).isDir());
    }
    // The failed saves did not become the last-saved name.
    QString none;
    // An empty name returns the earlier name, so neither failed save replaced it.
    EXPECT_EQ(control_.CaptureActiveScreen(none, kJpg, false), first);
}

TEST_F(CaptureScreenTest, FullScreenHasTheScreenSizeAndShowsTheWindow) {
    QString name = Path("screen.bmp");
    EXPECT_EQ(control_.CaptureFullScreen(name, kBmp, false), name);
    const QImage picture(name, "BMP");
    QScreen* screen = QGuiApplication::primaryScreen();
    // The picture is in device pixels, so its size is the screen geometry times devicePixelRatio.
    EXPECT_EQ(picture.size(), screen->geometry().size() * screen->devicePixelRatio());
    // The window's offset on the screen locates its quadrants in the picture. The checks are exact
    // because the file is a bitmap.
    const QPoint origin = window_.geometry().topLeft() - screen->geometry().topLeft();
    EXPECT_EQ(picture.pixelColor(origin + QPoint(40, 30)), window_.topLeft);
    EXPECT_EQ(picture.pixelColor(origin + QPoint(120, 90)), QColor(250, 250, 250));
}

TEST_F(CaptureScreenTest, LoadPicturesReadsPicturesAndArchivesAndKeepsThem) {
    QString jpeg = Path("chart.jpg");
    control_.CaptureActiveScreen(jpeg, kJpg, false);
    QString packed = Path("packed.bmp");
    const QString archive = control_.CaptureActiveScreen(packed, kBmp, true);
    ASSERT_EQ(archive, Path("packed.zip"));
    {
        QFile text(Path("notes.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }
    QString notes = Path("notes.txt");
    // An unknown format saves nothing, so the packed archive stays the last name.
    ASSERT_EQ(control_.CaptureActiveScreen(notes, 9, false), archive);  // sets nothing
    vistrap::ZipArchive zip;
    zip.SetZipFile(Path("text.zip"));
    zip.AddFileSpec(Path("notes.txt"));
    // This archive holds no picture, so loading it must fail.
    ASSERT_EQ(zip.Zip(), vistrap::ZipArchive::kOk);

    const struct {
        QString file;
        bool picture;
    } cases[] = {
        {Path("chart.jpg"), true}, {Path("packed.zip"), true},   {Path("notes.txt"), false},
        {Path("text.zip"), false}, {Path("missing.bmp"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = kolv::testing::ReadBytes(c.file);
        QString scratch;
        control_.CaptureActiveScreen(scratch, kBmp, false);  // clears the ready flag
        ASSERT_FALSE(control_.CheckState());
        const QImage loaded = control_.LoadPictures(c.file);
        EXPECT_EQ(!loaded.isNull(), c.picture);
        EXPECT_EQ(control_.CheckState(), c.picture);
        if (c.picture) ExpectQuadrants(loaded, window_.topLeft, 10);
        EXPECT_EQ(kolv::testing::ReadBytes(c.file), before);  // the user's file is left as it was
    }
    // Loading the packed archive left no extracted file in the folder.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files),
              (QStringList{"chart.jpg", "notes.txt", "packed.zip", "text.zip"}));
}

TEST_F(CaptureScreenTest, ControlIsReadyWhenShownAndKeepsItsSize) {
    QString none;
    control_.CaptureActiveScreen(none, kBmp, false);
    EXPECT_FALSE(control_.CheckState());

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* hosted = new CaptureScreen;
    layout->addWidget(hosted);
    host.resize(400, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_TRUE(hosted->CheckState());
    EXPECT_TRUE(control_.CheckState());  // the flag is shared

    // 450 units at 1440 per inch, scaled by the logical DPI. At 96 dpi the side is 30 pixels.
    const int side = qRound(450 * hosted->logicalDpiX() / 1440.0);
    EXPECT_EQ(hosted->size(), QSize(side, side));
    hosted->resize(200, 120);
    // A resize has no effect, and the control keeps its computed square.
    EXPECT_EQ(hosted->size(), QSize(side, side));
}

TEST_F(CaptureScreenTest, WithoutAnActiveWindowTheHostWindowIsDrawn) {
    QString first = Path("first.bmp");
    ASSERT_EQ(control_.CaptureActiveScreen(first, kBmp, false), first);

    QuadrantWindow host;  // never shown
    host.resize(161, 121);
    host.topLeft = QColor(240, 200, 20);
    // Parented to the host window but kept hidden, like the host itself.
    auto* hosted = new CaptureScreen(&host);
    hosted->hide();
    window_.hide();
    QCoreApplication::processEvents();
    // With both windows hidden, no window is active, so the fallback path is the one under test.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    // A control without a host window still has nothing to save.
    QString none = Path("none.jpg");
    // control_ has no parent window, so there is nothing to grab. The earlier name comes back and
    // no file appears.
    EXPECT_EQ(control_.CaptureActiveScreen(none, kJpg, false), first);
    EXPECT_FALSE(QFile::exists(none));

    QString name = Path("host.jpg");
    // The hosted control falls back to drawing its unshown host window and saves it as a JPEG of
    // quality 90.
    EXPECT_EQ(hosted->CaptureActiveScreen(name, kJpg, false), name);
    const capture_test::JpegProbe probe = capture_test::ProbeJpeg(name);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.quality, 90);
    ExpectQuadrants(probe.pixels, host.topLeft, 10);
}
