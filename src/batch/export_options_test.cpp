/*
 * Drives the command line parser with two tables. One holds accepted lines next to the options
 * they must give, the other refused lines next to a piece of the message they must raise. Each row
 * is parsed on its own and traced by its arguments, so a failing row names itself and the rows
 * after it still run. A few single checks cover options that the first table has no column for.
 */
#include "batch/export_options.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

// The rows pin how bare arguments are shared out. Normally the first is the output and the second
// the picture; with --out-dir all of them are pictures, so "a.jpg", "b.bmp" leaves out empty; with
// --work-folder the one bare argument is the output. After "--" nothing is an option any more,
// which is how "--odd.csv" becomes a file name.
TEST(ParseExportOptions, CommandLinesOfTheUsage) {
    // Rows are filled by position, so the order of these fields must match the order in every row.
    struct Case {
        std::vector<std::string> args;
        ExportFormat format;
        // A row whose line gives neither --setting nor --group expects the defaults, 1 and 0.
        int32_t setting, group;
        bool names;
        // An empty string means the option was not given, and the parser must leave it empty:
        // RunExport chooses between folder, working set and single file by testing for emptiness.
        std::string out, outDir, workFolder;
        std::vector<std::string> pictures;
    } cases[] = {
        {{"--csv", "a.csv", "a.jpg"}, ExportFormat::Csv, 1, 0, true, "a.csv", "", "", {"a.jpg"}},
        {{"--setting", "4", "--no-names", "--csv", "a.csv", "a.jpg"}, ExportFormat::Csv, 4, 0, false, "a.csv", "", "",
         {"a.jpg"}},
        {{"--sd", "--group=5", "--setting=2", "b.jts", "b.jpg"}, ExportFormat::Sd, 2, 5, true, "b.jts", "", "",
         {"b.jpg"}},
        {{"--csv", "--out-dir", "out", "a.jpg", "b.bmp"}, ExportFormat::Csv, 1, 0, true, "", "out", "",
         {"a.jpg", "b.bmp"}},
        {{"--work-folder", "w", "--sd", "c.jts"}, ExportFormat::Sd, 1, 0, true, "c.jts", "", "w", {}},
        {{"--csv", "--", "--odd.csv", "-p.jpg"}, ExportFormat::Csv, 1, 0, true, "--odd.csv", "", "", {"-p.jpg"}},
        {{"--pdf", "--setting", "4", "--group", "3", "r.pdf", "r.jpg"}, ExportFormat::Pdf, 4, 3, true, "r.pdf", "", "",
         {"r.jpg"}},
        {{"--pdf", "--out-dir", "out", "a.jpg"}, ExportFormat::Pdf, 1, 0, true, "", "out", "", {"a.jpg"}},
        {{"--json", "--setting", "2", "m.json", "m.jpg"}, ExportFormat::Json, 2, 0, true, "m.json", "", "", {"m.jpg"}},
        {{"--work-folder", "w", "--json", "m.json"}, ExportFormat::Json, 1, 0, true, "m.json", "", "w", {}},
        {{"--dxf", "--group", "4", "--setting", "3", "d.dxf", "d.jpg"}, ExportFormat::Dxf, 3, 4, true, "d.dxf", "", "",
         {"d.jpg"}},
        {{"--dxf", "--out-dir", "out", "a.jpg", "b.jpg"}, ExportFormat::Dxf, 1, 0, true, "", "out", "", {"a.jpg", "b.jpg"}},
        {{"--work-folder", "w", "--dxf", "w.dxf"}, ExportFormat::Dxf, 1, 0, true, "w.dxf", "", "w", {}},
        {{"--rectified", "f.PNG", "f.jpg"}, ExportFormat::Rectified, 1, 0, true, "f.PNG", "", "", {"f.jpg"}},
        {{"--rectified", "--out-dir", "o", "f.jpg"}, ExportFormat::Rectified, 1, 0, true, "", "o", "", {"f.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ExportOptions o = ParseExportOptions(c.args);
        EXPECT_FALSE(o.help);
        EXPECT_EQ(o.format, c.format);
        EXPECT_EQ(o.setting, c.setting);
        EXPECT_EQ(o.group, c.group);
        EXPECT_EQ(o.names, c.names);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.outDir, c.outDir);
        EXPECT_EQ(o.workFolder, c.workFolder);
        EXPECT_EQ(o.pictures, c.pictures);
    }
    // The group number alone cannot tell "--group 0" from no --group, since both give 0; the flag
    // keeps them apart, and the PDF and DXF writers act on it.
    EXPECT_FALSE(ParseExportOptions({"--pdf", "r.pdf", "r.jpg"}).groupGiven) << "the kept group is drawn";
    EXPECT_FALSE(ParseExportOptions({"--dxf", "r.dxf", "r.jpg"}).groupGiven) << "every group is drawn";
    // 2.5 has an exact binary form, so the parsed value can be compared without a tolerance.
    const ExportOptions rectified = ParseExportOptions({"--rectified", "--mm-per-pixel=2.5", "--overlays", "f.jpeg", "f.jpg"});
    EXPECT_EQ(rectified.mmPerPixel, 2.5);
    EXPECT_TRUE(rectified.overlays);
    EXPECT_EQ(ParseExportOptions({"--rectified", "f.jpg", "g.jpg"}).mmPerPixel, 0) << "the picture's own scale";
    EXPECT_TRUE(ParseExportOptions({"--help"}).help);
    // --help wins over the other rules: "--csv" with a single bare argument is refused in the
    // table below, yet here it parses.
    EXPECT_TRUE(ParseExportOptions({"--csv", "--help", "x"}).help);
}

// Several rows could break more than one rule, so the expected piece also fixes which complaint
// comes first. For example, --work-folder with --out-dir and a picture must be told that they do
// not go together.
TEST(ParseExportOptions, UsageErrorsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // Only a piece of the message, enough to tell one complaint from another; the wording
        // around it may change without touching the table.
        const char* says;
    } cases[] = {
        {{}, "--csv, --sd, --pdf, --json, --dxf, --rectified のどれか"},
        {{"a.csv", "a.jpg"}, "--csv, --sd, --pdf, --json, --dxf, --rectified のどれか"},
        {{"--json", "--csv", "a", "b"}, "どれか一つだけ"},
        {{"--dxf", "--sd", "a", "b"}, "どれか一つだけ"},
        {{"--dxf", "--no-names", "a", "b"}, "--no-names は --csv"},
        {{"--rectified", "a.bmp", "b.jpg"}, ".png か .jpg"},
        {{"--rectified", "a", "b.jpg"}, ".png か .jpg"},
        {{"--rectified", "--mm-per-pixel", "0", "a.png", "b.jpg"}, "正の数"},
        {{"--rectified", "--mm-per-pixel", "1,5", "a.png", "b.jpg"}, "'1,5'"},
        {{"--dxf", "--mm-per-pixel", "2", "a", "b"}, "--rectified でだけ"},
        {{"--csv", "--overlays", "a", "b"}, "--rectified でだけ"},
        {{"--rectified", "--work-folder", "w", "a.png"}, "--work-folder とは使えません"},
        {{"--json", "--group", "1", "a", "b"}, "--group は --sd, --pdf, --dxf"},
        {{"--json", "--no-names", "a", "b"}, "--no-names は --csv"},
        {{"--csv", "--sd", "a", "b"}, "どれか一つだけ"},
        {{"--sd", "--pdf", "a", "b"}, "どれか一つだけ"},
        {{"--pdf", "--no-names", "a", "b"}, "--no-names は --csv"},
        {{"--pdf", "--work-folder", "w", "a"}, "--work-folder とは使えません"},
        {{"--csv", "a.csv"}, "一つずつ"},
        {{"--csv", "a.csv", "a.jpg", "b.jpg"}, "一つずつ"},
        {{"--csv", "--setting", "5", "a", "b"}, "1 から 4"},
        {{"--csv", "--setting", "x1", "a", "b"}, "'x1'"},
        {{"--sd", "--group", "6", "a", "b"}, "0 から 5"},
        {{"--csv", "--group", "1", "a", "b"}, "--group は --sd, --pdf, --dxf"},
        {{"--sd", "--no-names", "a", "b"}, "--no-names は --csv"},
        {{"--csv", "a", "b", "--setting"}, "--setting の後に値"},
        {{"--csv", "--out-dir", "d"}, "画像ファイルを指定"},
        {{"--csv", "--work-folder", "w"}, "一つだけ"},
        {{"--csv", "--work-folder", "w", "--out-dir", "d", "a.jpg"}, "一緒に使えません"},
        {{"--csv", "--verbose", "a", "b"}, "不明なオプションです: --verbose"},
        {{"--csv=yes", "a", "b"}, "--csv は値を取りません"},
        {{"--csv", "", "a.jpg"}, "出力ファイル名が空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        try {
            ParseExportOptions(c.args);
            // Reached only when the parser returned normally. ADD_FAILURE records the failure
            // without leaving the loop, whereas an exception of another type would pass the catch
            // below and end the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vmd
