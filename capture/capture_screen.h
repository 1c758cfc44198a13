#pragma once
// Window and screen capture to BMP or JPEG files, optionally packed into a ZIP archive.
//
// CaptureScreen is a small invisible control that a window hosts: it grabs the whole screen or
// the active window and writes the picture to a file. The last-saved file name, the ready flag
// and the captured picture are shared by all instances for the life of the library.
#include <QImage>
#include <QString>
#include <QWidget>

#include "capture/capture_error.h"

namespace vistrap {

// What to grab. Only FullScreen and ActiveWindow are acted on.
enum YWhatScreen { FullScreen = 1, ActiveWindow = 2, FromWindowHwnd = 3 };
// The file format a capture is saved in. Other values save nothing.
enum SaveInFormat { BMP = 1, JPG = 2 };
// Kinds of files LoadPictures reads.
enum OpenInFormat { BMPformat = 1, JPGformat = 2, ZIPformat = 3 };

// JPEG quality of every capture.
inline constexpr int kCaptureJpegQuality = 90;
// The control keeps this size (in twips, 1/1440 inch) whatever its container asks for.
inline constexpr int kControlSizeTwips = 450;

class CaptureScreen : public QWidget {
    Q_OBJECT

  public:
    explicit CaptureScreen(QWidget* parent = nullptr);

    // Grabs the whole screen (mode 1) or the active window (mode 2) and, if fileName is not
    // empty, saves it in whichFormat (1 BMP, 2 JPEG of quality 90); with useZipCompression the
    // file is packed alone into "<name>.zip" beside it and removed. Missing folders of an
    // absolute path are created. Returns the last-saved file name: the file or archive written
    // now, or the previous one when nothing was saved. fileName is not changed. When no active
    // window can be grabbed, CaptureActiveScreen draws the window that hosts the control.
    // Throws CaptureError (26001) when the JPEG cannot be written; a BMP that cannot be written
    // throws CaptureError number 75.
    QString CaptureFullScreen(QString& fileName, int whichFormat, bool useZipCompression);
    QString CaptureActiveScreen(QString& fileName, int whichFormat, bool useZipCompression);
    // Loads a picture file, or the first picture in a ZIP archive; sets the ready flag on
    // success. A null image when there is no picture. The archive itself is left untouched.
    QImage LoadPictures(const QString& fileName);
    // True after the control was shown and after a successful load; false from the start of
    // each capture on.
    bool CheckState() const;

    // The picture of the last capture (null before the first).
    static QImage CapturedPicture();
    // The archive name a compressed capture of path goes to: the file name's extension
    // replaced by "zip", or ".zip" appended to a name without one.
    static QString ArchiveNameFor(const QString& path);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString CaptureAndSave(int mode, const QString& fileName, int whichFormat,
                           bool useZipCompression);
    int ControlSizePixels() const;
};

}  // namespace vistrap
