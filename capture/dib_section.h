#pragma once
// A 24-bit pixel buffer: rows top-down, pixels blue-green-red, every row padded to 4 bytes.
// Pictures are copied in from a QImage and painted out through a QPainter; the buffer itself is
// a QImage that shares the memory, so it can also be painted on directly (hdc) or handed to Qt
// (hDib).
#include <QImage>
#include <QPainter>
#include <cstdint>

namespace vistrap {

// The header of a 24-bit bitmap as it stands in a bitmap file.
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;  // none
    std::uint32_t sizeImage = 0;    // height * bytes per scan line
};

class DibSection {
  public:
    // Copies share the pixels until one of them is written to (QImage's implicit sharing).
    DibSection() = default;

    // Puts the pixels on the clipboard as an image. With asDib true nothing is copied and false
    // is returned. Needs a running QGuiApplication.
    bool CopyToClipboard(bool asDib = false) const;
    // Fills the header for the size and makes a 24-bit buffer of it into dib. False for a size
    // that is not positive or memory that cannot be had.
    bool CreateDIB(int width, int height, QImage& dib);
    // Makes the buffer the picture's size and copies the picture's pixels in from 0, 0.
    bool CreateFromPicture(const QImage& picture);
    // Releases any previous buffer and makes a new one; false (and empty) on failure.
    bool Create(int width, int height);

    int BytesPerScanLine() const { return BytesPerScanLineFor(header_.width); }
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    // The buffer as a paint target: nullptr while there is no buffer.
    QPaintDevice* hdc();
    // The buffer as an image; null while there is no buffer.
    const QImage& hDib() const { return image_; }
    std::uint8_t* DIBSectionBitsPtr();
    const std::uint8_t* DIBSectionBitsPtr() const;
    const BitmapInfoHeader& Header() const { return header_; }

    // Copies the source rectangle into the buffer at 0, 0. A negative width or height means the
    // buffer's own. Parts outside the source come out black.
    bool LoadPictureBlt(const QImage& source, int srcLeft = 0, int srcTop = 0, int srcWidth = -1,
                        int srcHeight = -1,
                        QPainter::CompositionMode rop = QPainter::CompositionMode_Source);
    // Copies a rectangle of the buffer to the painter's device without scaling. Negative sizes
    // mean the buffer's own.
    bool PaintPicture(QPainter& target, int destLeft = 0, int destTop = 0, int destWidth = -1,
                      int destHeight = -1, int srcLeft = 0, int srcTop = 0,
                      QPainter::CompositionMode rop = QPainter::CompositionMode_Source) const;
    // Fills the pixels with random values from a generator seeded by the clock: grey pixels
    // (one value for all three bytes) or blue 0 with random green and red.
    void RandomiseBits(bool gray);
    // Releases the buffer and clears the header's size.
    void ClearUp();
    // A new buffer of the given size: a plain copy when the size is unchanged, otherwise
    // bilinear resampling. Empty when the new size is not positive or this buffer is empty.
    DibSection Resample(int newHeight, int newWidth) const;

    // Width * 3 rounded up to a multiple of 4.
    static int BytesPerScanLineFor(int width) { return (width * 3 + 3) & ~3; }

  private:
    BitmapInfoHeader header_;
    QImage image_;  // Format_BGR888: the same byte layout as the header describes
};

}  // namespace vistrap
