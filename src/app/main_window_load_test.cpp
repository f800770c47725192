// Opening pictures: the recent-file list, the work files of the outgoing and the incoming
// picture, pictures that cannot be loaded, the open dialog and dropped files.
#include <QAction>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QUrl>

#include "app/app_test_fixture.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "document/work_files.h"
#include "view/image_view.h"

namespace vmd {
namespace {

using MainWindowLoad = AppFixture;

// Copies slots 1 to 5 of LastFileName, which is indexed from 1, newest first. Unused slots come
// back as empty strings, so comparing the whole vector checks order, duplicates and length at
// once.
std::vector<std::string> Recent(MainWindow& w) {
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) out.push_back(w.settings().LastFileName[n]);
    return out;
}

// A reference rectangle on the current plane, as the reference command leaves it.
void SetRectangle(Document& doc, double shift = 0) {
    // The four corners sit at indexes 1 to 4, with a default point in slot 0. `shift` moves x and
    // leaves y alone: with 3 the corners become (13,10), (53,12), (55,40) and (11,42).
    const TDPoint corners[5] = {{}, {10 + shift, 10}, {50 + shift, 12}, {52 + shift, 40}, {8 + shift, 42}};
    // A failed ASSERT_TRUE returns from this helper, not from the calling test, and it compiles
    // here because the helper returns void.
    ASSERT_TRUE(doc.SetReferenceRectangle(corners));
    // The document has to count as changed, or leaving the picture would raise no question and the
    // yes/no answers queued by the tests would go unused.
    doc.MarkChanged();
}

TEST_F(MainWindowLoad, SamePictureTwiceStaysOnceAtTheTop) {
    MainWindow& w = start();
    const QString a = makePicture(QStringLiteral("a.jpg"), 40, 30);
    const QString b = makePicture(QStringLiteral("b.jpg"), 42, 30);
    w.LoadFile(a);
    w.LoadFile(b);
    // The list goes from {a} to {b, a} and then {a, b}: reopening a moves its entry up instead of
    // adding a second one.
    w.LoadFile(a);
    EXPECT_EQ(Recent(w), (std::vector<std::string>{a.toStdString(), b.toStdString(), "", "", ""}));
}

TEST_F(MainWindowLoad, SixPicturesPushTheFirstOut) {
    MainWindow& w = start();
    std::vector<std::string> opened;
    // Six loads into five slots: p0.jpg is the oldest and drops out, while p5.jpg ends in slot 1.
    // No document is edited, so no answers need to be queued.
    for (int i = 0; i < 6; ++i) {
        const QString p = makePicture(QStringLiteral("p%1.jpg").arg(i), 40 + i, 30);
        w.LoadFile(p);
        opened.push_back(p.toStdString());
    }
    EXPECT_EQ(Recent(w), (std::vector<std::string>{opened[5], opened[4], opened[3], opened[2], opened[1]}));
}

TEST_F(MainWindowLoad, OpenedPictureIsShownFittedWithAnEmptyDocumentInModeZero) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Both are switched off first, so that finding them checked after the load shows that
    // finishOpening turned them on.
    w.action(QStringLiteral("showReference"))->setChecked(false);
    w.action(QStringLiteral("showDistances"))->setChecked(false);
    const QString p = makePicture(QStringLiteral("big.jpg"), 3000, 2000);
    w.LoadFile(p);
    EXPECT_TRUE(w.hasPicture());
    EXPECT_EQ(w.imageView().picture().width(), 3000);
    EXPECT_EQ(w.document().ImageFileName, p.toStdString());
    EXPECT_EQ(w.document().ImageCheckSum, ImageCheckSum(w.imageView().picture()));
    EXPECT_EQ(w.document().CurrentPlane, 0);
    EXPECT_EQ(w.document().ModeCode, 0);
    EXPECT_TRUE(w.action(QStringLiteral("showReference"))->isChecked());
    EXPECT_TRUE(w.action(QStringLiteral("showDistances"))->isChecked());
    // The tighter side decides the scale, with a floor of 0.1. A 600 x 500 view gives min(0.2,
    // 0.25) = 0.2, and a 240 x 500 view would give 0.08, raised to 0.1.
    const double fit = std::min(w.imageView().width() / 3000.0, w.imageView().height() / 2000.0);
    EXPECT_DOUBLE_EQ(w.imageView().DispScale(), std::max(fit, 0.1));
    EXPECT_TRUE(w.action(QStringLiteral("zoomAll"))->isEnabled());
}

