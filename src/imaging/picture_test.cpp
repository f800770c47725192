/*
 * Tests loading, saving and the checksum of pictures against results obtained another way: colours
 * known in advance, Qt's own reader, and a DIB put together by hand. Tests that need files write
 * bytes into a temporary folder, load them with LoadPicture and compare pixels, messages or
 * progress steps. Colours that went through JPEG are mostly compared with Near, because the format
 * is lossy, while BMP pictures must match exactly. The encoders and byte patchers among the tests
 * make the unusual and damaged inputs.
 */
#include "imaging/picture.h"

#include <turbojpeg.h>

#include <QDataStream>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

#include "imaging/test_pictures.h"

namespace vmd {
namespace {

using namespace vmd::testing;

// Googletest builds a new fixture for each test, so each has its own empty folder, removed again
// when dir_ is destroyed. Names can therefore be reused between tests.
class PictureFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(PictureFiles, JpegLoadsWithItsSizeAndColours) {
    const QString file = path("plain.jpg");
    ASSERT_TRUE(WriteFile(file, EncodeJpeg(QuadrantImage(64, 48))));
    QString error;
    const Picture p = LoadPicture(file, &error);
    ASSERT_FALSE(p.isNull()) << error.toStdString();
    EXPECT_EQ(p.width(), 64);
    EXPECT_EQ(p.height(), 48);
    EXPECT_EQ(p.image().format(), QImage::Format_RGB32);
    // The sample points lie well inside their quadrants, away from the edges where JPEG
    // compression blurs one colour into the next.
    EXPECT_TRUE(Near(p.image().pixel(5, 5), qRgb(255, 0, 0)));
    EXPECT_TRUE(Near(p.image().pixel(58, 42), qRgb(255, 255, 255)));
    EXPECT_EQ(qAlpha(p.image().pixel(30, 30)), 255);
}

// Stored quadrants red, green / blue, white. Expected quadrant colours as seen after the
// orientation is applied, top left, top right, bottom left, bottom right.
struct OrientationCase {
    int orientation;
    bool turned;  // width and height exchanged
    QRgb tl, tr, bl, br;
};

// Orientation 6 turns the stored picture a quarter clockwise: the blue bottom left quadrant comes
// to the top left and the red one to the top right, which gives B, R, W, G. The table is checked
// first, then Qt's reader on the same file, so an error in the table and one in the loader would
// not hide each other.
TEST_F(PictureFiles, ExifOrientationIsAppliedLikeQtsOwnReader) {
    const QRgb R = qRgb(255, 0, 0), G = qRgb(0, 255, 0), B = qRgb(0, 0, 255), W = qRgb(255, 255, 255);
    const OrientationCase cases[] = {
        {1, false, R, G, B, W}, {2, false, G, R, W, B}, {3, false, W, B, G, R}, {4, false, B, W, R, G},
        {5, true, R, B, G, W},  {6, true, B, R, W, G},  {7, true, W, G, B, R},  {8, true, G, W, R, B},
    };
    const QByteArray jpeg = EncodeJpeg(QuadrantImage(64, 48));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString file = path(QString("o%1.jpg").arg(c.orientation));
        // The compressed data are the same in each case; the Exif segment put in front of them
        // makes the difference.
        ASSERT_TRUE(WriteFile(file, WithSegment(jpeg, ExifSegment(c.orientation))));
        QString error;
        const Picture p = LoadPicture(file, &error);
        ASSERT_FALSE(p.isNull()) << error.toStdString();
        const QSize expected = c.turned ? QSize(48, 64) : QSize(64, 48);
        ASSERT_EQ(p.image().size(), expected);
        const QImage& img = p.image();
        const int w = img.width(), h = img.height();
        EXPECT_TRUE(Near(img.pixel(4, 4), c.tl));
        EXPECT_TRUE(Near(img.pixel(w - 5, 4), c.tr));
        EXPECT_TRUE(Near(img.pixel(4, h - 5), c.bl));
        EXPECT_TRUE(Near(img.pixel(w - 5, h - 5), c.br));

        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage qt = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(qt.size(), img.size());
        // A grid of points also covers the borders between the quadrants, which the four corner
        // samples miss. The tolerance of 12 leaves room for small differences between the two
        // decoders.
        for (int y = 2; y < h; y += 7)
            for (int x = 2; x < w; x += 7) ASSERT_TRUE(Near(qt.pixel(x, y), img.pixel(x, y), 12)) << x << "," << y;
    }
}

TEST_F(PictureFiles, BmpLoadsPixelExact) {
    QImage image = QuadrantImage(33, 17);
    // Three different channel values in one corner: a flipped picture or exchanged red and blue
    // would break the comparison below.
    image.setPixel(0, 0, qRgb(1, 2, 3));
    const QString file = path("pic.bmp");
    ASSERT_TRUE(QImageWriter(file, "bmp").write(image));
    QString error;
    const Picture p = LoadPicture(file, &error);
    ASSERT_FALSE(p.isNull()) << error.toStdString();
    EXPECT_EQ(p.image(), image);
}

TEST_F(PictureFiles, RleBmpsThatEndThePictureOrFillAllRowsLoad) {
    const QByteArray ended = RleBmp(255, 40, 160);  // 40 rows and the end-of-picture code
    // The end-of-picture code is two bytes long, so this takes away that code and leaves the 40
    // rows complete.
    const QByteArray rowsOnly = ended.left(ended.size() - 2);
    for (const QByteArray& bytes : {ended, rowsOnly}) {
        const QString file = path("rle.bmp");
        ASSERT_TRUE(WriteFile(file, bytes));
        QString error;
        const Picture p = LoadPicture(file, &error);
        ASSERT_FALSE(p.isNull()) << error.toStdString();
        EXPECT_EQ(p.image().size(), QSize(255, 40));
        // RLE BMPs are stored bottom-up, so the last pixel of the top row is the last one the data
        // describe. Its grey shows that the rows were filled to the end.
        EXPECT_EQ(p.image().pixel(254, 0), qRgb(0x80, 0x80, 0x80));
    }
}

TEST_F(PictureFiles, GreyJpegLoadsAsRgb) {
    const QString file = path("grey.jpg");
    ASSERT_TRUE(WriteFile(file, EncodeJpeg(QuadrantImage(40, 40).convertToFormat(QImage::Format_Grayscale8))));
    // Called without an error string or a progress callback, which covers both defaults as well.
    const Picture p = LoadPicture(file);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(p.width(), 40);
}

// A CMYK JPEG of varied inks, as print workflows write them.
QByteArray EncodeCmykJpeg(int width, int height) {
    // Four bytes per pixel, one for each ink. The inks repeat at different intervals, so exchanged
    // or inverted channels would show in the comparison with Qt.
    std::vector<unsigned char> cmyk(size_t(width) * height * 4);
    for (size_t i = 0; i < cmyk.size(); i += 4) {
        const size_t pixel = i / 4;
        // The cast keeps the low eight bits: pixel 40 gives 280, stored as 24.
        cmyk[i] = uint8_t(pixel * 7);
        cmyk[i + 1] = uint8_t(200 - pixel % 90);
        cmyk[i + 2] = uint8_t(pixel * 13 % 256);
        cmyk[i + 3] = uint8_t(255 - pixel % 120);
    }
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // A pitch of 0 tells TurboJPEG that the rows follow each other without padding. With out null
    // on entry, the library allocates the output itself, which is why it is released with tjFree.
    const int rc = tjCompress2(tj, cmyk.data(), width, 0, height, TJPF_CMYK, &out, &outSize, TJSAMP_444, 90, 0);
    // The bytes are copied before tjFree releases them. A failed compression gives an empty array,
    // which the loading test then reports as a failure.
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(outSize)) : QByteArray();
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

TEST_F(PictureFiles, CmykJpegLoadsWithTheColoursQtsReaderGives) {
    const QString file = path("cmyk.jpg");
    ASSERT_TRUE(WriteFile(file, EncodeCmykJpeg(48, 40)));
    QString error;
    const Picture p = LoadPicture(file, &error);
    ASSERT_FALSE(p.isNull()) << error.toStdString();
    // Pictures opened before were read by Qt: the same pixels keep their checksum.
    EXPECT_EQ(p.image(), QImageReader(file).read().convertToFormat(QImage::Format_RGB32));
}

QByteArray EncodeProgressiveJpeg(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // QImage pads its rows to multiples of 4 bytes, so the real row length is passed: a row of 17
    // RGB pixels has 51 bytes but takes up 52.
    const int rc = tjCompress2(tj, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &out,
                               &outSize, TJSAMP_420, 90, TJFLAG_PROGRESSIVE);
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(outSize)) : QByteArray();
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit without a table. Speed does not matter
// here, as the input is 17 bytes.
uint32_t Crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (char ch : bytes) {
        crc ^= uint8_t(ch);
        // 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied exactly when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A one-pixel PNG whose header (with a correct checksum) claims width x height.
QByteArray PngClaiming(int width, int height) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(1, 1, QImage::Format_RGB32).save(&buffer, "PNG");
    // PNG numbers are big-endian: 16000 is written as 00 00 3E 80.
    auto be = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char(v >> (24 - 8 * i));
    };
    be(16, uint32_t(width));  // IHDR data start after the 8-byte signature and the chunk's length and type
    be(20, uint32_t(height));
    // The checksum covers the chunk type and its 13 data bytes, 12 to 28, and is stored right
    // after them. It has to be computed after both sizes are in place, or the file would be
    // refused for its checksum and not for its size.
    be(29, Crc32(png.mid(12, 17)));
    return png;
}

