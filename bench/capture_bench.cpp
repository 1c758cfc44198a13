// Writing a full-HD capture as JPEG, beside ImageMagick's convert of the same bitmap at
// quality 90. All times are wall-clock, so the convert process is measured whole.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

#include "capture/dib_section.h"
#include "capture/jpeg_writer.h"

namespace {

// A picture that looks like a window: flat panels, a gradient, rings and grid lines.
QImage ScreenLikePicture() {
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor(235, 240, 250));
    gradient.setColorAt(1, QColor(180, 190, 210));
    painter.fillRect(picture.rect(), gradient);
    painter.fillRect(0, 0, 1920, 32, QColor(40, 60, 120));
    painter.fillRect(0, 32, 300, 1048, QColor(245, 245, 245));
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor rings[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};
    for (int i = 5; i >= 0; --i) {
        painter.setBrush(rings[i]);
        painter.drawEllipse(QPoint(1100, 560), 80 + i * 70, 80 + i * 70);
    }
    painter.setPen(QColor(120, 120, 120));
    for (int y = 40; y < 1080; y += 24) painter.drawLine(10, y, 290, y);
    painter.end();
    return picture;
}

struct Files {
    QTemporaryDir dir;
    QString bmp;
    QString jpeg;
    Files() : bmp(dir.filePath("capture.bmp")), jpeg(dir.filePath("capture.jpg")) {
        ScreenLikePicture().save(bmp, "BMP");
    }
};

Files& TestFiles() {
    static Files files;
    return files;
}

// The JPEG writer alone, from the 24-bit buffer of the capture.
void BM_JpegWriter(benchmark::State& state) {
    vistrap::DibSection dib;
    dib.CreateFromPicture(ScreenLikePicture());
    for (auto _ : state) vistrap::SaveDibToJpeg(dib, TestFiles().jpeg, 90);
}
BENCHMARK(BM_JpegWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

// A captured picture saved as JPEG: copied into the 24-bit buffer, then written.
void BM_CaptureToJpeg(benchmark::State& state) {
    const QImage picture = ScreenLikePicture();
    for (auto _ : state) {
        vistrap::DibSection dib;
        dib.CreateFromPicture(picture);
        vistrap::SaveDibToJpeg(dib, TestFiles().jpeg, 90);
    }
}
BENCHMARK(BM_CaptureToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copying the picture into the buffer alone.
void BM_CreateFromPicture(benchmark::State& state) {
    const QImage picture = ScreenLikePicture();
    for (auto _ : state) {
        vistrap::DibSection dib;
        benchmark::DoNotOptimize(dib.CreateFromPicture(picture));
    }
}
BENCHMARK(BM_CreateFromPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the bitmap file alone.
void BM_ReadBitmapFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(QImage(TestFiles().bmp, "BMP"));
}
BENCHMARK(BM_ReadBitmapFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bitmap file as convert gets: read, turned into the buffer, written as JPEG.
void BM_BitmapFileToJpeg(benchmark::State& state) {
    for (auto _ : state) {
        vistrap::DibSection dib;
        dib.CreateFromPicture(QImage(TestFiles().bmp, "BMP"));
        vistrap::SaveDibToJpeg(dib, TestFiles().jpeg, 90);
    }
}
BENCHMARK(BM_BitmapFileToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickConvert(benchmark::State& state) {
    QString convert = QStandardPaths::findExecutable("convert", {"/usr/bin"});
    if (convert.isEmpty()) convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        state.SkipWithError("convert is not installed");
        return;
    }
    const QByteArray command = QStringLiteral("'%1' '%2' -quality 90 '%3'")
                                   .arg(convert, TestFiles().bmp, TestFiles().jpeg)
                                   .toLocal8Bit();
    for (auto _ : state) {
        if (std::system(command.constData()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    }
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
