/*
 * Checks DibSection, a 24-bit buffer of blue, green and red bytes with padded rows. The tests
 * cover its row sizes and header, loading from pictures and rectangles, painting back out,
 * bilinear resampling, random filling, clipboard copying and release. Bgr and SetGrey reach pixel
 * (x, y) at y·BytesPerScanLine + 3x, so the expectations treat row 0 as the picture's top row.
 */
#include "capture/dib_section.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include "tests/capture/capture_test_support.h"

using vistrap::DibSection;

namespace {

// The blue, green and red bytes of pixel (x, y).
std::array<int, 3> Bgr(const DibSection& dib, int x, int y) {
    const std::uint8_t* p = dib.DIBSectionBitsPtr() + y * dib.BytesPerScanLine() + x * 3;
    return {p[0], p[1], p[2]};
}

void SetGrey(DibSection& dib, int x, int y, int value) {
    std::uint8_t* p = dib.DIBSectionBitsPtr() + y * dib.BytesPerScanLine() + x * 3;
    p[0] = p[1] = p[2] = std::uint8_t(value);
}

}  // namespace

// Each row is width·3 bytes rounded up to a multiple of four. Width 5 needs 15 and gets 16, width
// 161 needs 483 and gets 484, and width 4 needs exactly 12. sizeImage is that row size times the
// height of 2.
TEST(DibSectionTest, ScanLinesArePaddedToFourBytes) {
    const struct {
        int width;
        int bytes;
    } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {161, 484}, {1920, 5760}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        DibSection dib;
        ASSERT_TRUE(dib.Create(c.width, 2));
        EXPECT_EQ(dib.BytesPerScanLine(), c.bytes);
        EXPECT_EQ(dib.hDib().bytesPerLine(), c.bytes);
        EXPECT_EQ(dib.Header().sizeImage, std::uint32_t(2 * c.bytes));
        EXPECT_EQ(dib.Header().bitCount, 24);
    }
}

// The 3x3 buffer is made first, so each refused size also shows that a failed Create empties the
// object rather than keeping the old buffer.
TEST(DibSectionTest, CreateRefusesSizesThatAreNotPositive) {
    DibSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 4}, {4, -1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        EXPECT_FALSE(dib.Create(w, h));
        EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
        EXPECT_EQ(dib.hdc(), nullptr);
        EXPECT_EQ(dib.Width(), 0);
    }
}

// A picture copied in keeps every pixel in blue-green-red order (alpha dropped), whatever the
// picture's format, and comes back out unchanged.
TEST(DibSectionTest, CreateFromPictureRoundTrip) {
    capture_test::App();
    // Pixel (x, y) is red 50x, green 100y and blue 7 at half alpha, so (4, 2) reads back as blue
    // 7, green 200, red 200. Painting onto white then gives the colours exactly, which shows the
    // alpha was dropped rather than blended.
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) picture.setPixel(x, y, qRgba(x * 50, y * 100, 7, 128));
    }
    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(format);
        DibSection dib;
        ASSERT_TRUE(dib.CreateFromPicture(picture.convertToFormat(format)));
        ASSERT_EQ(dib.Width(), 5);
        ASSERT_EQ(dib.Height(), 3);
        EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{7, 0, 0}));
        EXPECT_EQ(Bgr(dib, 4, 2), (std::array<int, 3>{7, 200, 200}));
        EXPECT_EQ(Bgr(dib, 2, 1), (std::array<int, 3>{7, 100, 100}));

        QImage back(5, 3, QImage::Format_RGB32);
        back.fill(Qt::white);
        QPainter painter(&back);
        EXPECT_TRUE(dib.PaintPicture(painter));
        painter.end();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(back.pixel(x, y), qRgb(x * 50, y * 100, 7)) << x << "," << y;
            }
        }
    }
}