struct BadFile {
    const char* name;
    QByteArray bytes;  // empty name of bytes with create = false: the file does not exist
    bool create;
    const char* reason;
};

TEST_F(PictureFiles, UnloadableFilesGiveNoPictureAndAMessage) {
    // Large enough for the scan data to be most of the file, so the cut falls inside it.
    QImage busy = QuadrantImage(300, 200);
    // Neighbouring pixels differ strongly, which compresses badly and makes the scan data long.
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x) busy.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x ^ y) & 0xff));
    const QByteArray jpeg = EncodeJpeg(busy);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "bmp").write(busy);
    }
    QByteArray bmp64 = bmp, bmp7 = bmp;
    // The bit depth is a 16-bit field 14 bytes into the info header, which itself follows the
    // 14-byte file header: offset 28.
    PutLe(bmp64, 28, 64, 2);
    PutLe(bmp7, 28, 7, 2);
    // These hold 16 x 16 pixels, and the cases below raise the size their frame header claims, so
    // the file is far too short for the claim.
    const QByteArray small = EncodeJpeg(QuadrantImage(16, 16));
    const QByteArray progressive = EncodeProgressiveJpeg(QuadrantImage(16, 16));
    const QByteArray cmyk = EncodeCmykJpeg(160, 120);
    const QByteArray rle = RleBmp(255, 40, 160);
    // Two different refusals are told apart by the claimed size. 12000 x 12000 is 144,000,000
    // pixels, within the limit but more than so small a file can hold. 16000 x 16000 is
    // 256,000,000 and 16384 x 16384 is 268,435,456, both over the limit of 250,000,000, so the
    // message names the limit. For the cut RLE files, 60 bytes less leaves whole two-byte codes,
    // while 63 leaves half of one.
    const BadFile cases[] = {
        {"missing.jpg", {}, false, "ファイルが見つかりません"},
        {"empty.jpg", {}, true, "ファイルが空です"},
        {"garbage.jpg", QByteArray("this is not a picture at all, just text\n"), true, "画像の形式を認識できません"},
        {"truncated.jpg", jpeg.left(jpeg.size() * 2 / 3), true, "途中で切れています"},
        {"header_only.jpg", jpeg.left(30), true, "壊れています"},
        {"soi_only.jpg", QByteArray("\xFF\xD8\xFF", 3), true, "壊れています"},
        {"garbage.bmp", QByteArray("BM") + QByteArray(60, '\x7f'), true, ""},
        {"truncated.bmp", bmp.left(bmp.size() / 2), true, "途中で切れています"},
        {"header_only.bmp", bmp.left(60), true, "途中で切れています"},
        {"file_header_only.bmp", bmp.left(20), true, "途中で切れています"},
        // The data end at a marker inside the scan: the decoder would paint the rest grey.
        {"cut_at_marker.jpg", CutAtMarker(jpeg), true, "途中で切れています"},
        {"truncated_cmyk.jpg", cmyk.left(cmyk.size() * 2 / 3), true, "途中で切れています"},
        {"truncated_rle.bmp", rle.left(rle.size() - 60), true, "途中で切れています"},
        {"rle_cut_in_a_code.bmp", rle.left(rle.size() - 63), true, "途中で切れています"},
        {"bits64.bmp", bmp64, true, "この形式の BMP には対応していません（1 画素 64 ビット）"},
        {"bits7.bmp", bmp7, true, "この形式の BMP には対応していません（1 画素 7 ビット）"},
        // Small files that claim pictures of hundreds of megabytes.
        {"claims_8000.jpg", WithFrameSize(small, 8000, 8000), true, "8000 × 8000 画素の画像は入りません"},
        {"claims_12000.jpg", WithFrameSize(progressive, 12000, 12000), true, "12000 × 12000 画素の画像は入りません"},
        {"claims_12000.bmp", RleBmp(12000, 12000, 1024), true, "12000 × 12000 画素の画像は入りません"},
        {"claims_16384.jpg", WithFrameSize(small, 16384, 16384), true, "250,000,000 画素（250 メガピクセル）まで"},
        // Found by the fuzzer: an APP0 segment of length 0 before a frame of 65296 x 254.
        {"app0_length_0.jpg",
         QByteArray::fromBase64("/9j/4AAA/9sAQwADAgICAgIDAgICAwMDAwQGBAQEBAQIBgYFBgkICgoJCAkJCgwPDAoLDgsJCQ0RDQ4PEBAREA"
                                "oMEhMSEBMPEBAQ/8AACwgA/v8QAQERAP8B/8QAFxAAAwEAAAAAAAAAAAAAAAAAABlmo//aAAgBAQAAPwCNMo9Q"),
         true, "65296 × 254 画素の画像は入りません"},
        {"claims_16000.bmp", RleBmp(16000, 16000, 1024), true, "250,000,000 画素（250 メガピクセル）まで"},
        {"claims_16000.png", PngClaiming(16000, 16000), true, "250,000,000 画素（250 メガピクセル）まで"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        if (c.create) {
            ASSERT_TRUE(WriteFile(file, c.bytes));
        }
        QString error;
        std::vector<int> steps;
        // The callback keeps the reported steps in order, so that the last one can be checked
        // after the failure.
        const Picture p = LoadPicture(file, &error, [&](int v) { steps.push_back(v); });
        EXPECT_TRUE(p.isNull());
        EXPECT_EQ(ImageCheckSum(p), 0);
        EXPECT_TRUE(error.startsWith(QString("画像ファイル '%1' を読み込めませんでした。").arg(file))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        // back() on an empty vector is undefined, so the test stops here if nothing was reported.
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), 0);  // the progress bar goes back to empty
    }
}

