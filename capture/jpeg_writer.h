#pragma once
// Writes a pixel buffer as a baseline JPEG file.
#include <QString>

#include "capture/capture_error.h"
#include "capture/dib_section.h"

namespace vistrap {

// Codes of the failures that do not come from the encoder (the encoder's own are positive).
enum JpegWriterCode {
    kJpegNoPicture = -1,    // the buffer is empty
    kJpegCannotWrite = -2,  // the file cannot be created or written
};

// The texts a failure carries: the source is the host executable's name followed by
// ".mIntelJPEGLibrary"; the description starts with one of the two prefixes and ends with the
// numeric code.
QString JpegErrorSource();
inline const QString kJpegInitFailed = QStringLiteral("Failed to initialise the IJL library: ");
inline const QString kJpegSaveFailed = QStringLiteral("Failed to save to JPG ");

// Writes the buffer to path as a baseline JPEG of the quality (1..100; the capture uses 90),
// 4:2:0 chroma. A file already at path is replaced only once the new one is complete, and keeps
// its permission bits. The JFIF header carries the resolution in dots per inch (96, the screen's,
// unless the caller draws at another). Returns true; every failure throws CaptureError number
// 26001.
bool SaveDibToJpeg(const DibSection& dib, const QString& path, int quality, int dotsPerInch = 96);

}  // namespace vistrap
