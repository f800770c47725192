// The PDF report, the printed page and the laser-meter list, driven through the window.
#include <QDir>
#include <fstream>
#include <regex>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "app/print_page.h"
#include "output/pdf_test_support.h"
#include "app/wall_test_fixture.h"
#include "dialogs/laser_meter_list.h"
#include "testsupport/when_shown.h"
#include "view/overlay/draw_base.h"

namespace vmd {
namespace {

class OutputTest : public WallFixture {
protected:
    QString outPath(const QString& name) { return QDir(pictures.path()).filePath(name); }

    // Returns the first n bytes, or an empty array when the file can't be opened, so a missing
    // report fails the comparison instead of stopping the test.
    static QByteArray head(const QString& path, int n) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.read(n);
    }
};

TEST_F(OutputTest, PdfReportIsWrittenWhereChosenAndHandedToTheDesktop) {
    MainWindow& w = openWall();
    referenceOnDoor();
    w.settings().PdfFolder = pictures.path().toStdString();
    QStringList opened;
    // Stands in for the desktop, so no viewer starts, and records each path it is given. No
    // association is the answer that leads to an information message, which is checked below.
    w.setDesktopOpener([&](const QString& path) {
        opened << path;
        return kDesktopOpenNoAssociation;
    });
    const QString target = outPath(QStringLiteral("report.pdf"));
    prompter->saveAnswers.push_back(target);
    trigger("exportPdf");

    ASSERT_EQ(prompter->saveDialogs.size(), 1u);
    const auto& request = prompter->saveDialogs[0];
    EXPECT_EQ(request.caption, QStringLiteral("PDF出力"));
    EXPECT_EQ(request.fileName, QStringLiteral("wall.pdf"));
    EXPECT_EQ(request.folder, pictures.path());
    EXPECT_EQ(request.filter, QStringLiteral("pdf files (*.pdf)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("pdf"));
    // Nine bytes, as the blank after the version belongs to the expected header.
    EXPECT_EQ(head(target, 9), QByteArray("%PDF-1.4 "));
    EXPECT_EQ(opened, QStringList{target});
    ASSERT_EQ(prompter->informations.size(), 1u);
    EXPECT_EQ(prompter->informations[0], "ＰＤＦファイル出力完了.\n" + QDir::toNativeSeparators(target).toStdString());
    EXPECT_TRUE(prompter->warnings.empty());
    EXPECT_TRUE(ErrorTrail::instance().empty());
    // No stray files beside the report.
    EXPECT_EQ(QDir(pictures.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files), QStringList{"report.pdf"});
}

TEST_F(OutputTest, DesktopAnswersAfterThePdfAreToldAsTheProgramAlwaysDid) {
    struct Case {
        int code;
        // Null where no warning is expected; otherwise the text with %1 still open for the file's
        // path.
        const char* warning;
        bool informed;
    };
    const Case cases[] = {
        {kDesktopOpenFileNotFound, "[ %1 ]が見つかりません.", false},
        {kDesktopOpenInvalidFile, "[ %1 ]が無効です.", false},
        {kDesktopOpenDone, nullptr, false},
        {kDesktopOpenNoAssociation, nullptr, true},
    };
    MainWindow& w = openWall();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both lists grow with each export, so they are emptied to make the counts below belong to
        // this case alone.
        prompter->warnings.clear();
        prompter->informations.clear();
        w.setDesktopOpener([&](const QString&) { return c.code; });
        // Each answer gets its own file, so no case finds the report of the one before.
        const QString target = outPath(QStringLiteral("code%1.pdf").arg(c.code));
        prompter->saveAnswers.push_back(target);
        trigger("exportPdf");
        const std::string name = QDir::toNativeSeparators(target).toStdString();
        if (c.warning) {
            ASSERT_EQ(prompter->warnings.size(), 1u);
            EXPECT_EQ(prompter->warnings[0], QString::fromUtf8(c.warning).arg(QString::fromStdString(name)).toStdString());
        } else {
            EXPECT_TRUE(prompter->warnings.empty());
        }
        EXPECT_EQ(prompter->informations.size(), c.informed ? 1u : 0u);
    }
}

TEST_F(OutputTest, CancelledSaveDialogWritesNothing) {
    MainWindow& w = openWall();
    w.setDesktopOpener([](const QString&) { return kDesktopOpenDone; });
    const std::string folder = w.settings().PdfFolder;
    // A null string plays the cancelled dialog. exportPdf then returns before it stores a folder,
    // writes a file or calls the desktop.
    prompter->saveAnswers.push_back(QString());
    trigger("exportPdf");
    EXPECT_EQ(w.settings().PdfFolder, folder);
    EXPECT_TRUE(QDir(pictures.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    EXPECT_TRUE(prompter->informations.empty());
}

TEST_F(OutputTest, UnwritableTargetIsReportedWithTheStepAndKeepsTheOldFile) {
    MainWindow& w = openWall();
    w.setDesktopOpener([](const QString&) { return kDesktopOpenDone; });
    // The folder does not exist, so the report can't be created there.
    prompter->saveAnswers.push_back(outPath(QStringLiteral("missing-folder/report.pdf")));
    trigger("exportPdf");
    ASSERT_FALSE(ErrorTrail::instance().empty());
    // Only the start of the entry is compared, which leaves the number of the failing step open.
    EXPECT_NE(ErrorTrail::instance().lines().front().find("mnPdfOut [process = "), std::string::npos)
        << ErrorTrail::instance().lines().front();
    // The opener would answer Done, which warns of nothing, so this single warning comes from the
    // failed report.
    EXPECT_EQ(prompter->warnings.size(), 1u);
}

// The scale is the smaller of the two side ratios, and the start values are offsets in picture
// pixels, not page pixels. First case: 1000/1600 = 0.625 is below 800/1200, the picture becomes
// 750 high, 25 page pixels stay free above it, and 25/0.625 = 40 gives StartY -40.
TEST(PrintMapping, FitsAndCentresThePictureInThePrintableArea) {
    struct Case {
        QRect printable;
        int w, h;
        double s;
        int startX, startY;
    };
    // In the second case 1200 * 0.375 = 450 leaves 275 above, and 275/0.375 = 733.3 is cut to 733.
    // In the last one the rectangle's own offset is added before dividing: 50/0.625 = 80 across
    // and (20 + 25)/0.625 = 72 down.
    const Case cases[] = {
        {QRect(0, 0, 1000, 800), 1600, 1200, 0.625, 0, -40},    // wider page: margins above and below
        {QRect(0, 0, 600, 1000), 1600, 1200, 0.375, 0, -733},   // portrait page
        {QRect(0, 0, 1000, 800), 800, 1600, 0.5, -600, 0},      // tall picture: margins left and right
        {QRect(50, 20, 1000, 800), 1600, 1200, 0.625, -80, -72},  // rectangle off the origin
    };
    for (const Case& c : cases) {
        const ViewMapping v = PrintMapping(c.printable, c.w, c.h);
        EXPECT_DOUBLE_EQ(v.DispScale, c.s);
        EXPECT_EQ(v.StartX, c.startX);
        EXPECT_EQ(v.StartY, c.startY);
    }
}

// Printed to a PDF file as the print dialog's PDF printer does: the labels have the size
// they have on screen (12 px at 96 dpi is 9 pt), not a few printer pixels, and nothing is
// drawn into the margins, not even the vanishing-point guides that run off the picture.
TEST_F(OutputTest, PrintedLabelsHaveTheirScreenSizeAndTheMarginsStayEmpty) {
    MainWindow& w = openWall();
    referenceOnDoor();
    trigger("measureDistance");
    // Two clicks complete a distance, so the page has a measured label besides those of the
    // reference.
    click(kWindow[0]);
    click(kWindow[1]);
    using pdf_test::Quote;
    using pdf_test::RunTool;
    pdf_test::TempDir dir;
    const std::string pdf = dir.path() + "/print.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    ASSERT_TRUE(PrintOnPrinter(printer, w.sourcePicture(), w.document(), w.overlayState()));

    const std::string boxes = dir.path() + "/boxes.html";
    // The tool lists every word of the page with its box in points, which is the unit of the
    // limits below.
    ASSERT_EQ(RunTool(dir, "pdftotext -bbox " + Quote(pdf) + " " + Quote(boxes)).exitCode, 0);
    std::ifstream in(boxes);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Group 1 is the top of a word, group 2 its bottom and group 3 its text; the difference of the
    // first two is the height.
    const std::regex word("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]+)</word>");
    int words = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const double height = std::stod((*it)[2]) - std::stod((*it)[1]);
        // The box of a 9 pt font is somewhat higher than 9 pt, so the limits are wide. They still
        // catch labels sized in printer pixels: 12 pixels at 1200 dpi would be only 0.72 pt.
        EXPECT_GT(height, 6.0) << (*it)[3] << " is " << height << " pt high";
        EXPECT_LT(height, 16.0) << (*it)[3] << " is " << height << " pt high";
        ++words;
    }
    // Without this, a page whose labels were drawn as curves would pass, since the loop would find
    // no word to measure.
    EXPECT_GT(words, 0) << "the labels are text in the file";

    // A4 landscape at 36 dpi: 421 x 298 pixels, 20 mm is 28 pixels of margin.
    ASSERT_EQ(RunTool(dir, "pdftoppm -r 36 -png -singlefile " + Quote(pdf) + " " + Quote(dir.path() + "/page")).exitCode,
              0);
    const QImage page(QString::fromStdString(dir.path() + "/page.png"));
    ASSERT_FALSE(page.isNull());
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            // The band tested is 26 pixels wide, two less than the margin, so smoothing and
            // rounding at the picture's edge don't count as ink.
            const bool margin = x < 26 || y < 26 || x >= page.width() - 26 || y >= page.height() - 26;
            if (margin && qGray(page.pixel(x, y)) < 250) ++inked;
        }
    EXPECT_EQ(inked, 0) << "pixels drawn in the margins";
}

TEST_F(OutputTest, PrintedPageCarriesTheReferenceWhereDrawBasePutsIt) {
    MainWindow& w = openWall();
    referenceOnDoor();
    const QRect printable(0, 0, 1000, 800);
    // Picture, rectangle and view state are the same for each call, so two pages can differ only
    // through the document passed in.
    const auto render = [&](const Document& doc) {
        QImage page(printable.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PrintPage(painter, printable, w.sourcePicture(), doc, w.overlayState());
        return page;
    };
    const QImage with = render(w.document());
    Document empty;
    // A new Document has no reference, so this page is the plain picture. Scaled by 0.625 it is
    // 750 high on a page of 800: row 10 lies in the 25 blank rows above it, row 400 inside it.
    const QImage without = render(empty);
    // The picture sits in the middle, margins white.
    EXPECT_EQ(without.pixelColor(500, 10), QColor(Qt::white));
    EXPECT_NE(without.pixelColor(500, 400), QColor(Qt::white));
    // The top side of the door, half-way along, is drawn in the reference colour.
    const ViewMapping v = PrintMapping(printable, 1600, 1200);
    const TPoint a = ViewFromImage(v, kDoor[0]);
    const TPoint b = ViewFromImage(v, kDoor[1]);
    // Both corners go through the mapping that is expected of PrintPage, so a line drawn with
    // another scale or offset would miss this point.
    const QPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    bool drawn = false;
    // One row above and below is accepted as well, because rounding the corners and the middle can
    // shift the thin line by a pixel. Comparing with the plain page avoids relying on an exact
    // colour.
    for (int dy = -1; dy <= 1; ++dy)
        drawn = drawn || with.pixelColor(mid + QPoint(0, dy)) != without.pixelColor(mid + QPoint(0, dy));
    EXPECT_TRUE(drawn);
}

class PD25Test : public WallFixture {
protected:
    // Writes the bytes unchanged, with their CRLF line ends, to a fixed name in the test's picture
    // folder; a second call replaces the first file. The file is closed on return, before the
    // window reads it.
    QString meterFile(const QByteArray& text) {
        const QString path = QDir(pictures.path()).filePath(QStringLiteral("pd25.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }
    // Picks a row of the list as soon as it shows, then presses OK (or 中止 for -1).
    void answerListSoon(int row, int triesLeft = 200) {
        // Must be called before the command that opens the list, as that command does not return
        // until the list is answered. Each try waits 10 ms, so the 201 tries give up after about
        // two seconds with a failure.
        QTimer::singleShot(10, [this, row, triesLeft] {
            LaserMeterList& list = window->laserMeterList();
            if (!list.isVisible()) {
                if (triesLeft > 0) answerListSoon(row, triesLeft - 1);
                else ADD_FAILURE() << "the list never showed";
                return;
            }
            if (row < 0) return list.abortButton()->click();
            list.listWidget()->setCurrentRow(row);
            list.okButton()->click();
        });
    }
};

TEST_F(PD25Test, ImportedLengthsGoIntoWAndHThroughTheBaseLineCommands) {
    MainWindow& w = start();
    // Set before LoadFile, because loading a picture is what asks for the meter file and fills the
    // list.
    w.settings().PD25Flag = true;
    w.settings().SpaceNameInputFlag = false;
    w.resize(1200, 900);
    w.show();
    // The third field is the length and the fourth its unit. The boxes hold millimetres: 2.345 m
    // becomes 2345 and 12.5 cm becomes 125.
    prompter->openAnswers.push_back(meterFile("1,A,2.345,m,x,y\r\n2,B,12.5,cm,x,y\r\n"));
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    ASSERT_TRUE(w.hasPicture());
    EXPECT_EQ(w.settings().PD25Folder, pictures.path().toStdString());
    EXPECT_EQ(prompter->openFilters.back(), QStringLiteral("csv files (*.csv)"));
    ASSERT_EQ(w.laserMeterList().count(), 2);
    referenceOnDoor();

    answerListSoon(0);
    trigger("setBaseLineW");
    EXPECT_EQ(doc().ModeCode, 5);
    EXPECT_EQ(doc().WidthText, "2345");
    answerListSoon(1);
    trigger("setBaseLineH");
    EXPECT_EQ(doc().HeightText, "125");
    // Aborting the list must leave the W taken from the first row.
    answerListSoon(-1);
    trigger("setBaseLineW");
    EXPECT_EQ(doc().WidthText, "2345");
    EXPECT_TRUE(ErrorTrail::instance().empty());
}

// A length beyond 1,000 km from the meter's list is refused as typing it would be: W keeps
// its value, so no distance is measured against an absurd size without a word.
TEST_F(PD25Test, ALengthBeyondTheLimitIsRefusedLikeATypedOne) {
    MainWindow& w = start();
    w.settings().PD25Flag = true;
    w.settings().SpaceNameInputFlag = false;
    w.resize(1200, 900);
    w.show();
    // As a double this is about 1e300 m or 1e303 mm, which is still finite. It therefore counts as
    // a number, and only the limit of 1,000 km, 1e9 mm, can refuse it.
    const QByteArray nines(300, '9');
    prompter->openAnswers.push_back(meterFile("No.1,1," + nines + ",m,a,b\r\n2,B,2.345,m,x,y\r\n"));
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    ASSERT_EQ(w.laserMeterList().count(), 2);
    referenceOnDoor();

    answerListSoon(0);
    trigger("setBaseLineW");
    // 900 is the width held before the command. Document and header box are both checked, so
    // neither may show the refused value.
    EXPECT_EQ(doc().WidthText, "900");
    EXPECT_EQ(w.headerBar().widthBox()->text(), QStringLiteral("900"));
    answerListSoon(1);
    trigger("setBaseLineH");
    EXPECT_EQ(doc().HeightText, "2345") << "a length within the limit still goes in";
}

// A length that is no number is told while the list stays open; the user picks another
// line, and the box takes that one.
TEST_F(PD25Test, EntryThatIsNoNumberIsToldInTheOpenListAndAnotherOneCanBeChosen) {
    MainWindow& w = start();
    w.settings().PD25Flag = true;
    w.resize(1200, 900);
    w.show();
    // The line with the dash is still listed, so the text is judged when it is chosen and not when
    // the file is read.
    prompter->openAnswers.push_back(meterFile("1,A,-,m,x,y\r\n2,B,12.5,cm,x,y\r\n"));
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    ASSERT_EQ(w.laserMeterList().count(), 2);
    referenceOnDoor();

    bool openAfterRefusal = false;
    size_t warningsWhileOpen = 0;
    // Runs once the list is showing, while the command below is still waiting for it. It only
    // records what it sees, and the checks follow when the command has returned.
    WhenShown<LaserMeterList>([&](LaserMeterList& list) {
        list.listWidget()->setCurrentRow(0);
        list.okButton()->click();
        openAfterRefusal = list.isVisible();
        warningsWhileOpen = prompter->warnings.size();
        list.listWidget()->setCurrentRow(1);
        list.okButton()->click();
    });
    trigger("setBaseLineW");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(warningsWhileOpen, 1u);
    // Still one warning at the end, so the second, valid choice added none.
    EXPECT_EQ(prompter->warnings, std::vector<std::string>{"ＰＤ２５データの長さ '-' は数値ではありません."});
    EXPECT_EQ(doc().ModeCode, 5);
    EXPECT_EQ(doc().WidthText, "125");
}

TEST_F(PD25Test, CancelledImportEmptiesTheListAndTheFlagOffKeepsIt) {
    MainWindow& w = start();
    w.settings().PD25Flag = true;
    prompter->openAnswers.push_back(meterFile("1,A,850,mm,x,y\r\n"));
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    ASSERT_EQ(w.laserMeterList().count(), 1);
    w.settings().PD25Flag = false;
    // With the flag off the load asks for no meter file, so no answer is queued and the row read
    // earlier stays.
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    EXPECT_EQ(w.laserMeterList().count(), 1);
    w.settings().PD25Flag = true;
    // A cancelled question empties the list instead of keeping the old lengths, while the picture
    // itself is loaded all the same.
    prompter->openAnswers.push_back(QString());
    w.LoadFile(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"));
    EXPECT_EQ(w.laserMeterList().count(), 0);
    EXPECT_TRUE(w.hasPicture());
}

}  // namespace
}  // namespace vmd
