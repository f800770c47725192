#include "batch/export_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/cp932.h"
#include "document/file_test_support.h"
#include "document/work_files.h"
#include "geometry/uncertainty.h"
#include "imaging/picture.h"
#include "imaging/test_pictures.h"
#include "output/csv_export.h"
#include "output/export_test_scene.h"
#include "output/json_export.h"
#include "output/sd_export.h"

namespace vmd {
namespace {

using export_test::AddArea;
using export_test::GridDocument;
using export_test::ImageOf;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// A data folder with two pictures, of which wall.jpg has kept measurements in settings 1
// and 4, and a working set that belongs to neither.
class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp());
        ASSERT_TRUE(vmd::testing::WriteFile(QString::fromStdString(wall), vmd::testing::EncodeJpeg(vmd::testing::QuadrantImage(64, 48))));
        ASSERT_TRUE(vmd::testing::WriteFile(QString::fromStdString(other), vmd::testing::EncodeJpeg(vmd::testing::QuadrantImage(40, 30))));
        kept = Measured();
        kept.ImageFileName = wall;
        kept.ImageCheckSum = ImageCheckSum(LoadPicture(QString::fromStdString(wall)));
        ASSERT_TRUE(SaveTemp(kept, temp(), 1, prompter));
        Document plane1 = Measured();
        plane1.CurrentSetting = 4;
        plane1.CurrentPlane = 1;
        plane1.AddDistance(ImageOf(0, 0), ImageOf(0, 700), false);
        ASSERT_TRUE(SaveTemp(plane1, temp(), 4, prompter));
        kept.Changed = 1;
        SaveSet(kept, temp(), prompter);
        WriteBytes(temp() + "/1.tmp", "the working set of another picture");
    }

    static Document Measured() {
        Document doc = GridDocument();
        doc.AddDistance(ImageOf(-600, -450), ImageOf(600, 450), false);
        AddArea(doc, {{-500, 200}, {1500, 200}, {1500, 1200}, {-500, 1200}}, true, "外壁１階南面", 2);
        return doc;
    }

    std::string temp() const { return data.file("Temp"); }
    std::string keyOfWall() const { return WorkFileKey(wall, kept.ImageCheckSum); }

    int run(const std::vector<std::string>& args) {
        err.str("");
        return RunExport(ParseExportOptions(args), temp(), err);
    }

    testing_files::ScratchFolder data;
    testing_files::ScriptedPrompter prompter;
    Document kept;
    std::string wall = data.file("wall.jpg");
    std::string other = data.file("other.jpg");
    std::ostringstream err;
};

TEST_F(ExportRunTest, KeptMeasurementsGiveTheMenuCommandsFiles) {
    const std::string csv = data.file("wall.csv"), sd = data.file("wall.jts");
    ASSERT_EQ(run({"--csv", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), true));
    EXPECT_NE(ReadBytes(csv)->find(" 1500, 1200, 900, 36.870, 1500\r\n"), std::string::npos);
    ASSERT_EQ(run({"--csv", "--no-names", csv, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), false));
    ASSERT_EQ(run({"--sd", "--group", "2", sd, wall}), kExportOk) << err.str();
    EXPECT_EQ(Cp932ToUtf8(*ReadBytes(sd)),
              "外壁１階南面, 2, 1\r\n4, 0.000, 200.000, 2000.000, 200.000, 2000.000, 1200.000, 0.000, 1200.000\r\n");
    ASSERT_EQ(run({"--csv", "--setting", "4", csv, wall}), kExportOk) << err.str();
    EXPECT_NE(ReadBytes(csv)->find(" 700, 0, 700, 90.000, 700\r\n"), std::string::npos);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ReadBytes(temp() + "/1.tmp"), "the working set of another picture");
}

