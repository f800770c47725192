// Lens correction through the real window: the question when a picture of a camera with a
// profile opens, the status bar, the choice kept with the measurements and not asked again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/app_test_fixture.h"
#include "app/status_bar.h"
#include "document/lens_file.h"
#include "imaging/test_lens_scene.h"
#include "imaging/test_pictures.h"

namespace vmd {
namespace {

using namespace testing_lens;

constexpr const char* kLensQuestion = "レンズ補正を適用しますか";

class LensInWindow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("lenses")));
        QFile profile(data.filePath(QStringLiteral("lenses/virtual.yml")));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(QByteArray::fromStdString(EncodeLensProfile(VirtualCamera())));
    }

    // A JPEG of the virtual camera's size that names `model` of "Virtual" in its EXIF.
    QString cameraPicture(const QString& name, const char* model) {
        const QString plain = makePicture(QStringLiteral("plain-") + name, 1200, 900);
        QFile in(plain);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QString path = pictures.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(testing::WithSegment(in.readAll(), testing::ExifCameraSegment("Virtual", model)));
        return path;
    }

    int lensQuestions() const {
        int n = 0;
        for (const std::string& q : prompter->questions) n += q.find(kLensQuestion) != std::string::npos;
        return n;
    }

    QLabel* lensPanel() { return window->findChild<QLabel*>(QStringLiteral("StatusPanelLens")); }
};

TEST_F(LensInWindow, AskedOnceAppliedAndShownAndKeptWithTheMeasurements) {
    MainWindow& w = start();
    const QString wall = cameraPicture(QStringLiteral("wall.jpg"), "Barrel 1");
    prompter->yesNoAnswers = {true};
    w.LoadFile(wall);
    EXPECT_EQ(lensQuestions(), 1);
    ASSERT_TRUE(w.document().Lens.applied());
    EXPECT_EQ(w.document().Lens.Profile, VirtualCamera());
    ASSERT_NE(lensPanel(), nullptr);
    EXPECT_FALSE(lensPanel()->isHidden());
    EXPECT_TRUE(lensPanel()->text().contains(QStringLiteral("Virtual Barrel 1")));
    // The values are those of the undistorted clicks; the clicks stay as they are.
    EXPECT_NE(&w.document().measure().plane, &w.document().Plane);

    // Kept when the picture is left ("保存しますか" answered yes), not asked again.
    prompter->yesNoAnswers = {true};
    w.LoadFile(makePicture(QStringLiteral("other.jpg"), 640, 480));
    EXPECT_FALSE(w.document().Lens.applied());
    EXPECT_TRUE(lensPanel()->isHidden());
    w.LoadFile(wall);
    EXPECT_EQ(lensQuestions(), 1);
    EXPECT_TRUE(w.document().Lens.applied());
    EXPECT_FALSE(lensPanel()->isHidden());
    EXPECT_EQ(prompter->unanswered, 0);
}

TEST_F(LensInWindow, ADeclinedProfileIsRememberedAndAnotherCameraIsNotAsked) {
    MainWindow& w = start();
    const QString wall = cameraPicture(QStringLiteral("wall.jpg"), "Barrel 1");
    prompter->yesNoAnswers = {false, true};  // no lens; keep the settings when leaving
    w.LoadFile(wall);
    EXPECT_EQ(w.document().Lens.Choice, LensUse::Declined);
    EXPECT_TRUE(lensPanel()->isHidden());
    EXPECT_EQ(&w.document().measure().plane, &w.document().Plane);
    w.LoadFile(cameraPicture(QStringLiteral("other.jpg"), "Other 2"));
    EXPECT_EQ(w.document().Lens.Choice, LensUse::Undecided);
    w.LoadFile(wall);
    EXPECT_EQ(lensQuestions(), 1);
    EXPECT_EQ(w.document().Lens.Choice, LensUse::Declined);
    EXPECT_EQ(prompter->unanswered, 0);
}

TEST_F(LensInWindow, TheChoiceCanBeChangedLaterAsAnEditThatUndoTakesBack) {
    MainWindow& w = start();
    QAction* apply = w.action(QStringLiteral("applyLens"));
    w.LoadFile(makePicture(QStringLiteral("plain.jpg"), 640, 480));
    EXPECT_FALSE(apply->isEnabled());  // no profile known for this picture
    prompter->yesNoAnswers = {false};
    w.LoadFile(cameraPicture(QStringLiteral("wall.jpg"), "Barrel 1"));
    ASSERT_TRUE(apply->isEnabled());
    EXPECT_FALSE(apply->isChecked());

    apply->trigger();
    EXPECT_TRUE(w.document().Lens.applied());
    EXPECT_TRUE(apply->isChecked());
    EXPECT_FALSE(lensPanel()->isHidden());
    EXPECT_EQ(w.document().Changed, 1);

    w.action(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(w.document().Lens.Choice, LensUse::Declined);
    EXPECT_FALSE(apply->isChecked());
    EXPECT_TRUE(lensPanel()->isHidden());
    w.action(QStringLiteral("redo"))->trigger();
    EXPECT_TRUE(w.document().Lens.applied());
    EXPECT_EQ(prompter->unanswered, 0);
}

}  // namespace
}  // namespace vmd
