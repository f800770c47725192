// Image processing and the image range on the real window: the dialog loop with preview
// and abort, settings kept in the work files and per setting, the range cut out by two
// clicks, saved, and opened.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/effect_dialog_player.h"
#include "app/wall_test_fixture.h"
#include "dialogs/effect_dialog.h"
#include "document/work_files.h"
#include "geometry/ufunc.h"
#include "imaging/effect.h"

namespace vmd {
namespace {

void Press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Fixture for driving the real window. The tests queue the answers of dialogs and prompts first
// and trigger the command afterwards, because the command runs its dialogs itself and comes back
// only when they are finished.
class MainWindowEffects : public WallFixture {
protected:
    // A small picture with colours to change, opened in a shown window.
    MainWindow& openPicture() {
        MainWindow& w = start();
        w.resize(900, 700);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The sides differ so that a quarter turn shows in the size alone: 60 by 40 becomes 40 by
        // 60. Red runs from 40 to 217 and green from 200 down to 44, so no channel leaves 0 to 255
        // and neighbouring pixels differ.
        QImage image(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) image.setPixel(x, y, qRgb(40 + 3 * x, 200 - 4 * y, 90));
        path_ = pictures.filePath(QStringLiteral("pattern.bmp"));
        // BMP stores the pixels without loss, so the loaded picture has exactly these colours.
        EXPECT_TRUE(image.save(path_, "BMP"));
        w.LoadFile(path_);
        return w;
    }
    // Taken from the view, so a picture that was computed but never handed to the view fails the
    // comparison.
    QImage shown() { return view().picture().image(); }
    // Rendered afresh from the picture as loaded, with the same effect function the window uses.
    // The comparison therefore shows that the window applied these settings once, to the source
    // and not to an already processed picture; it does not check the pixel arithmetic itself.
    QImage expected(const TEffectSettings& s) { return ::vmd::Effect(window->sourcePicture(), s).image(); }

