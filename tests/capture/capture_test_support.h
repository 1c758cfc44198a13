/*
 * Gives the capture tests one offscreen QApplication, a JPEG probe and readers of ZIP entry names
 * and contents. ProbeJpeg checks the first two bytes and finds the first frame marker with
 * FirstFrameMarker. It then calls DecodeJpeg twice, first for the header alone to learn the size
 * and then again into a QImage of that size. DecodeJpeg turns libjpeg errors into a false return
 * through setjmp and longjmp, and EstimateQuality matches the first quantisation table against
 * scaled copies of kStandardLuminance.
 */
#pragma once
// Helpers shared by the capture tests: a QApplication on the offscreen platform, a JPEG probe
// built on libjpeg, and a reader of ZIP entry names.
#include <jpeglib.h>
#include <zip.h>
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "tests/support/pictures.h"

namespace capture_test {

// Builds the application on the first call and returns the same one afterwards. argc and argv are
// static because QApplication keeps referring to them while it lives. The platform variable is set
// only when the environment leaves it empty, so a value given from outside wins.
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "capture_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it lives until the test program ends.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// ok is true only when both the header read and the full decode succeeded; every failed probe
// comes back default-constructed.
struct JpegProbe {
    bool ok = false;
    int width = 0;
    int height = 0;
    int frameMarker = 0;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...
    int quality = -1;     // the standard quality whose luminance table the file carries
    QImage pixels;        // decoded, Format_RGB888
};

// The luminance table of the JPEG standard (natural order), which encoders scale by quality.
inline const int kStandardLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// Tries qualities 1 to 100 in turn, scaling by 5000 / quality below 50 and by 200 - 2·quality from
// 50 up, as a percentage that is rounded and clamped to 1..255. Returns the lowest quality that
// reproduces all 64 entries, or -1. At quality 90 the scale is 20, so the first entry becomes
// (16·20 + 50) / 100 = 3. Quality 50 gives scale 100, which leaves the table unchanged.
inline int EstimateQuality(const unsigned short* table /* natural order */) {
    for (int quality = 1; quality <= 100; ++quality) {
        const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
        bool same = true;
        for (int i = 0; i < 64 && same; ++i) {
            long value = (kStandardLuminance[i] * long(scale) + 50) / 100;
            value = value < 1 ? 1 : (value > 255 ? 255 : value);
            same = value == table[i];
        }
        if (same) return quality;
    }
    return -1;
}

// Walks the segments from offset 2. Each segment must begin with 0xFF, and its two big-endian
// length bytes count themselves but not the marker, so the next segment starts 2 + length further
// on. For FF E0 00 10 at offset 2, the walk moves to 2 + 2 + 16 = 20. Returns -1 when a byte is
// not 0xFF or the data runs out.
inline int FirstFrameMarker(const QByteArray& data) {
    qsizetype at = 2;  // after SOI
    while (at + 4 <= data.size()) {
        if (quint8(data[at]) != 0xFF) return -1;
        const int marker = quint8(data[at + 1]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            return marker;
        }
        at += 2 + ((quint8(data[at + 2]) << 8) | quint8(data[at + 3]));
    }
    return -1;
}

// pub comes first so that the error-manager pointer libjpeg hands back can be cast to the whole
// struct to reach jump.
struct ProbeErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Reads the header (and, with pixels set, the image as RGB rows of the given stride). Only plain
// data lives in this frame, so the error jump skips no destructor.
inline bool DecodeJpeg(const unsigned char* data, unsigned long size, int* width, int* height,
                       int* quality, unsigned char* pixels, int stride) {
    jpeg_decompress_struct info;
    ProbeErrors errors;
    info.err = jpeg_std_error(&errors.pub);
    // A lambda with no captures converts to the plain function pointer libjpeg takes. It jumps
    // back to the setjmp below, which destroys the decompressor and reports failure.
    errors.pub.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<ProbeErrors*>(common->err)->jump, 1);
    };
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    *width = int(info.image_width);
    *height = int(info.image_height);
    // libjpeg keeps the table in natural order.
    *quality =
        info.quant_tbl_ptrs[0] != nullptr ? EstimateQuality(info.quant_tbl_ptrs[0]->quantval) : -1;
    // With a buffer, the output is forced to RGB and read one row at a time, with row n starting
    // n·stride bytes in. The buffer must hold height rows of that stride.
    if (pixels != nullptr) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels + std::size_t(info.output_scanline) * stride;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return true;
}

inline JpegProbe ProbeJpeg(const QString& path) {
    JpegProbe probe;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return probe;
    const QByteArray data = file.readAll();
    if (data.size() < 4 || quint8(data[0]) != 0xFF || quint8(data[1]) != 0xD8) return probe;
    probe.frameMarker = FirstFrameMarker(data);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    if (!DecodeJpeg(bytes, size, &probe.width, &probe.height, &probe.quality, nullptr, 0)) {
        return JpegProbe{};
    }
    // The second decode writes straight into the image's bits, using its bytesPerLine as the
    // stride. isNull catches a size that QImage could not allocate.
    QImage image(probe.width, probe.height, QImage::Format_RGB888);
    if (image.isNull() || !DecodeJpeg(bytes, size, &probe.width, &probe.height, &probe.quality,
                                      image.bits(), int(image.bytesPerLine()))) {
        return JpegProbe{};
    }
    probe.pixels = image;
    probe.ok = true;
    return probe;
}

using kolv::testing::ColourDistance;

// Returns the names in archive index order, or an empty list when the file does not open as an
// archive. zip_discard closes the archive without writing anything back.
inline QStringList ZipEntryNames(const QString& path) {
    QStringList names;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        names.append(QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0)));
    }
    zip_discard(archive);
    return names;
}

// Reads the entry in 4096-byte chunks until zip_fread returns zero or less, and opens it with the
// password when one is given. An archive or entry that does not open gives an empty array.
inline QByteArray ZipEntryData(const QString& path, const QString& name,
                               const char* password = nullptr) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) return QByteArray();
    QByteArray data;
    zip_file_t* entry = password != nullptr
                            ? zip_fopen_encrypted(archive, name.toUtf8().constData(), 0, password)
                            : zip_fopen(archive, name.toUtf8().constData(), 0);
    if (entry != nullptr) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) data.append(buffer, n);
        zip_fclose(entry);
    }
    zip_discard(archive);
    return data;
}

}  // namespace capture_test
