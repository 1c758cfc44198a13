#include "capture/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "capture/replace_file.h"

namespace vistrap {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ExitOnError(j_common_ptr info) {
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void Silence(j_common_ptr) {}

enum class Stage { Init, Encode };

struct EncodeResult {
    Stage failedAt = Stage::Init;
    int code = 0;  // 0 on success
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Everything between setjmp and longjmp lives in this function and holds only plain data, so
// the jump skips no destructor.
void Encode(const std::uint8_t* bits, int width, int height, int stride, int quality,
            int dotsPerInch, EncodeResult& result) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ExitOnError;
    errors.pub.output_message = Silence;
    volatile Stage stage = Stage::Init;
    if (setjmp(errors.jump) != 0) {
        result.failedAt = stage;
        result.code = errors.pub.msg_code != 0 ? errors.pub.msg_code : 1;
        if (stage == Stage::Encode) jpeg_destroy_compress(&info);
        std::free(result.data);
        result.data = nullptr;
        result.size = 0;
        return;
    }
    jpeg_create_compress(&info);
    stage = Stage::Encode;
    jpeg_mem_dest(&info, &result.data, &result.size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The resolution goes into the JFIF header, so a viewer or a word processor shows the page
    // at its real size.
    info.density_unit = 1;  // dots per inch
    info.X_density = static_cast<UINT16>(dotsPerInch);
    info.Y_density = static_cast<UINT16>(dotsPerInch);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows go in top-down; the padding at the end of each row is skipped by the stride.
        JSAMPROW row = const_cast<JSAMPROW>(bits + std::size_t(info.next_scanline) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    result.code = 0;
}

[[noreturn]] void Fail(const QString& prefix, int code) {
    throw CaptureError(kJpegErrorNumber, JpegErrorSource(), prefix + QString::number(code));
}

}  // namespace

QString JpegErrorSource() { return HostExecutableName() + QStringLiteral(".mIntelJPEGLibrary"); }

bool SaveDibToJpeg(const DibSection& dib, const QString& path, int quality, int dotsPerInch) {
    if (dib.DIBSectionBitsPtr() == nullptr) Fail(kJpegSaveFailed, kJpegNoPicture);

    EncodeResult encoded;
    Encode(dib.DIBSectionBitsPtr(), dib.Width(), dib.Height(), dib.BytesPerScanLine(),
           std::clamp(quality, 1, 100), std::clamp(dotsPerInch, 1, 65535), encoded);
    if (encoded.code != 0) {
        Fail(encoded.failedAt == Stage::Init ? kJpegInitFailed : kJpegSaveFailed, encoded.code);
    }
    const QByteArray bytes = QByteArray(reinterpret_cast<const char*>(encoded.data),
                                        static_cast<qsizetype>(encoded.size));
    std::free(encoded.data);

    // The old file stays in place until the new one is complete.
    switch (WriteReplacing(path, bytes)) {
        case ReplaceResult::Written:
            break;
        case ReplaceResult::CannotWrite:
            Fail(kJpegSaveFailed, kJpegCannotWrite);
    }
    return true;
}

}  // namespace vistrap