    QString path_;
};

TEST_F(MainWindowEffects, PreviewsThenAbortGiveBackThePictureAndTheSettings) {
    const struct {
        const char* how;
        // The three ways out must all end in the restore branch of the dialog loop, the one taken
        // for any result other than Ok or Preview.
        DialogStep abort;
    } cases[] = {
        {"中止", [](EffectDialog& d) { Press(d.abortButton()); }},
        {"Esc", [](EffectDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](EffectDialog& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        MainWindow& w = openPicture();
        const QImage before = shown();
        TEffectSettings seenSecond, seenThird;
        QSize sizeInThird;
        // One step for each dialog of the loop: two previews, then the abort. The steps write to
        // locals of this scope, which is sound because the trigger below returns only after the
        // last dialog has closed.
        PlayDialogs({
            [](EffectDialog& d) {
                d.chromaSlider()->setValue(-100);
                Press(d.previewButton());
            },
            [&](EffectDialog& d) {
                // Each round builds a new dialog, so these values can only have come back through
                // the document's settings.
                seenSecond = d.settings();
                Press(d.rotationChoice()->button(1));
                Press(d.previewButton());
            },
            [&](EffectDialog& d) {
                seenThird = d.settings();
                // Read while the third dialog is still open; after the abort the unturned picture
                // is back and the size would be 60 by 40 again.
                sizeInThird = shown().size();
                c.abort(d);
            },
        });
        w.action(QStringLiteral("imageEffects"))->trigger();
        // Each preview showed its picture and the dialog came back with its settings.
        EXPECT_EQ(seenSecond, (TEffectSettings{.Chroma = -100}));
        // The second preview adds the turn to the chroma of the first, since its dialog started
        // from the settings previewed before.
        EXPECT_EQ(seenThird, (TEffectSettings{.Rotate = 1, .Chroma = -100}));
        EXPECT_EQ(sizeInThird, QSize(40, 60));
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(w.document().EffectSettings, TEffectSettings{});
        // Previews write to the document's settings but do not mark it as changed; only Ok does.
        EXPECT_EQ(w.document().Changed, 0);
        EXPECT_TRUE(ErrorTrail::instance().empty());
    }
}

TEST_F(MainWindowEffects, OkKeepsTheSettingsInTheWorkFilesForTheNextOpening) {
    MainWindow& w = openPicture();
    // Entry 0 is a filler: the corners are counted from 1, as in BasePoint.
    const TDPoint corners[5] = {{}, {10, 10}, {50, 12}, {52, 30}, {8, 32}};
    ASSERT_TRUE(doc().SetReferenceRectangle(corners));
    const TEffectSettings wanted{.Rotate = 1, .Sharp = 30, .RevRed = 1};
    PlayDialogs({[](EffectDialog& d) {
        Press(d.rotationChoice()->button(1));
        d.sharpnessSlider()->setValue(30);
        Press(d.invertRedCheck());
        Press(d.okButton());
    }});
    w.action(QStringLiteral("imageEffects"))->trigger();
    EXPECT_EQ(doc().EffectSettings, wanted);
    EXPECT_EQ(doc().Changed, 1);
    EXPECT_EQ(shown(), expected(wanted));
    EXPECT_EQ(shown().size(), QSize(40, 60));
    // The measurements keep their image coordinates on the turned picture.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(doc().base().BasePoint[i], corners[i]) << i;

    prompter->yesNoAnswers = {true};  // keep the picture's settings
    // Closing runs the close sequence, which leaves the picture through the session; the second
    // window can then find the settings only in what was stored on disk.
    w.close();
    MainWindow& again = start();
    again.LoadFile(path_);
    EXPECT_EQ(again.document().EffectSettings, wanted);
    EXPECT_EQ(shown(), expected(wanted));
    EXPECT_EQ(again.sourcePicture().image().size(), QSize(60, 40)) << "the picture as loaded is kept unchanged";
    EXPECT_EQ(again.document().base().BaseState, 1);
}

// Each setting carries its own values; switching shows the picture with the values of the
// setting chosen. A setting never used keeps the values shown until now.
TEST_F(MainWindowEffects, SwitchingTheSettingShowsItsOwnValues) {
    MainWindow& w = openPicture();
    const auto choose = [&](TEffectSettings s) {
        PlayDialogs({[s](EffectDialog& d) {
            d.setSettings(s);
            Press(d.okButton());
        }});
        w.action(QStringLiteral("imageEffects"))->trigger();
    };
    // Setting 1 gets grey. Setting 2, used for the first time, takes over grey and is then given
    // inverted. Going back to 1 must show grey again, and returning to 2 must show inverted, so
    // neither overwrites the other.
    const TEffectSettings grey{.Chroma = -100}, inverted{.RevGreen = 1};
    choose(grey);
    w.action(QStringLiteral("settingMenu2"))->trigger();
    EXPECT_EQ(doc().EffectSettings, grey);
    EXPECT_EQ(shown(), expected(grey));
    choose(inverted);
    w.action(QStringLiteral("settingMenu1"))->trigger();
    EXPECT_EQ(doc().EffectSettings, grey);
    EXPECT_EQ(shown(), expected(grey));
    w.action(QStringLiteral("settingMenu2"))->trigger();
    EXPECT_EQ(shown(), expected(inverted));
}

// Two clicks on the shown picture, the save dialog answered, the cut-out opened.
TEST_F(MainWindowEffects, ImageRangeIsSavedAndOpenedWithAnEmptyDocument) {
    // The chosen type decides over the typed name: abc.jpg saved as bmp is written as abc.bmp with
    // BMP content.
    const struct {
        const char* type;
        const char* typed;
        const char* written;
        const char* format;
    } cases[] = {
        {"jpeg files (*.jpg)", "cut.jpg", "cut.jpg", "jpeg"},
        {"bmp files (*.bmp)", "abc.jpg", "abc.bmp", "bmp"},
    };
    const QString wall = QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MainWindow& w = openWall();
        referenceOnDoor();
        // Must be read now: opening the cut-out replaces the document, and the key of the wall's
        // work files is built from this checksum.
        const int32_t wallChecksum = doc().ImageCheckSum;
        w.settings().ImageFolder = pictures.path().toStdString();
        // Occupies the first numbered name, so the dialog has to propose wall_2.
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(pictures.filePath(QStringLiteral("wall_1.jpg")), "JPG"));
        prompter->saveAnswers = {pictures.filePath(QLatin1String(c.typed))};
        prompter->saveTypes = {QLatin1String(c.type)};
        prompter->yesNoAnswers = {true};  // keep the wall's measurements

        trigger("imageRange");
        ASSERT_EQ(doc().ModeCode, 24);
        // The first click lies to the right of the second, so the range must also work with its
        // corners given in reverse horizontal order.
        const TDPoint from{700, 300}, to{320, 820};
        click(from);
        EXPECT_EQ(doc().OperationStep, 1);
        moveTo(to);
        // Converted before the second click, because that click saves and opens the cut-out and
        // the view then maps a different picture. Going through the view pixel gives the point a
        // click really yields, not the ideal one.
        const TDPoint a = imagePoint(at(from)), b = imagePoint(at(to));
        click(to);

        ASSERT_EQ(prompter->saveDialogs.size(), 1u);
        const auto& request = prompter->saveDialogs[0];
        EXPECT_EQ(request.caption, QStringLiteral("画像範囲出力"));
        EXPECT_EQ(request.folder, pictures.path());
        EXPECT_EQ(request.fileName, QStringLiteral("wall_2"));
        EXPECT_EQ(request.filter, QStringLiteral("jpeg files (*.jpg);;bmp files (*.bmp)"));

        const QString written = pictures.filePath(QLatin1String(c.written));
        QImageReader reader(written);
        // Without this the reader could go by the extension, and a file with the wrong content
        // under the right name might pass.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        // The size is the difference of the rounded corners, with no extra pixel for the far edge:
        // corners at exactly 700,300 and 320,820 give 380 by 520.
        EXPECT_EQ(reader.size(), QSize(std::abs(RoundToInt(a.x) - RoundToInt(b.x)), std::abs(RoundToInt(a.y) - RoundToInt(b.y))));
        EXPECT_EQ(doc().ImageFileName, written.toStdString());
        EXPECT_EQ(view().picture().image().size(), reader.size());
        EXPECT_EQ(doc().base().BaseState, 0);
        EXPECT_EQ(doc().ModeCode, 0);
        EXPECT_EQ(w.settings().LastFileName[1], written.toStdString());

        // The wall's reference was kept for it before the cut-out was opened.
        const QString key = QString::fromStdString(WorkFileKey(wall.toStdString(), wallChecksum));
        const QByteArray kept = readAll(tempFile(key + QStringLiteral("[1].tmp")));
        // Stops the test before a byte is read from a missing or cut-off file.
        ASSERT_GE(kept.size(), 8);
        EXPECT_EQ(kept[4], 1);
        EXPECT_TRUE(ErrorTrail::instance().empty());
    }
}

// Two clicks on one spot span no range, so the first point stays and no dialog opens. The right
// click takes back that point but does not leave the mode.
TEST_F(MainWindowEffects, ASecondClickOnTheFirstPointKeepsWaiting) {
    MainWindow& w = openWall();
    trigger("imageRange");
    click({500, 400});
    click({500, 400});
    EXPECT_EQ(doc().ModeCode, 24);
    EXPECT_EQ(doc().OperationStep, 1);
    EXPECT_TRUE(prompter->saveDialogs.empty());
    click({500, 400}, Qt::RightButton);
    EXPECT_EQ(doc().OperationStep, 0);
    EXPECT_EQ(doc().ModeCode, 24);
    EXPECT_TRUE(w.hasPicture());
}

// A range with nothing of the picture in it is refused with a message.
TEST_F(MainWindowEffects, ARangeWithoutPictureIsRefused) {
    // In order: wholly above and left of the picture, a line of zero width inside it, and wholly
    // to the right of it.
    const struct {
        TPoint a, b;
    } cases[] = {{{-60, -40}, {-5, -5}}, {{200, 100}, {200, 600}}, {{1700, 100}, {1900, 300}}};
    MainWindow& w = openWall();
    for (const auto& c : cases) {
        trigger("imageRange");
        // The prompter serves all the cases, so old warnings would spoil the count of one below.
        prompter->warnings.clear();
        w.cutImageRange(c.a, c.b);
        ASSERT_EQ(prompter->warnings.size(), 1u);
        EXPECT_NE(prompter->warnings[0].find("範囲"), std::string::npos);
        EXPECT_TRUE(prompter->saveDialogs.empty());
    }
    EXPECT_EQ(doc().ImageFileName, VMD_SOURCE_DIR "/samples/wall.jpg");
}

// A file that the chosen type's extension leads to is not written over unasked.
TEST_F(MainWindowEffects, AnotherFileOfTheFinalNameIsNotOverwrittenUnasked) {
    MainWindow& w = openWall();
    w.settings().ImageFolder = pictures.path().toStdString();
    const QString existing = pictures.filePath(QStringLiteral("keep.bmp"));
    ASSERT_TRUE(QImage(3, 3, QImage::Format_RGB32).save(existing, "BMP"));
    // With the bmp type chosen, keep.jpg becomes keep.bmp, a name the save dialog never asked
    // about, so the window has to ask itself.
    prompter->saveAnswers = {pictures.filePath(QStringLiteral("keep.jpg"))};
    prompter->saveTypes = {QStringLiteral("bmp files (*.bmp)")};
    prompter->yesNoAnswers = {false};
    trigger("imageRange");
    w.cutImageRange({100, 100}, {300, 200});
    ASSERT_EQ(prompter->questions.size(), 1u);
    EXPECT_NE(prompter->questions[0].find("keep.bmp"), std::string::npos);
    // The range would have given 200 by 100 pixels, so 3 by 3 shows that the old file survived the
    // refusal.
    EXPECT_EQ(QImageReader(existing).size(), QSize(3, 3));
    EXPECT_EQ(doc().ImageFileName, VMD_SOURCE_DIR "/samples/wall.jpg");
}

}  // namespace
}  // namespace vmd
