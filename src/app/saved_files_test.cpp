// What the program writes for a picture measured with every kind of item keeps its bytes
// from one build to the next: the CSV, SD, PDF and DXF exports, the work files, vmd.ini and
// error.txt. The digests below were taken from the program as it was; a change of a
// writer that is meant shows here and the digest is taken anew with it.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <gtest/gtest.h>

#include "app/wall_test_fixture.h"

namespace vmd {
namespace {

class SavedFiles : public WallFixture {
protected:
    // The sample wall with the door as reference, a measurement base, a continuous chain,
    // a single distance in group 2, an added and a subtracted rectangle, a named polygon
    // with a slant, and image-processing settings.
    void measureEveryKind() {
        const QString picture = pictures.filePath(QStringLiteral("wall.jpg"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VMD_SOURCE_DIR "/samples/wall.jpg"), picture));
        MainWindow& w = start();
        w.settings().SpaceNameInputFlag = false;
        w.resize(1200, 900);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.setDesktopOpener([](const QString&) { return kDesktopOpenDone; });
        w.LoadFile(picture);
        view().grab();
        referenceOnDoor();
        trigger("setMeasurementBase");
        click({600, 520});
        click({850, 980});
        trigger("continuousMode");
        trigger("measureDistance");
        for (int i = 0; i < 3; ++i) click(kWindow[i]);
        click({1300, 820}, Qt::RightButton);
        trigger("continuousMode");
        trigger("addArea");
        click({620, 560});
        click({830, 950});
        trigger("subtractArea");
        click({1240, 540});
        click({1450, 750});
        trigger("polygonMode");
        trigger("addArea");
        for (const TDPoint p : {TDPoint{300, 300}, TDPoint{500, 310}, TDPoint{520, 600}, TDPoint{310, 620}})
            click(p);
        click({301, 301});
        trigger("polygonMode");
        trigger("groupMenu2");
        trigger("measureDistance");
        click({400, 1100});
        click({1400, 1080});
        ASSERT_EQ(doc().Plane.DistanceCount, 3);
        ASSERT_EQ(doc().Plane.SpaceCount, 3);
        TSpace& polygon = doc().Plane.SpaceList[3];
        polygon.Name = "外壁１階南面";
        polygon.SlantV = 12.5;
        polygon.SlantH = -30.25;
        doc().EffectSettings.Sharp = 20;
        doc().EffectSettings.RevBlue = 1;
        doc().MarkChanged();
        trigger("groupMenu0");  // the SD file and the report take the current group's items
    }

    // The file's bytes with the test's own folders and the report's date named alike on
    // every run.
    QByteArray digestOf(const QString& path) const {
        QByteArray bytes = readAll(path);
        bytes.replace(data.path().toUtf8(), "<DATA>");
        bytes.replace(pictures.path().toUtf8(), "<PICTURES>");
        bytes.replace(out.path().toUtf8(), "<OUT>");
        QString latin = QString::fromLatin1(bytes);
        latin.replace(QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9]{14}\\)")),
                      QStringLiteral("/CreationDate (D:0)"));
        bytes = latin.toLatin1();
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
    }

    QTemporaryDir out;  // where the exports go
};

TEST_F(SavedFiles, EveryWrittenFileKeepsItsBytes) {
    measureEveryKind();
    const QString missing = out.filePath(QStringLiteral("no such folder/x.csv"));
    prompter->saveAnswers = {out.filePath(QStringLiteral("wall.csv")), out.filePath(QStringLiteral("wall.jts")),
                             out.filePath(QStringLiteral("wall.pdf")), out.filePath(QStringLiteral("wall.dxf")),
                             missing};
    trigger("exportCsv");
    trigger("exportSd");
    trigger("exportPdf");
    trigger("exportDxf");
    trigger("exportCsv");  // fails: the trail gets an entry, error.txt is written at close
    ASSERT_EQ(prompter->warnings.size(), 1u);
    prompter->yesNoAnswers = {true, true, true};
    window->close();

    std::map<std::string, std::string> digests;
    for (const char* name : {"wall.csv", "wall.jts", "wall.pdf", "wall.dxf"})
        digests[name] = digestOf(out.filePath(QLatin1String(name))).toStdString();
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        digests[QDir(data.path()).relativeFilePath(file).toStdString()] = digestOf(file).toStdString();
    }
    const std::map<std::string, std::string> expected = {
        {"Temp/0.tmp", "a08fcb1a53338a00"},
        {"Temp/1.tmp", "7ca0ea3e579d7a51"},
        {"Temp/error.txt", "141e33bf4e58304f"},
        {"Temp/wall_6531[0].tmp", "a08fcb1a53338a00"},
        {"Temp/wall_6531[1].tmp", "7ca0ea3e579d7a51"},
        // Taken anew when the DXF folder and CornerSnap joined [Extra] (CornerSnap 0 here:
        // the tests' windows place every click exactly).
        {"vmd.ini", "dd15690b897ae297"},
        {"wall.dxf", "758cf12ecd9ae3eb"},
        {"wall.csv", "9db7123e872abb4d"},
        {"wall.jts", "69938a2d5160bb32"},
        {"wall.pdf", "d80c851de34c8466"},
    };
    EXPECT_EQ(digests, expected);
}

}  // namespace
}  // namespace vmd
