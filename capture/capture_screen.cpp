#include "capture/capture_screen.h"

#include <zip.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#ifdef VISTRAP_WITH_XCB
#include <xcb/xcb.h>
#endif

#include "capture/dib_section.h"
#include "capture/jpeg_writer.h"
#include "capture/replace_file.h"
#include "capture/zip_archive.h"

namespace vistrap {
namespace {

struct SharedState {
    QImage picture;     // the picture of the last capture
    QString lastSaved;  // the file (or archive) the last capture wrote
    bool ready = false;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

// Pictures in an archive larger than this are not unpacked.
constexpr zip_uint64_t kMaxUnpackedBytes = 512ull * 1024 * 1024;

QImage Opaque(const QImage& image) {
    if (image.isNull()) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

bool ScreenCanBeRead() {
    // These platforms give no access to the pixels of the screen.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") &&
           !platform.startsWith(QLatin1String("wayland"));
}

QImage GrabScreenRect(QScreen* screen, const QRect& globalRect) {
    if (screen == nullptr || !ScreenCanBeRead() || globalRect.isEmpty()) return QImage();
    const QPoint origin = globalRect.topLeft() - screen->geometry().topLeft();
    const QImage image =
        screen->grabWindow(0, origin.x(), origin.y(), globalRect.width(), globalRect.height())
            .toImage();
    const QSize expected = globalRect.size() * screen->devicePixelRatio();
    return image.size() == expected ? Opaque(image) : QImage();
}

QImage GrabFullScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QImage();
    QImage image = GrabScreenRect(screen, screen->geometry());
    if (!image.isNull()) return image;

    // Without access to the screen, the program's own visible windows are drawn on a black
    // desktop of the screen's size, the active one last.
    const qreal ratio = screen->devicePixelRatio();
    image = QImage(screen->geometry().size() * ratio, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    QWidget* active = QApplication::activeWindow();
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->isMinimized() && widget->screen() == screen &&
            widget != active) {
            windows.append(widget);
        }
    }
    if (active != nullptr && active->isVisible() && active->screen() == screen) {
        windows.append(active);
    }
    for (QWidget* widget : windows) {
        painter.drawPixmap(widget->geometry().topLeft() - screen->geometry().topLeft(),
                           widget->grab());
    }
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
}

#ifdef VISTRAP_WITH_XCB
// The X11 window that holds `window` on the screen: the frame the window manager put around it,
// or the window itself without one. Zero when it cannot be told.
WId OutermostX11Window(QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return 0;
    xcb_connection_t* connection = x11->connection();
    xcb_window_t current = static_cast<xcb_window_t>(window.winId());
    // A window manager nests a window a few levels deep at most.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr);
        if (tree == nullptr) return 0;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return current;
        current = parent;
    }
    return 0;
}
#endif

// The window with its frame, pixel for pixel as the screen shows it, or a null image where the
// screen cannot be read. The window system's own windows are grabbed where it offers them: a
// geometry in device-independent pixels is rounded at a scale factor other than 1, and would
// take in a strip of whatever lies beside the window.
QImage GrabWindowWithFrame(QWindow& window, const QRect& frameGeometry) {
    if (!ScreenCanBeRead()) return QImage();
#ifdef VISTRAP_WITH_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && window.screen() != nullptr) {
        if (const WId outermost = OutermostX11Window(window)) {
            const QImage image = window.screen()->grabWindow(outermost).toImage();
            if (!image.isNull()) return Opaque(image);
        }
    }
#endif
    return GrabScreenRect(window.screen(), frameGeometry);
}

QImage GrabActiveWindow() {
    if (QWidget* widget = QApplication::activeWindow()) {
        // The whole window with its frame as the screen shows it; where the screen cannot be
        // read, the window draws itself (without the frame the window system adds).
        if (QWindow* handle = widget->windowHandle()) {
            QImage image = GrabWindowWithFrame(*handle, widget->frameGeometry());
            if (!image.isNull()) return image;
        }
        return Opaque(widget->grab().toImage());
    }
    if (QWindow* window = QGuiApplication::focusWindow()) {
        return GrabWindowWithFrame(*window, window->frameGeometry());
    }
    return QImage();
}

