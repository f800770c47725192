#include "imaging/exif_orientation.h"

#include <gtest/gtest.h>

#include "imaging/test_pictures.h"

namespace vmd {
namespace {

using namespace vmd::testing;

int OrientationOf(const QByteArray& bytes) {
    return ExifOrientation(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

QByteArray Soi() { return QByteArray("\xFF\xD8", 2); }

// An APP1 segment around the given TIFF bytes.
QByteArray App1(const QByteArray& tiff) {
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = body.size() + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + body;
}

QByteArray BigEndianTiff(int orientation) {
    const char t[] = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, 0, 0, 0, 0, 0, 0};
    return QByteArray(t, sizeof t);
}

struct ExifCase {
    const char* name;
    QByteArray bytes;
    int expected;
};

TEST(ExifOrientation, ReadsTheTagAndRefusesDamagedSegments) {
    const QByteArray good = ExifSegment(6);
    QByteArray hugeCount = good;
    hugeCount[10 + 8] = char(0xff);  // entry count 0xffff: entries run past the segment
    hugeCount[10 + 9] = char(0xff);
    QByteArray hugeCountOtherTag = hugeCount;
    hugeCountOtherTag[10 + 10] = 0x11;  // tag 0x0111: the walk runs off the end looking for 0x0112
    QByteArray farIfd = good;
    farIfd[10 + 4] = char(0xf0);  // first IFD far beyond the segment
    QByteArray wrongType = good;
    wrongType[10 + 12] = 4;  // LONG instead of SHORT
    QByteArray longLength = good;
    longLength[2] = char(0x7f);  // the segment claims more bytes than the file has
    const QByteArray sos("\xFF\xDA\x00\x02", 4);
    const ExifCase cases[] = {
        {"little endian", Soi() + good, 6},
        {"big endian", Soi() + App1(BigEndianTiff(8)), 8},
        {"after another segment", Soi() + QByteArray("\xFF\xE0\x00\x04" "ab", 6) + ExifSegment(3), 3},
        {"after fill bytes", Soi() + QByteArray("\xFF\xFF", 2) + ExifSegment(5), 5},
        {"value outside 1..8", Soi() + ExifSegment(9), 1},
        {"value 0", Soi() + ExifSegment(0), 1},
        {"no exif", Soi() + QByteArray("\xFF\xE0\x00\x04" "ab", 6) + sos, 1},
        {"exif after the scan starts", Soi() + sos + ExifSegment(6), 1},
        {"entry count beyond the segment, tag first", Soi() + hugeCount, 6},
        {"entry count beyond the segment, tag absent", Soi() + hugeCountOtherTag, 1},
        {"IFD offset beyond the segment", Soi() + farIfd, 1},
        {"wrong tag type", Soi() + wrongType, 1},
        {"segment longer than the file", Soi() + longLength, 1},
        {"cut inside the segment", (Soi() + good).left(20), 1},
        {"bad TIFF magic", Soi() + App1(QByteArray("II\x2b\0\x08\0\0\0", 8)), 1},
        {"not a JPEG", QByteArray("BM") + good, 1},
        {"empty", QByteArray(), 1},
        {"segment length below two", Soi() + QByteArray("\xFF\xE1\x00\x01", 4), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrientationOf(c.bytes), c.expected);
    }
    EXPECT_EQ(ExifOrientation(nullptr, 10), 1);
}

ExifCamera CameraOf(const QByteArray& bytes) {
    return ReadExifCamera(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TEST(ExifCamera, ReadsMakeAndModelAndRefusesDamagedEntries) {
    const QByteArray good = Soi() + ExifCameraSegment("Acme Corporation", "Phone 1", 6);
    EXPECT_EQ(CameraOf(good).Make, "Acme Corporation");
    EXPECT_EQ(CameraOf(good).Model, "Phone 1");
    EXPECT_EQ(OrientationOf(good), 6);
    // Short texts lie in the entry itself.
    const ExifCamera inEntry = CameraOf(Soi() + ExifCameraSegment("Abc", "X"));
    EXPECT_EQ(inEntry.Make, "Abc");
    EXPECT_EQ(inEntry.Model, "X");

    const int makeEntry = 2 + 4 + 6 + 8 + 2;  // SOI, marker and length, "Exif\0\0", TIFF header, count
    QByteArray farText = good;
    farText[makeEntry + 8 + 1] = char(0x7f);  // the Make text's offset far beyond the segment
    QByteArray hugeCount = good;
    hugeCount[makeEntry + 4 + 3] = char(0x7f);  // a count far beyond the segment: even 64 bytes run past it
    QByteArray wrongType = good;
    wrongType[makeEntry + 2] = 7;  // UNDEFINED, not ASCII
    const struct {
        const char* name;
        QByteArray bytes;
        const char* make;
    } cases[] = {
        {"text offset beyond the segment", farText, ""},
        {"count beyond the segment", hugeCount, ""},
        {"not ASCII", wrongType, ""},
        {"cut inside the entries", good.left(40), ""},
        {"no exif", Soi() + QByteArray("\xFF\xDA\x00\x02", 4), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CameraOf(c.bytes).Make, c.make);
    }
    // A name longer than a camera's is cut, never read beyond 64 bytes.
    const QByteArray longName(200, 'n');
    EXPECT_EQ(CameraOf(Soi() + ExifCameraSegment(longName, "M")).Make, std::string(64, 'n'));
    EXPECT_EQ(CameraOf(QByteArray()).Model, "");
}

TEST(ApplyExifOrientation, KeepsThePictureUntouchedWhenUpright) {
    const QImage image = QuadrantImage(10, 6);
    const QImage same = ApplyExifOrientation(image, 1);
    EXPECT_EQ(same.constBits(), image.constBits());  // shared, not copied
    EXPECT_EQ(ApplyExifOrientation(image, 42).constBits(), image.constBits());
    EXPECT_EQ(ApplyExifOrientation(image, 6).size(), QSize(6, 10));
}

}  // namespace
}  // namespace vmd