TEST_F(PictureFiles, HarmlessDecoderWarningsLeaveTheWholePicture) {
    // Bytes between the end of the scan and the end marker: the decoder warns, but every
    // pixel is there.
    const QByteArray jpeg = EncodeJpeg(QuadrantImage(64, 48));
    // The last two bytes are the end marker; three zero bytes go in just before it.
    const QByteArray padded = jpeg.left(jpeg.size() - 2) + QByteArray(3, '\0') + jpeg.right(2);
    const QString file = path("padded.jpg");
    ASSERT_TRUE(WriteFile(file, padded));
    QString error;
    const Picture p = LoadPicture(file, &error);
    ASSERT_FALSE(p.isNull()) << error.toStdString();
    EXPECT_TRUE(Near(p.image().pixel(58, 42), qRgb(255, 255, 255)));

    // A real RLE picture of ordinary size, far from the limits, still loads.
    const QString rle = path("rle.bmp");
    ASSERT_TRUE(WriteFile(rle, RleBmp(255, 4, 16)));
    const Picture q = LoadPicture(rle, &error);
    ASSERT_FALSE(q.isNull()) << error.toStdString();
    EXPECT_EQ(q.image().size(), QSize(255, 4));
}

TEST_F(PictureFiles, ProgressRisesFromZeroToHundred) {
    const QString file = path("p.jpg");
    ASSERT_TRUE(WriteFile(file, EncodeJpeg(QuadrantImage(64, 48))));
    std::vector<int> steps;
    ASSERT_FALSE(LoadPicture(file, nullptr, [&](int v) { steps.push_back(v); }).isNull());
    // At least two steps, so that the 0 and the 100 are separate reports. The order check further
    // down allows a value to be repeated.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), 100);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

// The packed DIB formed independently: header through QDataStream, rows bottom-up.
QByteArray DibBytes(const QImage& image) {
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, while a DIB is little-endian.
    s.setByteOrder(QDataStream::LittleEndian);
    // Rounds up to a multiple of 4: a width of 5 gives 15 bytes of colour and a row of 16, a width
    // of 2 gives 6 and 8.
    const int rowSize = (image.width() * 3 + 3) / 4 * 4;
    // The fields add up to the 40 bytes named in the first one: three of 4 bytes, two of 2, then
    // six of 4. The stream writes them without gaps, so no struct packing is involved.
    s << qint32(40) << qint32(image.width()) << qint32(image.height()) << qint16(1) << qint16(24) << qint32(0)
      << qint32(rowSize * image.height()) << qint32(0) << qint32(0) << qint32(0) << qint32(0);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row += char(qBlue(c));
            row += char(qGreen(c));
            row += char(qRed(c));
        }
        // Padding bytes are zero and so add nothing to the sum, but they do take up places among
        // the first 101 bytes.
        row.resize(rowSize, '\0');
        bytes += row;
    }
    return bytes;
}