TEST(DibSectionTest, BlitsCopyRectanglesAndDefaultToTheBufferSize) {
    QImage source(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) source.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    }
    DibSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    // From (2, 2) with the buffer's own size: the part beyond the source comes in black.
    ASSERT_TRUE(dib.LoadPictureBlt(source, 2, 2));
    // Source pixel (x, y) is red 10x, green 10y, blue 0. Buffer (0, 0) takes source (2, 2), giving
    // red and green 20. Buffer (2, 2) would take (4, 4), which lies outside the 4x4 source.
    EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{0, 20, 20}));
    EXPECT_EQ(Bgr(dib, 1, 1), (std::array<int, 3>{0, 30, 30}));
    EXPECT_EQ(Bgr(dib, 2, 2), (std::array<int, 3>{0, 0, 0}));

    // A rectangle inside the source.
    ASSERT_TRUE(dib.LoadPictureBlt(source, 1, 2, 2, 1));
    // Buffer (0, 0) now takes source (1, 2), giving red 10 and green 20. Only a 2x1 strip is
    // written, so row 1 keeps source (2, 3) from the first load.
    EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{0, 20, 10}));
    EXPECT_EQ(Bgr(dib, 1, 0), (std::array<int, 3>{0, 20, 20}));
    EXPECT_EQ(Bgr(dib, 0, 1), (std::array<int, 3>{0, 30, 20}));  // left from before

    ASSERT_TRUE(dib.LoadPictureBlt(source, 2, 2));
    // Painting a 2x1 part from (1, 1) of the buffer to (5, 6) of a larger target.
    QImage target(8, 8, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Buffer (1, 1) holds source (3, 3) and is painted to (5, 6). Buffer (2, 1) lies past the
    // source and was loaded black. The white pixels below and to the left show that only the 2x1
    // rectangle is drawn.
    ASSERT_TRUE(dib.PaintPicture(painter, 5, 6, 2, 1, 1, 1));
    painter.end();
    EXPECT_EQ(target.pixel(5, 6), qRgb(30, 30, 0));
    EXPECT_EQ(target.pixel(6, 6), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(5, 7), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(4, 6), qRgb(255, 255, 255));

    // A raster operation other than a plain copy.
    QImage white(3, 3, QImage::Format_RGB32);
    white.fill(Qt::white);
    // -1 for width and height takes the buffer's own size. XOR with white turns (0, 20, 20) into
    // (255, 235, 235).
    ASSERT_TRUE(dib.LoadPictureBlt(white, 0, 0, -1, -1, QPainter::RasterOp_SourceXorDestination));
    EXPECT_EQ(Bgr(dib, 0, 0), (std::array<int, 3>{255, 235, 235}));
}

TEST(DibSectionTest, ResampleBlendsTheFourNeighbours) {
    // Source 2x2: grey 0 and 200 on the top row, 100 and 60 below.
    DibSection dib;
    ASSERT_TRUE(dib.Create(2, 2));
    SetGrey(dib, 0, 0, 0);
    SetGrey(dib, 1, 0, 200);
    SetGrey(dib, 0, 1, 100);
    SetGrey(dib, 1, 1, 60);

    // New width 4: source x = 0, 0.25, 0.5, 0.75; new height 2: source y = 0, 0.5.
    const DibSection wide = dib.Resample(2, 4);
    // The arguments are height, then width. The positions in the comment above are (old size - 1)
    // / new size apart: 0.25 across and 0.5 down. The last column therefore reaches only 0.75, and
    // the top row interpolates 0..200 at those points.
    ASSERT_EQ(wide.Width(), 4);
    ASSERT_EQ(wide.Height(), 2);
    const int top[] = {0, 50, 100, 150};
    // Row 1 blends half of the top row with half of the bottom row (100 .. 60).
    const int middle[] = {50, 70, 90, 110};
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Bgr(wide, x, 0), (std::array<int, 3>{top[x], top[x], top[x]}));
        EXPECT_EQ(Bgr(wide, x, 1), (std::array<int, 3>{middle[x], middle[x], middle[x]}));
    }

    // The channels are blended separately.
    std::uint8_t* p = dib.DIBSectionBitsPtr();
    p[0] = 255, p[1] = 0, p[2] = 10;
    p[3] = 55, p[4] = 100, p[5] = 10;
    // Pixel (0, 0) is blue 255, green 0, red 10, and pixel (1, 0) is 55, 100, 10. The shrink to
    // width 1 samples x = 0 only, so the first pixel comes out unmixed. At width 4, column 2 sits
    // at x = 0.5 and gets the channel means 155, 50, 10.
    EXPECT_EQ(Bgr(dib.Resample(2, 2).Resample(1, 2), 0, 0), (std::array<int, 3>{255, 0, 10}));
    EXPECT_EQ(Bgr(dib.Resample(1, 4), 2, 0), (std::array<int, 3>{155, 50, 10}));
}

