/*
 * Tests the way from a meter file to a length in millimetres: ReadPD25File reads the bytes,
 * ParsePD25Text decodes them and cuts them into formatted entries, and PD25EntryLength or
 * PD25EntryText reads a length back out of one entry. The parser tests expect what FormatPD25Entry
 * gives, so its layout is pinned down first with literal text. The file tests work in a temporary
 * folder of their own.
 */
#include "output/pd25_reader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "geometry/errors.h"

namespace vmd {
namespace {

namespace fs = std::filesystem;

// Expected entries are spelled out column by column: "%10s, %3s, %12s, %4s, %3s, %3s".
TEST(FormatPD25Entry, FieldsRightAlignedNeverCut) {
    // Missing fields still take their full width, and fields after the sixth vanish. 距離 fills four
    // columns and so gets six spaces, not eight.
    struct Case {
        const char* line;
        const char* entry;
    } cases[] = {
        {"1,2,2.345,m,5,6", "         1,   2,        2.345,    m,   5,   6"},
        {"abc", "       abc,    ,             ,     ,    ,    "},
        {"", "          ,    ,             ,     ,    ,    "},
        {"12345678901,abcd,1234567890123,mmmmm,7,8,9,10", "12345678901, abcd, 1234567890123, mmmmm,   7,   8"},
        {",,850,mm", "          ,    ,          850,   mm,    ,    "},
        // full-width characters take two columns, half-width katakana one
        {"距離,ｷｮﾘ,1.5,ｍ", "      距離, ｷｮﾘ,          1.5,   ｍ,    ,    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatPD25Entry(c.line), c.entry);
    }
}

TEST(PD25EntryLength, UnitRule) {
    // Units are compared by case, so "M" is unknown and leaves 7 as it is. A missing unit does the
    // same. A point with digits on one side only is accepted.
    struct Case {
        const char* length;
        const char* unit;
        const char* text;
    } cases[] = {
        {"2.345", "m", "2345"}, {"12.5", "cm", "125"}, {"850", "mm", "850"},   {"1.2", "ｍ", "1200"},
        {"3", "㎝", "30"},      {"42", "", "42"},      {"0.5", "mm", "0.5"},   {"7", "M", "7"},
        {"-1.5", "m", "-1500"}, {" 1.25 ", " m ", "1250"}, {".5", "cm", "5"}, {"10.", "m", "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + " " + c.unit);
        // Going through the formatter puts padding around both fields, which the reader has to
        // trim off again.
        const std::string entry = FormatPD25Entry(std::string("1,a,") + c.length + "," + c.unit + ",,");
        EXPECT_EQ(PD25EntryText(entry), c.text);
    }
    EXPECT_EQ(PD25EntryLength(FormatPD25Entry("1,a,2.345,m")), 2345.0);
}

TEST(PD25EntryLength, FieldThreeThatIsNoNumberSaysSo) {
    // Each breaks the plain decimal rule in its own way: no digit at all, a sign in the middle,
    // two points, or a letter after the digits.
    for (const char* length : {"abc", "", "-", "1-2", "1.2.3", "12m", "+"}) {
        SCOPED_TRACE(length);
        const std::string entry = FormatPD25Entry(std::string("1,a,") + length + ",m");
        try {
            PD25EntryLength(entry);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& e) {
            EXPECT_NE(std::string(e.what()).find("は数値ではありません."), std::string::npos) << e.what();
            // The message quotes the trimmed field: 'abc', without the spaces that pad it to
            // twelve columns.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + length + "'"), std::string::npos) << e.what();
        }
    }
    // Too many digits for a double.
    EXPECT_THROW(PD25EntryLength("1,a," + std::string(400, '9') + ",m"), ConversionError);
}

TEST(ParsePD25Text, OneEntryPerLineInEitherEncoding) {
    // The byte-order mark is a separate literal because a hex escape would swallow the "1" that
    // follows it.
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> entries;
    } cases[] = {
        {"UTF-8, mark, CR LF", "\xEF\xBB\xBF" "1,a,2.345,m\r\n2,b,12.5,cm\r\n",
         {FormatPD25Entry("1,a,2.345,m"), FormatPD25Entry("2,b,12.5,cm")}},
        {"Shift-JIS", "\x8B\x97\x97\xA3,1,3,\x82\x8D\r\n\x8B\x97\x97\xA3,2,4,\x87\x70",
         {FormatPD25Entry("距離,1,3,ｍ"), FormatPD25Entry("距離,2,4,㎝")}},
        {"LF, CR, last line open", "a\nb\rc", {FormatPD25Entry("a"), FormatPD25Entry("b"), FormatPD25Entry("c")}},
        {"blank line kept", "a\n\nb\n", {FormatPD25Entry("a"), FormatPD25Entry(""), FormatPD25Entry("b")}},
        {"old end-of-file mark", "a\r\n\x1A", {FormatPD25Entry("a")}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PD25Data data = ParsePD25Text(c.bytes, "pd25.csv");
        EXPECT_EQ(data.entries, c.entries);
        EXPECT_FALSE(data.truncated);
    }
    // The Shift-JIS "ｍ" must be decoded before the unit is compared; only then does 3 become 3000.
    EXPECT_EQ(PD25EntryText(ParsePD25Text("\x8B\x97\x97\xA3,1,3,\x82\x8D", "x").entries.at(0)), "3000");
}

TEST(ParsePD25Text, BinaryBytesAreNoMeterData) {
    // The explicit length 10 keeps the NUL bytes, where a plain literal would end. The third text
    // has no NUL but an escape character, which is refused as well.
    for (std::string bytes : {std::string("1,a,2,m\n\x00\x01\x02", 10), std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10),
                              std::string("a\x1B[0m\n")}) {
        try {
            ParsePD25Text(bytes, "/data/photo.jpg");
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "'/data/photo.jpg' はＰＤ２５データ(csv)ではありません.");
        }
    }
}

TEST(ParsePD25Text, StopsAtTheLineLimitAndSaysSo) {
    std::string bytes;
    // 2500 short lines stay far below the byte limit, so only the entry limit can stop the parser.
    for (size_t i = 0; i < kPD25MaxEntries + 500; ++i) bytes += std::to_string(i) + ",a,1,m\n";
    const PD25Data data = ParsePD25Text(bytes, "x");
    EXPECT_TRUE(data.truncated);
    ASSERT_EQ(data.entries.size(), kPD25MaxEntries);
    EXPECT_EQ(data.entries.back(), FormatPD25Entry(std::to_string(kPD25MaxEntries - 1) + ",a,1,m"));

    // Exactly 2000 lines are not truncated: the limit counts only while text is left, and the last
    // line end leaves none.
    std::string exact;
    for (size_t i = 0; i < kPD25MaxEntries; ++i) exact += "1,a,1,m\n";
    EXPECT_FALSE(ParsePD25Text(exact, "x").truncated);
}

TEST(ParsePD25Text, StopsAtTheByteLimitOnAWholeLine) {
    // One line is just over 600 KiB, so the 1 MiB limit falls inside the second. The text is cut
    // back to the end of the first, which leaves one entry.
    const std::string line = "1,a,2.5,m," + std::string(600 * 1024, 'x') + "\n";
    const PD25Data data = ParsePD25Text(line + line + line, "x");
    EXPECT_TRUE(data.truncated);
    ASSERT_EQ(data.entries.size(), 1u);
    EXPECT_EQ(PD25EntryText(data.entries[0]), "2500");

    // One line longer than the limit is kept as far as the limit goes.
    const PD25Data longLine = ParsePD25Text(std::string(kPD25MaxBytes + 10, '7'), "x");
    EXPECT_TRUE(longLine.truncated);
    ASSERT_EQ(longLine.entries.size(), 1u);
    // The text has no line end to cut back to. The first field is wider than its ten columns and
    // stays whole, and the five missing ones are blank.
    EXPECT_EQ(longLine.entries[0], std::string(kPD25MaxBytes, '7') + ",    ,             ,     ,    ,    ");
}

TEST(ParsePD25Text, ManyFieldsAndLongFields) {
    // The line has 100,004 fields, of which the entry takes six.
    std::string line = "1,a,12.5,cm";
    for (int i = 0; i < 100000; ++i) line += ",f";
    const PD25Data data = ParsePD25Text(line, "x");
    ASSERT_EQ(data.entries.size(), 1u);
    EXPECT_EQ(data.entries[0], "         1,   a,         12.5,   cm,   f,   f");
}

class PD25File : public testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this fixture out of each other's folders.
        dir_ = fs::temp_directory_path() / ("vmd_pd25_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PD25File, ReadsTheFile) {
    const fs::path path = dir_ / "pd25.csv";
    // The temporary stream closes at the end of the statement, so the data is on disk before it is
    // read. Binary mode keeps CR LF as written.
    std::ofstream(path, std::ios::binary) << "1,a,2.345,m\r\n2,b,850,mm\r\n";
    const PD25Data data = ReadPD25File(path.string());
    ASSERT_EQ(data.entries.size(), 2u);
    EXPECT_EQ(PD25EntryText(data.entries[0]), "2345");
    EXPECT_EQ(PD25EntryText(data.entries[1]), "850");
}

TEST_F(PD25File, MissingFileOrFolderIsAFileErrorNamingIt) {
    const std::string missing = (dir_ / "missing.csv").string();
    try {
        ReadPD25File(missing);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + missing + "' を開けません.");
    }
    try {
        // Whether a folder fails at opening or at reading depends on the platform, so only the
        // path in the message is checked.
        ReadPD25File(dir_.string());
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("'" + dir_.string() + "'"), std::string::npos);
    }
}

TEST_F(PD25File, LargeFileGivesItsBeginning) {
    const fs::path path = dir_ / "big.csv";
    {
        // The inner block closes the file before it is read. Its roughly 2.5 MB pass the byte
        // limit, and what remains still has more than 2000 lines.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 200000; ++i) out << i << ",a,1,m\n";
    }
    const PD25Data data = ReadPD25File(path.string());
    EXPECT_TRUE(data.truncated);
    EXPECT_EQ(data.entries.size(), kPD25MaxEntries);
    EXPECT_EQ(data.entries.front(), FormatPD25Entry("0,a,1,m"));
}

}  // namespace
}  // namespace vmd
