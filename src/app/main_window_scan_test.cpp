// Scanning on the real window with SANE's `test` backend: the device chosen, each page
// offered for saving in the chosen type, the last saved page opened; discarding,
// failures, and Esc during a slow scan while the window keeps repainting.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <future>

#include "app/app_test_fixture.h"
#include "app/status_bar.h"
#include "dialogs/scan_dialog.h"
#include "imaging/scan_job.h"
#include "testsupport/test_scanners.h"
#include "testsupport/when_shown.h"
#include "view/image_view.h"

namespace vmd {
namespace {

const std::string kDiscarded = "スキャンデータを破棄しました.";
const std::string kFailed = "画像の取込ができませんでした.";
const QString kJpegType = QStringLiteral("jpeg files (*.jpg)");
const QString kBmpType = QStringLiteral("bmp files (*.bmp)");
const QSize kPage(595, 822);  // 210 x 290 mm at 72 dpi

QByteArray FormatOf(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

class MainWindowScan : public AppFixture {
protected:
    MainWindow& open(const QString& imageFolder) {
        MainWindow& w = start();
        w.resize(800, 600);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.settings().ImageFolder = imageFolder.toStdString();
        return w;
    }
    // Chooses the default device in the scanner dialog and runs the command.
    void scan(MainWindow& w) {
        WhenShown<ScanDialog>([](ScanDialog& d) { d.okButton()->click(); });
        w.action(QStringLiteral("scanPicture"))->trigger();
    }
    QStringList scans(const QString& folder) const {
        return QDir(folder).entryList({QStringLiteral("Scan_*"), QStringLiteral("abc*")}, QDir::Files);
    }
    QProgressBar* progressBar(MainWindow& w) { return w.statusBarPanels().progressBar(); }
};

// The type chosen decides the format and the extension, whatever was typed; the folder
// of the file becomes the image folder and the page is opened.
TEST_F(MainWindowScan, PageIsSavedInTheChosenTypeAndOpened) {
    const struct {
        QString type;
        const char* typed;
        const char* written;
        const char* format;
    } cases[] = {
        {kJpegType, "abc", "abc.jpg", "jpeg"},
        {kBmpType, "abc.jpg", "abc.bmp", "bmp"},
        {kJpegType, "abc.bmp", "abc.jpg", "jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestScanners config;
        QTemporaryDir folder, target;
        MainWindow& w = open(folder.path());
        prompter->saveAnswers = {target.filePath(QLatin1String(c.typed))};
        prompter->saveTypes = {c.type};
        scan(w);

        ASSERT_EQ(prompter->saveDialogs.size(), 1u);
        const SaveDialogSetup& dialog = prompter->saveDialogs[0];
        EXPECT_EQ(dialog.caption, QStringLiteral("スキャナ読込データ保存"));
        EXPECT_EQ(dialog.folder, folder.path());
        EXPECT_EQ(dialog.fileName, QStringLiteral("Scan_1"));
        EXPECT_EQ(dialog.filter, QStringLiteral("jpeg files (*.jpg);;bmp files (*.bmp)"));
        EXPECT_TRUE(dialog.defaultSuffix.isEmpty());

        const QString written = target.filePath(QLatin1String(c.written));
        EXPECT_EQ(scans(target.path()), QStringList{QLatin1String(c.written)});
        EXPECT_EQ(FormatOf(written), QByteArray(c.format));
        EXPECT_EQ(QImageReader(written).size(), kPage);
        EXPECT_EQ(w.document().ImageFileName, written.toStdString());
        EXPECT_EQ(w.imageView().picture().image().size(), kPage);
        EXPECT_EQ(w.settings().ImageFolder, target.path().toStdString());
        EXPECT_TRUE(prompter->informations.empty());
        EXPECT_TRUE(prompter->warnings.empty());
        EXPECT_EQ(progressBar(w)->value(), 0);
        EXPECT_TRUE(ErrorTrail::instance().empty());
    }
}

TEST_F(MainWindowScan, DeclinedSaveDiscardsThePageAndKeepsTheOpenPicture) {
    TestScanners config;
    MainWindow& w = open(pictures.path());
    const QString shown = makePicture(QStringLiteral("shown.jpg"), 60, 50);
    w.LoadFile(shown);
    for (const char* name : {"Scan_1.bmp", "Scan_2.jpg"})
        ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(pictures.filePath(QLatin1String(name))));
    prompter->saveAnswers = {QString()};
    scan(w);
    ASSERT_EQ(prompter->saveDialogs.size(), 1u);
    EXPECT_EQ(prompter->saveDialogs[0].fileName, QStringLiteral("Scan_3"));
    EXPECT_EQ(prompter->informations, std::vector<std::string>{kDiscarded});
    EXPECT_EQ(w.document().ImageFileName, shown.toStdString());
    EXPECT_EQ(w.imageView().picture().image().size(), QSize(60, 50));
    EXPECT_EQ(scans(pictures.path()), QStringList({"Scan_1.bmp", "Scan_2.jpg"}));
}

TEST_F(MainWindowScan, LeavingTheDeviceChoiceScansNothing) {
    TestScanners config;
    MainWindow& w = open(pictures.path());
    WhenShown<ScanDialog>([](ScanDialog& d) { d.cancelButton()->click(); });
    w.action(QStringLiteral("scanPicture"))->trigger();
    EXPECT_TRUE(prompter->saveDialogs.empty());
    EXPECT_TRUE(prompter->informations.empty());
    EXPECT_TRUE(prompter->warnings.empty());
}

// Every page of the feeder gets its own dialog with the next free name; the last page
// saved is opened, also when the user declined a later one.
TEST_F(MainWindowScan, FeederPagesEachGetTheirDialogAndTheLastSavedIsOpened) {
    for (const bool declineLast : {false, true}) {
        SCOPED_TRACE(declineLast);
        TestScanners config;
        QTemporaryDir folder;
        MainWindow& w = open(folder.path());
        w.setScanSettings({.widthMm = 30, .heightMm = 20, .source = QStringLiteral("Automatic Document Feeder")});
        for (int n = 1; n <= 10; ++n)
            prompter->saveAnswers.push_back(declineLast && n == 10 ? QString() : folder.filePath(QStringLiteral("Scan_%1").arg(n)));
        scan(w);
        ASSERT_EQ(prompter->saveDialogs.size(), 10u);
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(prompter->saveDialogs[n - 1].fileName, QStringLiteral("Scan_%1").arg(n));
        const int last = declineLast ? 9 : 10;
        EXPECT_EQ(scans(folder.path()).size(), last);
        EXPECT_EQ(w.document().ImageFileName, folder.filePath(QStringLiteral("Scan_%1.jpg").arg(last)).toStdString());
        EXPECT_TRUE(prompter->informations.empty());
    }
}

TEST_F(MainWindowScan, DeviceFailingWhileReadingIsReportedAndTheOpenPictureStays) {
    TestScanners config({QStringLiteral("read-status-code \"SANE_STATUS_IO_ERROR\"")});
    MainWindow& w = open(pictures.path());
    const QString shown = makePicture(QStringLiteral("shown.jpg"), 60, 50);
    w.LoadFile(shown);
    scan(w);
    EXPECT_EQ(prompter->warnings, std::vector<std::string>{kFailed});
    EXPECT_TRUE(prompter->saveDialogs.empty());
    EXPECT_EQ(w.document().ImageFileName, shown.toStdString());
    EXPECT_EQ(w.imageView().picture().image().size(), QSize(60, 50));
    EXPECT_TRUE(TestDeviceIsClosed());
}

// A page that cannot be written stops the run; the error travels the trail.
TEST_F(MainWindowScan, PageThatCannotBeWrittenStopsTheScanOnTheTrail) {
    TestScanners config;
    MainWindow& w = open(pictures.path());
    prompter->saveAnswers = {pictures.filePath(QStringLiteral("missing/abc.jpg"))};
    scan(w);
    ASSERT_EQ(prompter->warnings.size(), 1u);
    EXPECT_NE(prompter->warnings[0].find("abc.jpg"), std::string::npos);
    EXPECT_EQ(ErrorTrail::instance().lines(), std::vector<std::string>{"mnScanClick"});
    EXPECT_FALSE(w.hasPicture());
    EXPECT_TRUE(TestDeviceIsClosed());
}

// The test device takes about a second for the page. Meanwhile the window repaints and
// shows the progress, takes no commands and will not close; Esc stops the scan with
// no file written and the device closed.
TEST_F(MainWindowScan, EscDuringASlowScanStopsItWhileTheWindowRepaints) {
    TestScanners config({QStringLiteral("read-delay true"), QStringLiteral("read-delay-duration 50000")});
    MainWindow& w = open(pictures.path());
    QToolButton* openButton = w.findChild<QToolButton*>(QStringLiteral("openButton"));
    ASSERT_TRUE(openButton && openButton->isVisible());

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    w.imageView().installEventFilter(&counter);
    int progressSeen = 0, paintsWhileScanning = -1;
    bool closed = true, escSent = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const int progress = progressBar(w)->value();
        if (progress <= 0 || escSent) return;
        if (paintsWhileScanning < 0) {
            paintsWhileScanning = 0;
            counter.paints = 0;
            closed = w.close();
            QTest::mouseClick(openButton, Qt::LeftButton);
        } else {
            paintsWhileScanning = counter.paints;
        }
        progressSeen = progress;
        if (paintsWhileScanning >= 2) {
            escSent = true;
            QTest::keyClick(&w, Qt::Key_Escape);
        } else {
            w.imageView().update();
        }
    });
    timer.start(10);
    scan(w);
    timer.stop();

