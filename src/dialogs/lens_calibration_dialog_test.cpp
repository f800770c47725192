/*
 * Runs the lens calibration dialog from the choice of photos to the saved profile, on chessboard
 * pictures rendered through a virtual camera. Each test writes JPEG files into a temporary folder,
 * hands them to the dialog, starts the worker and waits in the event loop for calibrationEnded
 * before it looks at the result. The cases cover a good run, stopping and closing during a run,
 * saving without a camera name, and photos that no single lens explains.
 */
#include "dialogs/lens_calibration_dialog.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "dialogs/test_prompter.h"
#include "document/lens_file.h"
#include "imaging/test_lens_scene.h"
#include "imaging/test_pictures.h"

namespace vmd {
namespace {

using namespace testing_lens;

// Chessboard photos of `camera`, JPEG files that name the virtual camera in their EXIF.
QStringList WritePhotos(const QString& folder, int count, const LensProfile& camera = VirtualCamera(),
                        int first = 0) {
    // `first` picks both the views and the file numbers, so two calls with separate ranges can
    // share a folder without overwriting each other.
    QStringList paths;
    const std::vector<Pose> views = ChessboardViews();
    for (int i = first; i < first + count; ++i) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ChessboardPhoto(camera, views[static_cast<size_t>(i)]).save(&buffer, "JPG", 97);
        const QString path = folder + QStringLiteral("/board%1.jpg").arg(i);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The camera names are put into the finished JPEG bytes, and the dialog's make and model
        // boxes are expected to be filled from them.
        file.write(testing::WithSegment(jpeg, testing::ExifCameraSegment("Virtual", "Barrel 1")));
        paths << path;
    }
    return paths;
}

TEST(LensCalibrationDialog, CalibratesOnAWorkerAndSavesTheProfileIntoTheLensFolder) {
    QTemporaryDir dir;
    TestPrompter prompter;
    int chooserCalls = 0;
    // The photos go beside the lenses folder, which the test itself does not create.
    const QStringList photos = WritePhotos(dir.path(), 6);
    LensCalibrationDialog dialog(dir.path() + QStringLiteral("/lenses"), QString(), prompter, [&] {
        ++chooserCalls;
        return photos;
    });
    EXPECT_FALSE(dialog.startButton()->isEnabled());
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    dialog.chooseButton()->click();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(dialog.photos(), photos);
    ASSERT_TRUE(dialog.startButton()->isEnabled());

    // The spy is connected before the click, so the end of the run cannot be missed.
    QSignalSpy finished(&dialog, &LensCalibrationDialog::calibrationEnded);
    dialog.startButton()->click();
    EXPECT_TRUE(dialog.stopButton()->isEnabled());
    EXPECT_FALSE(dialog.chooseButton()->isEnabled());
    ASSERT_TRUE(finished.wait(60000));
    // One progress step for each photo: six photos end at 6.
    EXPECT_EQ(dialog.progressBar()->value(), 6);
    EXPECT_TRUE(dialog.resultLabel()->text().contains(QStringLiteral("再投影誤差")))
        << dialog.resultLabel()->text().toStdString();
    EXPECT_TRUE(dialog.resultLabel()->text().contains(QStringLiteral("6 / 6 枚")));
    EXPECT_TRUE(dialog.warningLabel()->text().isEmpty());
    EXPECT_EQ(dialog.makeEdit()->text(), QStringLiteral("Virtual"));
    EXPECT_EQ(dialog.modelEdit()->text(), QStringLiteral("Barrel 1"));
    ASSERT_TRUE(dialog.saveButton()->isEnabled());

    // The name is edited after the calibration, so the saved profile has to take the text of the
    // boxes and not the Barrel 1 of the photos. The space becomes an underscore in the file name.
    dialog.modelEdit()->setText(QStringLiteral("Barrel 2"));
    const QString saved = dialog.save();
    EXPECT_EQ(saved, dir.path() + QStringLiteral("/lenses/Virtual_Barrel_2.yml"));
    const std::optional<LensProfile> p = FindLensProfile((dir.path() + QStringLiteral("/lenses")).toStdString(),
                                                         "Virtual", "Barrel 2", 1200, 900);
    ASSERT_TRUE(p);
    // The recovered distortion may lie between -0.12 and -0.08.
    EXPECT_NEAR(p->k1, -0.1, 0.02);
    ASSERT_EQ(prompter.informations.size(), 1u);
}

TEST(LensCalibrationDialog, StopsWhenAskedAndWhenClosedWhileItRuns) {
    QTemporaryDir dir;
    TestPrompter prompter;
    const QStringList photos = WritePhotos(dir.path(), 4);
    {
        // The chooser is an empty function, so the photos come in through setPhotos and the choose
        // button is not pressed.
        LensCalibrationDialog dialog(dir.path(), QString(), prompter, {});
        dialog.setPhotos(photos);
        QSignalSpy finished(&dialog, &LensCalibrationDialog::calibrationEnded);
        dialog.start();
        dialog.stopButton()->click();
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_TRUE(dialog.resultLabel()->text().contains(QStringLiteral("中止しました")))
            << dialog.resultLabel()->text().toStdString();
        EXPECT_FALSE(dialog.saveButton()->isEnabled());
        EXPECT_FALSE(dialog.profile());
    }
    // Closed while it runs: the worker is stopped and joined, nothing reaches the dialog
    // after it is gone.
    auto* dialog = new LensCalibrationDialog(dir.path(), QString(), prompter, {});
    dialog->setPhotos(photos);
    dialog->start();
    dialog->reject();
    // running() asks whether the thread is joinable, so false here means that it was joined.
    // Destroying a joinable std::thread would end the program.
    EXPECT_FALSE(dialog->running());
    delete dialog;
    // Runs what is still queued, so that a late call into the deleted dialog would show up in this
    // test.
    QCoreApplication::processEvents();
}

TEST(LensCalibrationDialog, SavingWithoutACameraNameAsksForOne) {
    QTemporaryDir dir;
    TestPrompter prompter;
    LensCalibrationDialog dialog(dir.path(), QString(), prompter, {});
    dialog.setPhotos(WritePhotos(dir.path(), 4));
    QSignalSpy finished(&dialog, &LensCalibrationDialog::calibrationEnded);
    dialog.start();
    ASSERT_TRUE(finished.wait(60000));
    dialog.makeEdit()->clear();
    // Spaces alone have to count as no name.
    dialog.modelEdit()->setText(QStringLiteral("  "));
    EXPECT_TRUE(dialog.save().isEmpty());
    ASSERT_EQ(prompter.warnings.size(), 1u);
    // An empty make and an empty model joined by the underscore would give this file name.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/_.yml")));
}

// Photos of two lenses under one name: no single profile fits them, which the error shows.
TEST(LensCalibrationDialog, WarnsOfAReprojectionErrorAboveAPixel) {
    QTemporaryDir dir;
    TestPrompter prompter;
    LensProfile other = VirtualCamera();
    other.k1 = 0.2;
    other.cx += 150;
    other.cy -= 120;
    LensCalibrationDialog dialog(dir.path(), QString(), prompter, {});
    // The second lens starts at view 4: board0 to board3 come from the first camera, board4 to
    // board7 from the other.
    dialog.setPhotos(WritePhotos(dir.path(), 4) + WritePhotos(dir.path(), 4, other, 4));
    QSignalSpy finished(&dialog, &LensCalibrationDialog::calibrationEnded);
    dialog.start();
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_TRUE(dialog.profile());
    EXPECT_GT(dialog.profile()->ReprojectionError, 1.0);
    EXPECT_TRUE(dialog.warningLabel()->text().contains(QStringLiteral("1 画素を超えています")))
        << dialog.warningLabel()->text().toStdString();
    // It can still be saved: the user decides, warned.
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
}

}  // namespace
}  // namespace vmd