int32_t SumOfFirst101(const QByteArray& bytes) {
    int32_t sum = 0;
    // Small pictures end earlier: 1 x 1 has 40 + 4 = 44 bytes. The cast matters because char may
    // be signed, and a byte such as 255 would otherwise count as -1.
    for (int i = 0; i < std::min<int>(101, bytes.size()); ++i) sum += uint8_t(bytes[i]);
    return sum;
}

TEST(ImageCheckSum, SumsTheFirst101BytesOfThePackedDib) {
    // 2x2 of (1,2,3): header 40+2+2+1+24+16 = 85, pixels 4*6 = 24, padding 0.
    QImage tiny(2, 2, QImage::Format_RGB32);
    tiny.fill(qRgb(1, 2, 3));
    EXPECT_EQ(ImageCheckSum(Picture(tiny)), 109);

    // The sizes put the end of the sum in different places. Up to 5 x 3 (40 + 48 = 88 bytes) the
    // whole DIB is summed. Beyond that, 61 pixel bytes count: part of the bottom row for 30 x 2,
    // whose rows have 92 bytes, and two rows of 24 plus 13 bytes for 7 x 40.
    const QSize sizes[] = {{1, 1}, {2, 2}, {5, 3}, {30, 2}, {7, 40}, {100, 100}};
    for (QSize size : sizes) {
        SCOPED_TRACE(size.width() * 1000 + size.height());
        QImage image(size, QImage::Format_RGB32);
        // qRgb keeps the low eight bits of each value, so the negative greens of the tallest
        // picture wrap: row 99 gives 255 - 297 = -42, stored as 214.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 7 + y, 255 - y * 3, (x * y) & 0xff));
        EXPECT_EQ(ImageCheckSum(Picture(image)), SumOfFirst101(DibBytes(image)));
    }
    EXPECT_EQ(ImageCheckSum(Picture()), 0);
}

