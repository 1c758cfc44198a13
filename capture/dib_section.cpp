/*
 * Keeps a 24-bit pixel buffer as a QImage in Format_BGR888 whose row length must equal
 * BytesPerScanLineFor(width), with header_ holding the size that Width() and Height() report.
 * Create clears both, then has CreateDIB fill the header and make a black buffer;
 * CreateFromPicture then copies pixels in through LoadPictureBlt. header_ and image_ are set
 * together on success and cleared together by ClearUp, so a null image goes with zero sizes.
 * Resample builds a fresh DibSection rather than changing this one.
 */
#include "capture/dib_section.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace vistrap {

bool DibSection::CopyToClipboard(bool asDib) const {
    if (asDib || image_.isNull()) return false;
    // A plain QCoreApplication, or none at all, gives false instead of reaching for a clipboard
    // that needs the GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setImage(image_.convertToFormat(QImage::Format_RGB32));
    return true;
}

bool DibSection::CreateDIB(int width, int height, QImage& dib) {
    if (width <= 0 || height <= 0) return false;
    // Computed in 64 bits before any allocation: width 10 gives 30 bytes rounded up to 32 per
    // line, so height 5 gives 160; a size past the int32 range is refused.
    const qint64 imageSize = qint64(height) * BytesPerScanLineFor(width);
    if (imageSize > std::numeric_limits<std::int32_t>::max()) return false;
    QImage image(width, height, QImage::Format_BGR888);
    // The pixel loops here step through rows by the padded length the header describes, so a
    // QImage with any other row stride is rejected.
    if (image.isNull() || image.bytesPerLine() != BytesPerScanLineFor(width)) return false;
    image.fill(Qt::black);
    // Reset first so every header field but the three set below keeps its default.
    header_ = BitmapInfoHeader{};
    header_.width = width;
    header_.height = height;
    header_.sizeImage = static_cast<std::uint32_t>(imageSize);
    dib = std::move(image);
    return true;
}

bool DibSection::CreateFromPicture(const QImage& picture) {
    if (!Create(picture.width(), picture.height())) return false;
    return LoadPictureBlt(picture, 0, 0);
}

bool DibSection::Create(int width, int height) {
    ClearUp();
    QImage image;
    if (!CreateDIB(width, height, image)) {
        ClearUp();
        return false;
    }
    image_ = std::move(image);
    return true;
}

QPaintDevice* DibSection::hdc() { return image_.isNull() ? nullptr : &image_; }

std::uint8_t* DibSection::DIBSectionBitsPtr() { return image_.isNull() ? nullptr : image_.bits(); }

const std::uint8_t* DibSection::DIBSectionBitsPtr() const {
    return image_.isNull() ? nullptr : image_.constBits();
}

bool DibSection::LoadPictureBlt(const QImage& source, int srcLeft, int srcTop, int srcWidth,
                                int srcHeight, QPainter::CompositionMode rop) {
    if (image_.isNull() || source.isNull()) return false;
    // The requested rectangle is clamped to the buffer, so no write goes past its last row or
    // column.
    if (srcWidth < 0) srcWidth = Width();
    if (srcHeight < 0) srcHeight = Height();
    const int width = std::min(srcWidth, Width());
    const int height = std::min(srcHeight, Height());
    // An empty rectangle copies nothing but still counts as success.
    if (width <= 0 || height <= 0) return true;
    // Example: a 100-pixel-wide source with srcLeft 90 and width 20 is not inside, so copy() gives
    // a 20-wide part whose last 10 columns are zero and end up black.
    const bool inside = srcLeft >= 0 && srcTop >= 0 && srcLeft + width <= source.width() &&
                        srcTop + height <= source.height();
    // QImage::copy fills whatever lies outside the source with zeros.
    QImage part = inside ? source : source.copy(srcLeft, srcTop, width, height);
    const int left = inside ? srcLeft : 0;
    const int top = inside ? srcTop : 0;
    if (rop == QPainter::CompositionMode_Source) {
        // A plain copy: alpha is dropped, as a screen copy has none. 32-bit pixels lie in
        // memory as blue, green, red, alpha, so each keeps its first three bytes.
        if (part.format() != QImage::Format_RGB32 && part.format() != QImage::Format_ARGB32) {
            part = part.convertToFormat(QImage::Format_RGB32);
        }
        for (int y = 0; y < height; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(part.constScanLine(top + y)) + left;
            std::uint8_t* out = image_.scanLine(y);
            for (int x = 0; x < width; ++x, out += 3) {
                const QRgb pixel = in[x];
                // QRgb holds 0xAARRGGBB, so the lowest byte is blue and lands first, matching the
                // buffer's blue-green-red order.
                out[0] = std::uint8_t(pixel);
                out[1] = std::uint8_t(pixel >> 8);
                out[2] = std::uint8_t(pixel >> 16);
            }
        }
        return true;
    }
    // QPainter draws the whole of part at 0, 0, so the rectangle must be cut out even when it lies
    // inside the source.
    if (inside) part = source.copy(srcLeft, srcTop, width, height);
    QPainter painter(&image_);
    painter.setCompositionMode(rop);
    painter.drawImage(QPoint(0, 0), part);
    return painter.end();
}