TEST_F(ExportRunTest, EveryPictureInAnOutputFolder) {
    const std::string out = data.file("out");
    std::filesystem::create_directories(out);
    EXPECT_EQ(run({"--csv", "--out-dir", out, other, wall}), kExportUnreadable);
    EXPECT_EQ(ReadBytes(out + "/wall.csv"), CsvExportBytes(kept.measure(), true));
    EXPECT_FALSE(ReadBytes(out + "/other.csv"));
    EXPECT_EQ(err.str(), "vmd-export: " + other + ": この画像の計測データは保存されていません (" + temp() + "/other_" +
                             std::to_string(ImageCheckSum(LoadPicture(QString::fromStdString(other)))) + "[n].tmp)\n");
    EXPECT_EQ(run({"--csv", "--out-dir", out, wall, data.file("sub/wall.jpg")}), kExportUsage);
    EXPECT_NE(err.str().find("wall.csv が重複します"), std::string::npos) << err.str();
}

TEST_F(ExportRunTest, AWorkingSetInsteadOfAPicture) {
    const std::string work = data.file("work"), csv = data.file("w.csv");
    std::filesystem::create_directories(work);
    ASSERT_TRUE(SaveTemp(kept, work, 1, prompter));
    ASSERT_EQ(run({"--work-folder", work, "--csv", csv}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(csv), CsvExportBytes(kept.measure(), true));
}

TEST_F(ExportRunTest, ADamagedWorkingSetIsReportedAndLeftAsItIs) {
    const std::string work = data.file("work");
    std::filesystem::create_directories(work);
    ASSERT_TRUE(SaveTemp(kept, work, 1, prompter));
    const std::string damaged = ReadBytes(work + "/1.tmp")->substr(0, 100);
    WriteBytes(work + "/1.tmp", damaged);
    EXPECT_EQ(run({"--work-folder", work, "--csv", data.file("w.csv")}), kExportUnreadable);
    const std::string message = err.str();
    EXPECT_EQ(message.rfind("vmd-export: " + work + ": 作業ファイル「" + work + "/1.tmp」が壊れています", 0), 0u)
        << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(ReadBytes(work + "/1.tmp"), damaged);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work), {}), 2) << "only 0.tmp and 1.tmp";
}

TEST_F(ExportRunTest, UnreadablePicturesAndMeasurementsNameTheFileAndTheReason) {
    const std::string csv = data.file("x.csv");
    const std::string copy = temp() + "/" + keyOfWall() + "[1].tmp";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string picture;
        std::string says;
    } cases[] = {
        {"missing picture", [] {}, data.file("none.jpg"), "画像ファイル '" + data.file("none.jpg") + "' を読み込めませんでした。ファイルが見つかりません。"},
        {"not a picture", [&] { WriteBytes(data.file("text.jpg"), "no picture"); }, data.file("text.jpg"),
         "画像ファイル '" + data.file("text.jpg") + "' を読み込めませんでした。"},
        {"no kept measurements", [] {}, other, other + ": この画像の計測データは保存されていません"},
        {"damaged kept copy", [&] { WriteBytes(copy, ReadBytes(copy)->substr(0, 100)); }, wall,
         wall + ": 作業ファイル「" + copy + "」が壊れています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        EXPECT_EQ(run({"--csv", csv, c.picture}), kExportUnreadable);
        const std::string message = err.str();
        EXPECT_EQ(message.rfind("vmd-export: " + c.says, 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_FALSE(ReadBytes(csv));
    }
}

TEST_F(ExportRunTest, AFailedWriteLeavesWhatWasThere) {
    for (const std::string format : {"--csv", "--pdf"}) {
        SCOPED_TRACE(format);
        const std::string name = "wall" + std::string(format == "--csv" ? ".csv" : ".pdf");
        EXPECT_EQ(run({format, data.file("missing-folder/" + name), wall}), kExportUnwritable);
        const std::string message = err.str();
        EXPECT_NE(message.find(data.file("missing-folder/" + name)), std::string::npos) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // A folder where the file should go cannot be replaced; it stays with its content
        // and no temporary file is left beside it.
        std::filesystem::create_directories(data.file("out/" + name));
        WriteBytes(data.file("out/" + name + "/keep"), "kept");
        EXPECT_EQ(run({format, data.file("out/" + name), wall}), kExportUnwritable);
        EXPECT_EQ(ReadBytes(data.file("out/" + name + "/keep")), "kept");
        std::filesystem::remove_all(data.file("out/" + name));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.file("out")), {}), 0);
    }
    EXPECT_EQ(run({"--csv", data.file("missing-folder/wall.csv"), wall}), kExportUnwritable);
    EXPECT_EQ(err.str().rfind("vmd-export: ファイル「" + data.file("missing-folder/wall.csv") + "」に書き込めませんでした", 0), 0u)
        << err.str();
}