// The window that hosts the control, drawn by itself. An active-window capture that finds no
// window to grab takes this picture instead, so that the host still gets its file. A control
// without a host window gives nothing.
QImage RenderHostWindow(QWidget& control) {
    QWidget* host = control.window();
    if (host == &control) return QImage();
    return Opaque(host->grab().toImage());
}

// Creates every missing folder of an absolute path. Errors are ignored: the save that follows
// reports a path that cannot be written.
void MakeFolders(const QString& path) {
    if (!QDir::isAbsolutePath(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
}

QByteArray EncodeBmp(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) return QByteArray();
    return bytes;
}

[[noreturn]] void FailFileAccess(const QString& path) {
    throw CaptureError(75, HostExecutableName(),
                       QStringLiteral("Path/File access error: %1").arg(path));
}

void SaveAsBmp(const QImage& picture, const QString& path) {
    const QByteArray bmp = EncodeBmp(picture);
    if (bmp.isEmpty() || WriteReplacing(path, bmp) != ReplaceResult::Written) FailFileAccess(path);
}

void SaveAsJpeg(const QImage& picture, const QString& path) {
    // The opaque picture goes straight into the 24-bit buffer: the same pixels a bitmap file of
    // it would hold, without a bitmap left under the JPEG's name if the write fails.
    DibSection dib;
    dib.CreateFromPicture(picture);
    // The picture's own resolution, as the screen gave it.
    const int dotsPerInch = qRound(picture.dotsPerMeterX() * 0.0254);
    SaveDibToJpeg(dib, path, kCaptureJpegQuality, dotsPerInch > 0 ? dotsPerInch : 96);
}

// A name beside the archive that no file has yet.
QString UnusedNameBeside(const QString& archive) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            archive + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                    QLatin1Char('0'));
        if (!QFileInfo::exists(name)) return name;
    }
    return QString();
}

// Whether the archive at `path` can be read back whole: its central directory is consistent with
// its entries, as a complete write leaves it.
bool ArchiveIsWhole(const QString& path) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) return false;
    zip_discard(archive);
    return true;
}

// Packs the file alone into its archive and removes it. Returns the archive's name, or the
// file's when packing failed (the file is then kept). The new archive is written under a name
// of its own and only then takes the place of an archive of the same name, so a packing that
// fails leaves the old archive as it was.
QString PackAlone(const QString& path) {
    const QString archive = CaptureScreen::ArchiveNameFor(path);
    if (QFileInfo(archive).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) {
        return path;
    }
    const QString fresh = UnusedNameBeside(archive);
    if (fresh.isEmpty()) return path;
    ZipArchive zip;
    zip.SetZipFile(fresh);
    zip.SetStoreFolderNames(false);
    zip.SetStoreDirectories(false);
    zip.SetRecurseSubDirs(false);
    zip.SetMessageLevel(ZipArchive::kQuiet);
    zip.AddFileSpec(path);
    const QFileInfo old(archive);
    const bool replacing = old.exists();
    const QFileDevice::Permissions permissions = old.permissions();
    // rename() replaces an existing archive in one step; QFile::rename would not replace it.
    if (zip.Zip() != ZipArchive::kOk || !ArchiveIsWhole(fresh) ||
        std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(archive).constData()) !=
            0) {
        QFile::remove(fresh);
        return path;
    }
    if (replacing) QFile::setPermissions(archive, permissions);
    QFile::remove(path);
    return archive;
}

bool LooksLikeArchive(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("PK\x03\x04", 4);
}