TEST_F(PictureFiles, ChecksumIsTheSameOnEveryLoad) {
    const QString file = path("c.jpg");
    ASSERT_TRUE(WriteFile(file, EncodeJpeg(QuadrantImage(64, 48))));
    const Picture a = LoadPicture(file), b = LoadPicture(file);
    ASSERT_FALSE(a.isNull());
    // The header alone contributes 40, so a picture that was loaded cannot give the 0 that stands
    // for no picture.
    EXPECT_NE(ImageCheckSum(a), 0);
    EXPECT_EQ(ImageCheckSum(a), ImageCheckSum(b));
    EXPECT_EQ(ImageCheckSum(a), SumOfFirst101(DibBytes(a.image())));
}

TEST_F(PictureFiles, SavedPicturesLoadBack) {
    const Picture picture(QuadrantImage(50, 30));
    QString error;
    ASSERT_TRUE(SaveBmp(picture, path("s.bmp"), &error)) << error.toStdString();
    EXPECT_EQ(LoadPicture(path("s.bmp")).image(), picture.image());

    ASSERT_TRUE(SaveJpeg(picture, path("s.jpg"), 75, &error)) << error.toStdString();
    QFile saved(path("s.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Equal bytes are a stricter test than similar colours: a quality other than 75 would change
    // the file even where the eye sees no difference.
    EXPECT_EQ(saved.readAll(), EncodeJpeg(picture.image(), 75));  // quality 75
    const Picture back = LoadPicture(path("s.jpg"));
    ASSERT_EQ(back.image().size(), QSize(50, 30));
    EXPECT_TRUE(Near(back.image().pixel(40, 25), qRgb(255, 255, 255)));
}

TEST_F(PictureFiles, SavingFailsWithAMessage) {
    QString error;
    EXPECT_FALSE(SaveJpeg(Picture(QuadrantImage(8, 8)), path("no/such/folder/x.jpg"), 75, &error));
    EXPECT_TRUE(error.contains("保存できませんでした")) << error.toStdString();
    // Emptied so that the next message can only come from the second call.
    error.clear();
    // A null picture must be refused before the file is created, which the last check confirms.
    EXPECT_FALSE(SaveBmp(Picture(), path("null.bmp"), &error));
    EXPECT_TRUE(error.contains("画像がありません"));
    EXPECT_FALSE(QFile::exists(path("null.bmp")));
}

}  // namespace
}  // namespace vmd