TEST_F(ExportRunTest, PdfReportOfTheKeptGroupOrTheOneAsked) {
    const std::string pdf = data.file("wall.pdf");
    ASSERT_EQ(run({"--pdf", pdf, wall}), kExportOk) << err.str();
    const std::string drawn = *ReadBytes(pdf);
    EXPECT_EQ(drawn.rfind("%PDF-1.4", 0), 0u);
    ASSERT_EQ(run({"--pdf", "--group", "2", pdf, wall}), kExportOk) << err.str();
    EXPECT_NE(*ReadBytes(pdf), drawn) << "group 2 holds the area, group 0 the distance";
    EXPECT_EQ(run({"--pdf", "--out-dir", data.file("none"), other}), kExportUnreadable);
    EXPECT_FALSE(ReadBytes(data.file("none/other.pdf")));
}

TEST_F(ExportRunTest, JsonOfEveryItemWithItsSpread) {
    const std::string json = data.file("wall.json");
    ASSERT_EQ(run({"--json", json, wall}), kExportOk) << err.str();
    const std::string bytes = *ReadBytes(json);
    EXPECT_EQ(bytes, JsonExportBytes(kept, kDefaultPointSigma));
    // Read back by a JSON reader of its own.
    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_EQ(root.value("format").toString(), QStringLiteral("vermada-measurements"));
    EXPECT_EQ(root.value("picture").toString().toStdString(), wall);
    const QJsonObject d = root.value("distances").toArray().at(0).toObject();
    EXPECT_DOUBLE_EQ(d.value("length").toDouble(), 1500);
    EXPECT_GT(d.value("lengthPm").toDouble(), 1);
    EXPECT_EQ(d.value("points").toArray().at(1).toArray().at(0).toDouble(), 600);
    const QJsonObject a = root.value("areas").toArray().at(0).toObject();
    EXPECT_EQ(a.value("name").toString(), QStringLiteral("外壁１階南面"));
    EXPECT_EQ(a.value("group").toInt(), 2);
    EXPECT_DOUBLE_EQ(a.value("area").toDouble(), 2);
    EXPECT_GT(a.value("areaPm").toDouble(), 0);

    // The sigma of vmd.ini scales every ±.
    ExportOptions doubled = ParseExportOptions({"--json", json, wall});
    doubled.pointSigma = 2 * kDefaultPointSigma;
    ASSERT_EQ(RunExport(doubled, temp(), err), kExportOk);
    const QJsonObject d2 = QJsonDocument::fromJson(QByteArray::fromStdString(*ReadBytes(json)))
                               .object().value("distances").toArray().at(0).toObject();
    EXPECT_NEAR(d2.value("lengthPm").toDouble(), 2 * d.value("lengthPm").toDouble(), 1e-9);

    const std::string out = data.file("out");
    std::filesystem::create_directories(out);
    ASSERT_EQ(run({"--json", "--out-dir", out, wall}), kExportOk) << err.str();
    EXPECT_EQ(ReadBytes(out + "/wall.json"), bytes);
}

}  // namespace
}  // namespace vmd
