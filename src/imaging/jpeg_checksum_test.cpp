/*
 * Checks that the short way to a JPEG's checksum gives the number that opening the picture gives,
 * or no number at all. Test JPEGs are made in memory from a repeatable noisy image, then altered
 * with EXIF segments, cuts or a false frame size. The file-level tests write such data to a
 * temporary folder and compare result and error message with those of LoadPicture.
 */
#include "imaging/jpeg_checksum.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "imaging/file_checksum.h"
#include "imaging/picture.h"
#include "imaging/test_pictures.h"

namespace vmd {
namespace {

// Noise over a gradient: chroma upsampling and the DCT both have work to do at every pixel.
QImage Busy(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The top byte is used because the low bits of a generator like this repeat after
            // short periods. The noise lies in 0 to 63.
            const int noise = int(seed >> 24) % 64;
            // The mask wraps large values round, which puts hard edges into the gradient: red at x
            // = 40 is 280 + noise, stored as 24 + noise.
            image.setPixel(x, y, qRgb((x * 7 + noise) & 255, (y * 5 + noise * 2) & 255, (x * y + noise) & 255));
        }
    return image;
}

QByteArray Compress(const QImage& image, int subsampling, bool progressive) {
    tjhandle tj = tjInitCompress();
    // Starts as null so that TurboJPEG allocates the buffer itself; tjFree must then release it.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int rc = tjCompress2(tj, image.constBits(), image.width(), int(image.bytesPerLine()), image.height(),
                               TJPF_BGRX, &out, &size, subsampling, 85, progressive ? TJFLAG_PROGRESSIVE : 0);
    // QByteArray copies the bytes, so the library's buffer can go right after. A failed
    // compression gives an empty array.
    QByteArray bytes = rc == 0 ? QByteArray(reinterpret_cast<const char*>(out), int(size)) : QByteArray();
    tjFree(out);
    tjDestroy(tj);
    return bytes;
}

std::optional<int32_t> Sum(const QByteArray& bytes) {
    return JpegCheckSum(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TEST(JpegCheckSum, EqualsTheChecksumOfTheOpenedPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    // No width is a multiple of 8, so the blocks at the right edge are only partly filled; 5 x 3
    // and 1 x 1 do not fill even one block.
    const QSize sizes[] = {{101, 77}, {5, 3}, {1, 1}, {23, 40}, {300, 17}};
    const int subsamplings[] = {TJSAMP_444, TJSAMP_422, TJSAMP_420, TJSAMP_GRAY, TJSAMP_440, TJSAMP_411};
    int compared = 0;
    for (const QSize& size : sizes)
        for (int subsampling : subsamplings)
            for (bool progressive : {false, true}) {
                const QByteArray jpeg = Compress(Busy(size.width(), size.height()), subsampling, progressive);
                ASSERT_FALSE(jpeg.isEmpty());
                for (int orientation = 1; orientation <= 8; ++orientation) {
                    SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height() << " subsampling "
                                                    << subsampling << (progressive ? " progressive" : "")
                                                    << " orientation " << orientation);
                    // The orientation is added to data already compressed, so one encoding serves
                    // all eight. It changes which stored rows the short way has to decode.
                    const QByteArray bytes = vmd::testing::WithSegment(jpeg, vmd::testing::ExifSegment(orientation));
                    ASSERT_TRUE(vmd::testing::WriteFile(path, bytes));
                    const Picture opened = LoadPicture(path);
                    ASSERT_FALSE(opened.isNull());
                    // A nullopt does not equal a number, so falling back to the long way counts as
                    // a failure here.
                    EXPECT_EQ(Sum(bytes), ImageCheckSum(opened));
                    ++compared;
                }
            }
    // 480 comparisons: sizes, subsamplings, baseline or progressive, and orientations. A loop that
    // ran short would otherwise pass unnoticed.
    EXPECT_EQ(compared, 5 * 6 * 2 * 8);
}

TEST(JpegCheckSum, LeavesWhatItCannotBeSureOfToTheFullDecoder) {
    const QByteArray jpeg = Compress(Busy(64, 48), TJSAMP_420, false);
    EXPECT_FALSE(Sum(jpeg.left(jpeg.size() / 2))) << "cut short";
    EXPECT_FALSE(Sum(vmd::testing::CutAtMarker(jpeg))) << "data ending early at a marker";
    // At 4:2:0 each chroma plane would be 8000 x 8000, or 1000 x 1000 blocks. At one bit a block
    // that takes 125,000 bytes, far more than a 64 x 48 file has.
    EXPECT_FALSE(Sum(vmd::testing::WithFrameSize(jpeg, 16000, 16000))) << "a size the bytes cannot hold";
    EXPECT_FALSE(Sum(QByteArray("BM not a jpeg")));
    // Begins like a JPEG but ends before any frame header.
    EXPECT_FALSE(Sum(jpeg.left(20)));
    // The whole file must give a sum, or the refusals above would prove nothing.
    EXPECT_TRUE(Sum(jpeg));
}

TEST(PictureFileCheckSum, AnyPictureAsOpeningItGives) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("a.jpg")), bmp = dir.filePath(QStringLiteral("b.bmp")),
                  cut = dir.filePath(QStringLiteral("c.jpg"));
    const QByteArray bytes = Compress(Busy(64, 48), TJSAMP_420, false);
    ASSERT_TRUE(vmd::testing::WriteFile(jpeg, bytes));
    ASSERT_TRUE(vmd::testing::WriteFile(cut, bytes.left(bytes.size() / 2)));
    ASSERT_TRUE(Busy(33, 21).save(bmp, "BMP"));
    // The JPEG can go the short way; the BMP fails the JPEG test and has to go through
    // LoadPicture.
    for (const QString& path : {jpeg, bmp}) EXPECT_EQ(PictureFileCheckSum(path), ImageCheckSum(LoadPicture(path)));

    QString error, loadError;
    EXPECT_FALSE(PictureFileCheckSum(cut, &error));
    // Called only for its message, which the short way's caller must see unchanged.
    LoadPicture(cut, &loadError);
    EXPECT_EQ(error, loadError);
    EXPECT_FALSE(PictureFileCheckSum(dir.filePath(QStringLiteral("none.jpg")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ファイルが見つかりません")));
}

// A folder or a named pipe given as the picture is named for what it is, and the pipe is
// not opened (that would wait for a writer for good).
TEST(PictureFileCheckSum, AFolderOrAPipeIsNoPictureFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder.jpg")), pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should the pipe be opened for reading after all, this writer lets the open return.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        while (!done) {
            // With O_NONBLOCK the open fails at once while nobody reads the pipe, so the thread
            // keeps polling instead of hanging. Closing straight after a success gives the reader
            // an end of file.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {folder, QStringLiteral("ファイルではなくフォルダです。")},
        {pipe, QStringLiteral("通常のファイルではありません。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error, loadError;
        EXPECT_FALSE(PictureFileCheckSum(c.path, &error));
        EXPECT_TRUE(LoadPicture(c.path, &loadError).isNull());
        // Both values go into one arg call, so a percent sign in the path cannot be taken for a
        // placeholder.
        const QString expected = QStringLiteral("画像ファイル '%1' を読み込めませんでした。\n%2").arg(c.path, c.says);
        EXPECT_EQ(error, expected);
        EXPECT_EQ(loadError, expected);
    }
    // The loop above uses EXPECT, not ASSERT: returning before the join would destroy a running
    // std::thread, which ends the whole program.
    done = true;
    writer.join();
}

}  // namespace
}  // namespace vmd
