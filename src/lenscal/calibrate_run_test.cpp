/*
 * Tests the option parser on argument lists and RunCalibrate end to end on files in a temporary
 * folder. WritePhotos renders chessboard views of a virtual camera and saves them as JPEG files
 * with its name in their EXIF, so a run can be judged against a known camera. The run tests check
 * the returned status, the text on both streams and the files left on disk. Each test has its own
 * folder, which QTemporaryDir removes at the end.
 */
#include "lenscal/calibrate_run.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>

#include "document/atomic_file.h"
#include "document/lens_file.h"
#include "imaging/test_lens_scene.h"
#include "imaging/test_pictures.h"

namespace vmd {
namespace {

using namespace testing_lens;

TEST(CalibrateOptions, ReadsTheUsageAndRefusesTheRest) {
    // Mixes the two ways to give a value, "--board 7x5" and "--square=30.5"; --k3 must not swallow
    // the photo after it.
    const CalibrateOptions o =
        ParseCalibrateOptions({"--board", "7x5", "--square=30.5", "-o", "p.yml", "--make", "Acme", "--k3", "a.jpg", "b.jpg"});
    EXPECT_EQ(o.board.Columns, 7);
    EXPECT_EQ(o.board.Rows, 5);
    EXPECT_EQ(o.board.SquareMm, 30.5);
    EXPECT_EQ(o.out, "p.yml");
    EXPECT_EQ(o.make, "Acme");
    EXPECT_TRUE(o.fitK3);
    EXPECT_EQ(o.photos, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    const CalibrateOptions d = ParseCalibrateOptions({"x.jpg"});
    EXPECT_EQ(d.board.Columns, 9);
    EXPECT_EQ(d.board.Rows, 6);
    EXPECT_EQ(d.board.SquareMm, 25);
    EXPECT_TRUE(d.out.empty());
    // Apart from the empty list and the lone "-o", each list names a photo, so that a missing
    // photo cannot be what makes it throw.
    const std::vector<std::vector<std::string>> wrong = {
        {},  {"--board", "9", "a.jpg"}, {"--board", "1x6", "a.jpg"}, {"--board", "9x6x2", "a.jpg"},
        {"--square", "0", "a.jpg"}, {"--square", "abc", "a.jpg"}, {"-o"}, {"--unknown", "a.jpg"}, {"-o", "", "a.jpg"},
    };
    for (const auto& args : wrong) EXPECT_THROW(ParseCalibrateOptions(args), UsageError) << ::testing::PrintToString(args);
    EXPECT_TRUE(ParseCalibrateOptions({"--help"}).help);
    EXPECT_EQ(ParseCalibrateOptions({"--board-pdf", "b.pdf"}).boardPdf, "b.pdf");
    EXPECT_THROW(ParseCalibrateOptions({"--board-pdf", "b.pdf", "a.jpg"}), UsageError);
}

// Chessboard photos of the virtual camera as JPEG files that name it in their EXIF.
std::vector<std::string> WritePhotos(const QString& folder, int count) {
    const LensProfile camera = VirtualCamera();
    std::vector<std::string> paths;
    const std::vector<Pose> views = ChessboardViews();
    // The views are indexed without a check, so count must not exceed the number that
    // ChessboardViews returns.
    for (int i = 0; i < count; ++i) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The JPEG is made in memory first because the EXIF segment is put into its bytes before
        // they reach the disk. EXPECT rather than ASSERT, since ASSERT needs a function that
        // returns void.
        EXPECT_TRUE(ChessboardPhoto(camera, views[static_cast<size_t>(i)]).save(&buffer, "JPG", 97));
        const QString path = folder + QStringLiteral("/board%1.jpg").arg(i);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The QFile closes at the end of each pass, so the bytes are on disk before a caller reads
        // the path.
        file.write(testing::WithSegment(jpeg, testing::ExifCameraSegment("Virtual", "Barrel 1")));
        paths.push_back(path.toStdString());
    }
    return paths;
}

TEST(CalibrateRun, WritesTheProfileOfTheCameraIntoTheLensFolder) {
    QTemporaryDir dir;
    const std::string lenses = dir.path().toStdString() + "/lenses";
    CalibrateOptions o;
    o.photos = WritePhotos(dir.path(), 8);
    // A ninth photo that does not exist: the run must go on without it, count "8 / 9" and name it
    // on err.
    o.photos.push_back(dir.path().toStdString() + "/missing.jpg");
    std::ostringstream out, err;
    ASSERT_EQ(RunCalibrate(o, lenses, out, err), kCalibrateOk) << err.str();
    // Looks the profile up by make, model and picture size, which shows that the names came
    // through from the EXIF, as no --make or --model was given.
    const std::optional<LensProfile> p = FindLensProfile(lenses, "Virtual", "Barrel 1", 1200, 900);
    ASSERT_TRUE(p) << out.str();
    EXPECT_NEAR(p->k1, -0.1, 0.015);
    EXPECT_LT(p->ReprojectionError, 0.3);
    EXPECT_NE(out.str().find("使った写真: 8 / 9 枚"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("missing.jpg: 読み込めません"), std::string::npos) << err.str();
    // This word appears only in the message about a large reprojection error.
    EXPECT_EQ(err.str().find("警告"), std::string::npos);
}

// Runs three times with the same options object, changing only what the next case needs. The lens
// folder may be empty because o.out is set each time.
TEST(CalibrateRun, TooFewBoardsOrAnUnwritableFileFailWithTheirStatus) {
    QTemporaryDir dir;
    CalibrateOptions o;
    o.photos = WritePhotos(dir.path(), 2);
    o.out = dir.path().toStdString() + "/p.yml";
    std::ostringstream out, err;
    EXPECT_EQ(RunCalibrate(o, "", out, err), kCalibrateFailed);
    EXPECT_NE(err.str().find("2 枚だけ"), std::string::npos) << err.str();
    EXPECT_FALSE(RegularFileExists(o.out));

    // Four boards are enough to calibrate, so the failure that follows comes from the missing
    // folder, which is not created for an explicit output path.
    o.photos = WritePhotos(dir.path(), 4);
    o.out = dir.path().toStdString() + "/no/such/folder/p.yml";
    o.make = "Given";
    EXPECT_EQ(RunCalibrate(o, "", out, err), kCalibrateUnwritable);
    o.out = dir.path().toStdString() + "/p.yml";
    EXPECT_EQ(RunCalibrate(o, "", out, err), kCalibrateOk);
    const std::optional<LensProfile> p = DecodeLensProfile(*ReadWholeFile(o.out, kMaxLensFileBytes));
    ASSERT_TRUE(p);
    // The given make replaces the "Virtual" of the EXIF, while the model, not given, is kept.
    EXPECT_EQ(p->Make, "Given");
    EXPECT_EQ(p->Model, "Barrel 1");
}

// The lens folder is empty and no photos are given, as this mode returns before using either.
TEST(CalibrateRun, WritesTheBoardToPrint) {
    QTemporaryDir dir;
    CalibrateOptions o = ParseCalibrateOptions({"--board-pdf", dir.path().toStdString() + "/b.pdf"});
    std::ostringstream out, err;
    EXPECT_EQ(RunCalibrate(o, "", out, err), kCalibrateOk) << err.str();
    EXPECT_EQ(ReadWholeFile(o.boardPdf, 1 << 20)->substr(0, 5), "%PDF-");
    // 20 x 15 inner corners make 21 x 16 squares; at the default 25 mm that is 525 x 400 mm, far
    // beyond A4 at 297 x 210 mm.
    o = ParseCalibrateOptions({"--board", "20x15", "--board-pdf", dir.path().toStdString() + "/c.pdf"});
    EXPECT_EQ(RunCalibrate(o, "", out, err), kCalibrateUsage);
}

}  // namespace
}  // namespace vmd