    EXPECT_TRUE(escSent);
    EXPECT_GE(paintsWhileScanning, 2);
    EXPECT_GT(progressSeen, 0);
    EXPECT_LT(progressSeen, 100);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(prompter->openFolders.empty());  // the tool button did nothing
    EXPECT_TRUE(prompter->saveDialogs.empty());
    EXPECT_EQ(prompter->informations, std::vector<std::string>{kDiscarded});
    EXPECT_TRUE(scans(pictures.path()).isEmpty());
    EXPECT_EQ(progressBar(w)->value(), 0);
    EXPECT_TRUE(TestDeviceIsClosed());
}

// A device whose read returns only when `release` is set, cancel or not.
struct HangingDevice : PageSource {
    HangingDevice(std::shared_future<void> r, std::shared_ptr<std::atomic<bool>> reading)
        : release(std::move(r)), reading(std::move(reading)) {}
    bool feedsPages() const override { return false; }
    std::optional<QImage> readPage(const std::function<void(int)>&, const std::atomic<bool>&) override {
        *reading = true;
        release.wait();
        return QImage();
    }
    std::shared_future<void> release;
    std::shared_ptr<std::atomic<bool>> reading;
};

// A scanner still hanging from an earlier run, which was cancelled and left behind, holds
// back the next scan: the window says so at once and offers no device choice.
TEST_F(MainWindowScan, ScannerStillHangingFromAnEarlierRunIsSaidAndNoScanStarts) {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    const auto reading = std::make_shared<std::atomic<bool>>(false);
    {
        ScanJob hanging([released, reading] { return std::make_unique<HangingDevice>(released, reading); });
        hanging.setPatience({.silentAfter = std::chrono::hours(1), .leaveAfter = std::chrono::milliseconds(10)});
        QTimer cancelWhenReading;
        QObject::connect(&cancelWhenReading, &QTimer::timeout, [&hanging, reading] {
            if (*reading) hanging.cancel();
        });
        cancelWhenReading.start(2);
        ASSERT_EQ(hanging.run([](const QImage&) {}, [](int) {}).status, ScanJob::Outcome::LeftBehind);
    }
    const QString busy = ScanJob::WhyNoRun();
    ASSERT_FALSE(busy.isEmpty());

    TestScanners config;
    MainWindow& w = open(pictures.path());
    bool choiceOffered = false;
    QTimer closeChoice;  // ends the device choice should it come up
    QObject::connect(&closeChoice, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<ScanDialog*>(QApplication::activeModalWidget())) {
            choiceOffered = true;
            d->cancelButton()->click();
        }
    });
    closeChoice.start(10);
    w.action(QStringLiteral("scanPicture"))->trigger();
    closeChoice.stop();
    EXPECT_FALSE(choiceOffered);
    EXPECT_EQ(prompter->warnings, std::vector<std::string>{busy.toStdString()});

    release.set_value();
    EXPECT_TRUE(QTest::qWaitFor([] { return ScanJob::WhyNoRun().isEmpty(); }, 10000));
}

}  // namespace
}  // namespace vmd