TEST_F(MainWindowLoad, ProgressBarShowsTheLoadAndReturnsToZero) {
    MainWindow& w = start();
    std::vector<int> values;
    QObject::connect(w.statusBarPanels().progressBar(), &QProgressBar::valueChanged,
                     [&](int v) { values.push_back(v); });
    w.LoadFile(makePicture(QStringLiteral("a.jpg"), 400, 300));
    ASSERT_FALSE(values.empty());
    // The maximum is tested rather than the last value, because LoadFile sets the bar back to 0
    // after decoding and that change is recorded too.
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), 100);
    EXPECT_EQ(w.statusBarPanels().progressBar()->value(), 0);
}

TEST_F(MainWindowLoad, OpeningInSettingThreeSavesItFirstAndOpensInSettingOne) {
    MainWindow& w = start();
    const QString a = makePicture(QStringLiteral("a.jpg"), 60, 50);
    const QString b = makePicture(QStringLiteral("b.jpg"), 62, 50);
    w.LoadFile(a);
    // Taken while a is still open, since the document holds the checksum of b after the next load
    // and the work file name of a depends on this value.
    const int32_t checksumA = w.document().ImageCheckSum;
    // The number is set directly, without going through a command that switches settings, so no
    // file for setting 1 of picture a comes into being on the way.
    w.document().CurrentSetting = 3;
    SetRectangle(w.document());
    prompter->yesNoAnswers = {true};
    w.LoadFile(b);
    EXPECT_EQ(prompter->questions.size(), 1u);
    EXPECT_EQ(w.document().CurrentSetting, 1);
    EXPECT_EQ(w.document().base().BaseState, 0);
    // Work files kept for a picture are named by a key made from its path and checksum, followed
    // by the setting number in brackets.
    const QString keyA = QString::fromStdString(WorkFileKey(a.toStdString(), checksumA));
    const QByteArray kept = readAll(tempFile(keyA + QStringLiteral("[3].tmp")));
    // An assertion rather than an expectation, so that the byte at index 4 is read only when the
    // file is long enough.
    ASSERT_GE(kept.size(), 231);
    EXPECT_EQ(kept[4], 1) << "the rectangle of setting 3 was saved";
    EXPECT_FALSE(QFile::exists(tempFile(keyA + QStringLiteral("[1].tmp")))) << "setting 1 was never written for a";
    // Nothing of picture a is left in the working set of picture b.
    EXPECT_FALSE(QFile::exists(tempFile(QStringLiteral("3.tmp"))));
}

