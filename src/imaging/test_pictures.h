#pragma once
// Pictures and picture files made up by the tests of the picture layer.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace vmd::testing {

// Four quadrants of distinct colours: red top left, green top right, blue bottom left,
// white bottom right. Survives JPEG compression recognisably.
inline QImage QuadrantImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

inline QByteArray EncodeJpeg(const QImage& image, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// An APP1 Exif segment holding one IFD entry: the orientation tag, little-endian TIFF.
inline QByteArray ExifSegment(int orientation) {
    const char tiff[] = {'I', 'I', 42, 0, 8, 0, 0, 0,           // header, IFD at 8
                         1, 0,                                   // one entry
                         0x12, 0x01, 3, 0, 1, 0, 0, 0,           // tag 0x0112, SHORT, count 1
                         char(orientation), 0, 0, 0,             // value
                         0, 0, 0, 0};                            // no next IFD
    QByteArray body = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    const int length = body.size() + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + body;
}

// An Exif APP1 segment naming the camera (Make, Model; texts of up to four bytes lie in
// their entries, longer ones after the IFD) and the orientation.
inline QByteArray ExifCameraSegment(const QByteArray& make, const QByteArray& model, int orientation = 1) {
    auto u16 = [](int v) { return QByteArray(1, char(v & 0xff)) + char((v >> 8) & 0xff); };
    auto u32 = [&](int v) { return u16(v & 0xffff) + u16(v >> 16); };
    const int entries = 3;
    const int ifdEnd = 8 + 2 + entries * 12 + 4;
    QByteArray tail;
    auto ascii = [&](int tag, const QByteArray& text) {
        const QByteArray z = text + char(0);
        QByteArray e = u16(tag) + u16(2) + u32(int(z.size()));
        if (z.size() <= 4) return e + z + QByteArray(4 - z.size(), 0);
        e += u32(ifdEnd + int(tail.size()));
        tail += z;
        return e;
    };
    QByteArray tiff = QByteArray("II", 2) + u16(42) + u32(8) + u16(entries);
    tiff += ascii(0x010F, make);
    tiff += ascii(0x0110, model);
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    tiff += u32(0) + tail;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xff) + body;
}

// The JPEG with the segment inserted right after its SOI marker.
inline QByteArray WithSegment(const QByteArray& jpeg, const QByteArray& segment) {
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The JPEG with the size in its frame header replaced: what a hostile file claims.
inline QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
    for (int i = 2; i + 9 < jpeg.size(); ++i) {
        const uint8_t m = uint8_t(jpeg[i + 1]);
        if (uint8_t(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// The JPEG with its scan cut in the middle and the end marker put right after the cut:
// the data end early at a marker rather than at the end of the file.
inline QByteArray CutAtMarker(const QByteArray& jpeg) {
    return jpeg.left(jpeg.size() * 2 / 3) + QByteArray("\xFF\xD9", 2);
}

// Little-endian integers into a byte array, for hand-built BMP headers.
inline void PutLe(QByteArray& b, int at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// An 8-bit RLE BMP claiming width x height, with `dataBytes` bytes of rows of 255 pixels.
inline QByteArray RleBmp(int width, int height, int dataBytes) {
    const int pixelsAt = 14 + 40 + 256 * 4;
    QByteArray b(pixelsAt, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, uint32_t(pixelsAt + dataBytes + 2), 4);
    PutLe(b, 10, pixelsAt, 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, uint32_t(width), 4);
    PutLe(b, 22, uint32_t(height), 4);
    PutLe(b, 26, 1, 2);
    PutLe(b, 28, 8, 2);
    PutLe(b, 30, 1, 4);  // RLE8
    PutLe(b, 34, uint32_t(dataBytes + 2), 4);
    PutLe(b, 46, 256, 4);
    for (int i = 0; i < 256; ++i) PutLe(b, 54 + 4 * i, uint32_t(i * 0x010101), 4);
    for (int i = 0; i + 3 < dataBytes; i += 4) b += QByteArray("\xFF\x80\x00\x00", 4);  // 255 pixels, end of row
    return b + QByteArray("\x00\x01", 2);                                                // end of picture
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// True when two colours differ by at most `tolerance` in every channel.
inline bool Near(QRgb a, QRgb b, int tolerance = 40) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

}  // namespace vmd::testing