TEST(DibSectionTest, ResampleEdgeSizes) {
    DibSection dib;
    ASSERT_TRUE(dib.Create(3, 2));
    dib.RandomiseBits(false);

    // The same size is an exact, separate copy.
    DibSection copy = dib.Resample(2, 3);
    ASSERT_EQ(copy.Width(), 3);
    // hDib compares equal while the bits pointers differ: the copy has the same contents in a
    // buffer of its own.
    EXPECT_EQ(copy.hDib(), dib.hDib());
    EXPECT_NE(copy.DIBSectionBitsPtr(), dib.DIBSectionBitsPtr());

    // A single pixel (one row, one column) stretches without reading past its edge.
    DibSection one;
    ASSERT_TRUE(one.Create(1, 1));
    SetGrey(one, 0, 0, 77);
    // With one source column and one row, the step is (1 - 1) / n = 0, so every output pixel reads
    // pixel (0, 0).
    const DibSection big = one.Resample(3, 5);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(Bgr(big, x, y), (std::array<int, 3>{77, 77, 77}));
    }

    // A zero size, or an empty source, gives an empty result.
    EXPECT_EQ(dib.Resample(0, 4).DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(DibSection().Resample(4, 4).DIBSectionBitsPtr(), nullptr);
}

TEST(DibSectionTest, RandomiseBitsGreyOrWithoutBlue) {
    DibSection dib;
    ASSERT_TRUE(dib.Create(64, 8));
    // In grey mode the three bytes of each pixel match. More than 50 distinct values among the 512
    // pixels show the fill is not constant.
    dib.RandomiseBits(true);
    std::set<int> values;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto [b, g, r] = Bgr(dib, x, y);
            EXPECT_TRUE(b == g && g == r);
            values.insert(b);
        }
    }
    EXPECT_GT(values.size(), 50u);

    // The other mode keeps blue at zero and sets green apart from red in more than 400 of the 512
    // pixels.
    dib.RandomiseBits(false);
    int greenDiffersFromRed = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) {
            const auto [b, g, r] = Bgr(dib, x, y);
            EXPECT_EQ(b, 0);
            greenDiffersFromRed += g != r;
        }
    }
    EXPECT_GT(greenDiffersFromRed, 400);
}

TEST(DibSectionTest, CopyToClipboardAsImageOnly) {
    capture_test::App();
    DibSection dib;
    ASSERT_TRUE(dib.Create(3, 2));
    SetGrey(dib, 2, 1, 99);
    // Asking for the other clipboard form fails, while the image form puts a 3x2 picture on the
    // clipboard. The alpha byte is masked off before comparing.
    EXPECT_FALSE(dib.CopyToClipboard(true));
    ASSERT_TRUE(dib.CopyToClipboard(false));
    const QImage pasted = QGuiApplication::clipboard()->image();
    ASSERT_EQ(pasted.size(), QSize(3, 2));
    EXPECT_EQ(pasted.pixel(2, 1) & 0xFFFFFF, qRgb(99, 99, 99) & 0xFFFFFF);
    EXPECT_FALSE(DibSection().CopyToClipboard(false));
}

TEST(DibSectionTest, ClearUpReleasesTheBuffer) {
    DibSection dib;
    ASSERT_TRUE(dib.Create(10, 10));
    ASSERT_NE(dib.hdc(), nullptr);
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.hdc(), nullptr);
    EXPECT_TRUE(dib.hDib().isNull());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.Height(), 0);
}