TEST_F(MainWindowLoad, PictureKeptWithYesComesBackWithItsMeasurements) {
    MainWindow& w = start();
    const QString a = makePicture(QStringLiteral("a.jpg"), 60, 50);
    const QString b = makePicture(QStringLiteral("b.jpg"), 62, 50);
    w.LoadFile(a);
    // A shift other than the default gives this rectangle its own coordinates, which the
    // comparison after reopening must find again.
    SetRectangle(w.document(), 3);
    // A copy by value, because loading b replaces the document's base data before the comparison
    // is made.
    const TBaseData before = w.document().base();
    w.headerBar().widthBox()->setText(QStringLiteral("900"));
    w.headerBar().heightBox()->setText(QStringLiteral("1800"));
    prompter->yesNoAnswers = {true};
    w.LoadFile(b);
    EXPECT_EQ(w.document().base().BaseState, 0);
    // Picture b has no kept work files, so the box must show 1000 and not the 900 typed for a.
    EXPECT_EQ(w.headerBar().widthBox()->text(), QStringLiteral("1000"));

    w.LoadFile(a);
    // `questions` accumulates over the test: the one entry comes from leaving a, and leaving b
    // adds none.
    EXPECT_EQ(prompter->questions.size(), 1u) << "picture b was not changed, so nothing is asked for it";
    const Document& doc = w.document();
    EXPECT_EQ(doc.base().BaseState, 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(doc.base().BasePoint[i], before.BasePoint[i]) << i;
    EXPECT_EQ(w.headerBar().widthBox()->text(), QStringLiteral("900"));
    EXPECT_EQ(w.headerBar().heightBox()->text(), QStringLiteral("1800"));
    EXPECT_EQ(doc.WidthText, "900");
    // Reading measurements back must not count as an edit, otherwise leaving a again would ask
    // about keeping them.
    EXPECT_EQ(doc.Changed, 0);
}

TEST_F(MainWindowLoad, AnsweringNoKeepsNothingForThePicture) {
    MainWindow& w = start();
    const QString a = makePicture(QStringLiteral("a.jpg"), 60, 50);
    w.LoadFile(a);
    SetRectangle(w.document());
    // One answer covers the test: it is used when a is left for b, and b is unchanged when a is
    // opened again.
    prompter->yesNoAnswers = {false};
    w.LoadFile(makePicture(QStringLiteral("b.jpg"), 62, 50));
    w.LoadFile(a);
    EXPECT_EQ(w.document().base().BaseState, 0);
}

TEST_F(MainWindowLoad, PictureThatCannotBeLoadedLeavesTheCurrentOneAndNamesTheFile) {
    MainWindow& w = start();
    const QString good = makePicture(QStringLiteral("good.jpg"), 60, 50);
    w.LoadFile(good);
    SetRectangle(w.document());
    w.headerBar().widthBox()->setText(QStringLiteral("900"));
    const int32_t checkSum = w.document().ImageCheckSum;
    const QString title = w.windowTitle();
    const QString broken = pictures.filePath(QStringLiteral("broken.jpg"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first bytes are those of a JPEG, but text follows, so the file exists and starts
    // plausibly yet cannot be decoded. The space after \xE0 ends the hex escape.
    f.write("\xFF\xD8\xFF\xE0 this is not a picture");
    f.close();
    const QString missing = pictures.filePath(QStringLiteral("missing.jpg"));

    // Two ways to fail are run through the same checks: a file with undecodable content and a path
    // where no file was created.
    for (const QString& path : {broken, missing}) {
        SCOPED_TRACE(path.toStdString());
        // Warnings and the error trail are cleared on each pass so that their checks concern one
        // file. `questions` is left alone and must stay empty through both passes.
        prompter->warnings.clear();
        ErrorTrail::instance().clearForTest();
        prompter->openAnswers = {path};
        // Run through the command, because LoadFile itself throws FileError. Called directly it
        // would end the test with an exception instead of leaving a warning in the prompter.
        w.action(QStringLiteral("openPicture"))->trigger();
        ASSERT_EQ(prompter->warnings.size(), 1u);
        EXPECT_NE(prompter->warnings[0].find(path.toStdString()), std::string::npos) << prompter->warnings[0];
        EXPECT_TRUE(prompter->questions.empty()) << "nothing was put away, so nothing is asked";
        EXPECT_TRUE(w.hasPicture());
        EXPECT_TRUE(w.imageView().hasPicture());
        EXPECT_EQ(w.document().ImageFileName, good.toStdString());
        EXPECT_EQ(w.document().ImageCheckSum, checkSum);
        EXPECT_EQ(w.document().base().BaseState, 1);
        EXPECT_EQ(w.document().Changed, 1);
        EXPECT_EQ(w.headerBar().widthBox()->text(), QStringLiteral("900"));
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_TRUE(w.action(QStringLiteral("zoomAll"))->isEnabled());
        // LoadFile throws before it reaches PushRecentFile, so the failed path does not enter the
        // list.
        EXPECT_EQ(Recent(w), (std::vector<std::string>{good.toStdString(), "", "", "", ""}));
        // The innermost frame comes first: LoadFile, then the command that called it.
        EXPECT_EQ(ErrorTrail::instance().lines(), (std::vector<std::string>{"LoadFile", "mnOpenClick"}));
    }
    // The program goes on: the next picture opens normally, and the measurements of the
    // first are offered for keeping as usual.
    prompter->yesNoAnswers = {true};
    w.LoadFile(makePicture(QStringLiteral("next.jpg"), 61, 50));
    EXPECT_TRUE(w.hasPicture());
    EXPECT_EQ(prompter->questions.size(), 1u);
}

TEST_F(MainWindowLoad, BeforeTheFirstPictureAFailedOpenLeavesNoPicture) {
    MainWindow& w = start();
    prompter->openAnswers = {pictures.filePath(QStringLiteral("missing.jpg"))};
    w.action(QStringLiteral("openPicture"))->trigger();
    EXPECT_EQ(prompter->warnings.size(), 1u);
    EXPECT_FALSE(w.hasPicture());
    EXPECT_EQ(w.document().ImageFileName, "");
    // With no picture open, the brackets at the end of the title are empty.
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral("[]")));
    EXPECT_FALSE(w.action(QStringLiteral("zoomAll"))->isEnabled());
    EXPECT_EQ(Recent(w), (std::vector<std::string>{"", "", "", "", ""}));
}

TEST_F(MainWindowLoad, OpenDialogStartsInImageFolderWhichFollowsTheChoiceOnly) {
    MainWindow& w = start();
    // A folder other than the one holding the test pictures, so the later change of ImageFolder
    // can be told from its starting value.
    QTemporaryDir startHere;
    w.settings().ImageFolder = startHere.path().toStdString();
    // No answer is queued, so the prompter returns no file and openPicture leaves before it
    // touches ImageFolder.
    w.action(QStringLiteral("openPicture"))->trigger();  // cancelled
    ASSERT_EQ(prompter->openFolders.size(), 1u);
    EXPECT_EQ(prompter->openFolders[0], startHere.path());
    EXPECT_EQ(prompter->openFilters[0],
              QStringLiteral("画像ファイル (*.jpg *.jpeg *.JPG *.JPEG *.bmp *.BMP);;すべてのファイル (*)"));
    EXPECT_EQ(w.settings().ImageFolder, startHere.path().toStdString());
    EXPECT_FALSE(w.hasPicture());

    const QString p = makePicture(QStringLiteral("a.jpg"), 60, 50);
    prompter->openAnswers = {p};
    w.action(QStringLiteral("openPicture"))->trigger();
    EXPECT_TRUE(w.hasPicture());
    // openPicture stores the absolute folder of the chosen file. cleanPath brings the expected
    // path to the same normalized form.
    EXPECT_EQ(w.settings().ImageFolder, QDir::cleanPath(pictures.path()).toStdString());
}

TEST_F(MainWindowLoad, OpenToolButtonOpensLikeTheMenu) {
    MainWindow& w = start();
    w.show();
    // The button is clicked through a simulated mouse event, so the window must be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString p = makePicture(QStringLiteral("a.jpg"), 60, 50);
    prompter->openAnswers = {p};
    QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("openButton")), Qt::LeftButton);
    EXPECT_TRUE(w.hasPicture());
    EXPECT_EQ(w.settings().LastFileName[1], p.toStdString());
}

TEST_F(MainWindowLoad, DroppedFileOpensAndEntersTheRecentList) {
    MainWindow& w = start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QString p = makePicture(QStringLiteral("dropped.jpg"), 60, 50);
    // The drag events keep a pointer to the mime data and do not own it, so it is declared before
    // them and outlives both.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(p)});
    ImageView& view = w.imageView();
    const QPoint at = view.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes before the drop, as in a real drag. sendEvent delivers at once, so the
    // results can be checked without running the event loop.
    QCoreApplication::sendEvent(&view, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &drop);
    EXPECT_TRUE(w.hasPicture());
    EXPECT_EQ(w.document().ImageFileName, p.toStdString());
    EXPECT_EQ(w.settings().LastFileName[1], p.toStdString());
}

TEST_F(MainWindowLoad, StartAgainFindsRecentFilesOfTheLastRun) {
    MainWindow& first = start();
    const QString p = makePicture(QStringLiteral("a.jpg"), 60, 50);
    first.LoadFile(p);
    // The first window is closed before the second start, which must then find the list in what
    // the first run stored.
    first.close();
    MainWindow& second = start();
    EXPECT_EQ(second.settings().LastFileName[1], p.toStdString());
}

}  // namespace
}  // namespace vmd