// Unpacks the archive's entries one by one into a temporary folder of its own until one of
// them holds a picture. The folder and everything in it go when this returns.
QImage LoadFromArchive(const QString& path) {
    if (!LooksLikeArchive(path)) return QImage();
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) return QImage();
    QTemporaryDir folder;
    QImage picture;
    const zip_int64_t count = folder.isValid() ? zip_get_num_entries(archive, 0) : 0;
    for (zip_int64_t i = 0; i < count && picture.isNull(); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE) ||
            stat.size > kMaxUnpackedBytes) {
            continue;
        }
        // Only the stored file name is used, never its folders.
        const QString name = QFileInfo(QString::fromUtf8(stat.name)).fileName();
        if (name.isEmpty() || name == QLatin1String("..")) continue;
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (entry == nullptr) continue;
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(entry, data.data(), stat.size);
        zip_fclose(entry);
        if (read != zip_int64_t(stat.size)) continue;
        const QString copy = folder.filePath(name);
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) continue;
        out.close();
        picture = QImageReader(copy).read();
        QFile::remove(copy);
    }
    zip_discard(archive);
    return picture;
}

}  // namespace

CaptureScreen::CaptureScreen(QWidget* parent) : QWidget(parent) {
    setFixedSize(ControlSizePixels(), ControlSizePixels());
}

int CaptureScreen::ControlSizePixels() const {
    return qRound(kControlSizeTwips * logicalDpiX() / 1440.0);
}

void CaptureScreen::showEvent(QShowEvent* event) {
    Shared().ready = true;
    QWidget::showEvent(event);
}

void CaptureScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int side = ControlSizePixels();
    if (event->size() != QSize(side, side)) setFixedSize(side, side);
}

QString CaptureScreen::CaptureFullScreen(QString& fileName, int whichFormat,
                                         bool useZipCompression) {
    return CaptureAndSave(FullScreen, fileName, whichFormat, useZipCompression);
}

QString CaptureScreen::CaptureActiveScreen(QString& fileName, int whichFormat,
                                           bool useZipCompression) {
    return CaptureAndSave(ActiveWindow, fileName, whichFormat, useZipCompression);
}

QString CaptureScreen::CaptureAndSave(int mode, const QString& fileName, int whichFormat,
                                      bool useZipCompression) {
    SharedState& shared = Shared();
    shared.ready = false;
    if (!fileName.isEmpty()) MakeFolders(fileName);

    if (mode == FullScreen) {
        shared.picture = GrabFullScreen();
    } else if (mode == ActiveWindow) {
        shared.picture = GrabActiveWindow();
        if (shared.picture.isNull()) shared.picture = RenderHostWindow(*this);
    }

    // Nothing is saved without a name, without a picture or in an unknown format.
    if (fileName.isEmpty() || shared.picture.isNull()) return shared.lastSaved;
    if (whichFormat == BMP) {
        SaveAsBmp(shared.picture, fileName);
    } else if (whichFormat == JPG) {
        SaveAsJpeg(shared.picture, fileName);
    } else {
        return shared.lastSaved;
    }
    shared.lastSaved = useZipCompression ? PackAlone(fileName) : fileName;
    return shared.lastSaved;
}

QImage CaptureScreen::LoadPictures(const QString& fileName) {
    QImageReader reader(fileName);
    QImage picture = reader.read();
    if (picture.isNull()) {
        const auto error = reader.error();
        if (error != QImageReader::InvalidDataError &&
            error != QImageReader::UnsupportedFormatError) {
            return QImage();
        }
        picture = LoadFromArchive(fileName);
    }
    if (!picture.isNull()) Shared().ready = true;
    return picture;
}

bool CaptureScreen::CheckState() const { return Shared().ready; }

QImage CaptureScreen::CapturedPicture() { return Shared().picture; }

QString CaptureScreen::ArchiveNameFor(const QString& path) {
    // Only a dot in the file name part counts, not one in a folder's name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) return path.left(dot + 1) + QStringLiteral("zip");
    return path + QStringLiteral(".zip");
}

}  // namespace vistrap