bool DibSection::PaintPicture(QPainter& target, int destLeft, int destTop, int destWidth,
                              int destHeight, int srcLeft, int srcTop,
                              QPainter::CompositionMode rop) const {
    if (image_.isNull() || !target.isActive()) return false;
    if (destWidth < 0) destWidth = Width();
    if (destHeight < 0) destHeight = Height();
    // The painter's own composition mode is put back afterwards, so the caller's later drawing is
    // unaffected.
    const QPainter::CompositionMode previous = target.compositionMode();
    target.setCompositionMode(rop);
    // The source rectangle and the drawn area have the same size, so pixels are copied one for one
    // without scaling.
    target.drawImage(QPoint(destLeft, destTop), image_,
                     QRect(srcLeft, srcTop, destWidth, destHeight));
    target.setCompositionMode(previous);
    return true;
}

void DibSection::RandomiseBits(bool gray) {
    if (image_.isNull()) return;
    std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < Height(); ++y) {
        std::uint8_t* pixel = image_.scanLine(y);
        for (int x = 0; x < Width(); ++x, pixel += 3) {
            if (gray) {
                pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(byte(generator));
            } else {
                // Byte 0 is blue in this layout, so colour mode gives pixels with no blue.
                pixel[0] = 0;
                pixel[1] = static_cast<std::uint8_t>(byte(generator));
                pixel[2] = static_cast<std::uint8_t>(byte(generator));
            }
        }
    }
}

void DibSection::ClearUp() {
    image_ = QImage();
    header_ = BitmapInfoHeader{};
}

// The height comes before the width in the parameters.
DibSection DibSection::Resample(int newHeight, int newWidth) const {
    DibSection result;
    if (image_.isNull() || !result.Create(newWidth, newHeight)) return result;
    // Equal sizes mean equal row strides, so the whole buffer, padding included, copies in one
    // block.
    if (newWidth == Width() && newHeight == Height()) {
        std::memcpy(result.DIBSectionBitsPtr(), image_.constBits(), image_.sizeInBytes());
        return result;
    }
    const int lastX = Width() - 1;
    const int lastY = Height() - 1;
    for (int y = 0; y < newHeight; ++y) {
        // Example: old height 5 (lastY 4), new height 8, y 3 gives 1.5, so rows 1 and 2 are
        // blended half and half; the last output row maps below lastY, never onto it.
        const double sourceY = double(y) * lastY / newHeight;
        const int y0 = static_cast<int>(sourceY);
        // A one-row source has no second row to blend with.
        const int y1 = std::min(y0 + 1, lastY);
        const double fy = sourceY - y0;
        const std::uint8_t* row0 = image_.constScanLine(y0);
        const std::uint8_t* row1 = image_.constScanLine(y1);
        std::uint8_t* out = result.image_.scanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            const double sourceX = double(x) * lastX / newWidth;
            const int x0 = static_cast<int>(sourceX);
            const int x1 = std::min(x0 + 1, lastX);
            const double fx = sourceX - x0;
            for (int channel = 0; channel < 3; ++channel) {
                const double top = row0[x0 * 3 + channel] * (1 - fx) + row0[x1 * 3 + channel] * fx;
                const double bottom =
                    row1[x0 * 3 + channel] * (1 - fx) + row1[x1 * 3 + channel] * fx;
                const double value = top * (1 - fy) + bottom * fy;
                // Each value is a weighted average of bytes from 0 to 255, so after rounding it
                // still fits in a byte.
                out[x * 3 + channel] = static_cast<std::uint8_t>(std::lround(value));
            }
        }
    }
    return result;
}

}  // namespace vistrap
