/*
 * Checks how INI text is read, looked up and written, and how 32-bit integers are parsed from it.
 * Tables of input and expected result drive the reading tests; in a lookup, nullopt means the name
 * is absent, while an empty string means the key is there with nothing after its equals sign. The
 * writing tests compare the whole text, so order, blank lines and line ends count too.
 */
#include "document/ini_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vmd {
namespace {

TEST(IniFile, ReadsSectionsAndKeysTheWayIniFilesAreWritten) {
    // Stray belongs to no section, the second Image loses to the first, and Eq splits at its first
    // equals sign, which leaves "a=b".
    const IniFile ini = IniFile::Parse(
        "Stray=before any section\n"
        "; a comment\n"
        "[Folder]\r\n"
        "Image=/home/u/写真\r\n"
        "  Csv  =/home/u/out dir \n"
        "# another comment\n"
        "no equals sign here\n"
        "Image=/second/one/is/ignored\n"
        "Empty=\n"
        "\n"
        "[ color ]\n"
        "Base=255\n"
        "Eq=a=b\n");
    struct Row {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Row rows[] = {
        {"Folder", "Image", "/home/u/写真"},
        {"FOLDER", "image", "/home/u/写真"},
        {"Folder", "Csv", "/home/u/out dir "},  // value kept as written, CR dropped
        {"Folder", "Empty", ""},
        {"Folder", "Stray", std::nullopt},
        {"Folder", "Missing", std::nullopt},
        {"Color", "Base", "255"},
        {"color", "EQ", "a=b"},
        {"Nothing", "Base", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ini.Get(r.section, r.key), r.value) << r.section << "/" << r.key;
}

TEST(IniFile, AMegabyteOfKeysAndSectionsKeepsTheFirstOfEachName) {
    // As large as a settings file is read; every third key repeats an earlier one in
    // another case, every section name comes twice.
    std::string text;
    int keys = 0;
    for (int section = 0; text.size() < (1u << 20); ++section) {
        text += "[S" + std::to_string(section % 500) + "]\n";
        for (int i = 0; i < 21; ++i, ++keys) {
            // With keys at 2 this writes "K1=2" right after "k1=1". A section takes 21 keys, a
            // multiple of three, so a repeat falls in the same section as the key it repeats.
            text += (keys % 3 == 2 ? "K" + std::to_string(keys - 1) : "k" + std::to_string(keys)) + "=" +
                    std::to_string(keys) + "\n";
        }
    }
    const IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.Get("s0", "K0"), "0");
    EXPECT_EQ(ini.Get("S0", "k1"), "1");  // not the later "K1=2"
    EXPECT_EQ(ini.Get("S0", "k2"), std::nullopt);
    EXPECT_EQ(ini.Get("s10020", "k0"), std::nullopt);
    // keys is a multiple of 21, so keys - 1 leaves 2 when divided by 3 and last is keys - 3. With
    // 42 keys that would be k39, in section 39 / 21 = 1.
    const int last = keys - 1 - (keys - 1) % 3;  // a key written once, in the last section
    EXPECT_EQ(ini.Get("S" + std::to_string((last / 21) % 500), "k" + std::to_string(last)), std::to_string(last));
    // One key in three is a repeat that adds no entry: 42 written keys would leave 28.
    EXPECT_EQ(ini.Entries().size(), static_cast<size_t>(keys - keys / 3));

    IniFile written;
    for (const IniFile::Entry& e : ini.Entries()) written.Set(e.section, e.key, e.value);
    // Set ignores case as Get does, so this replaces k1 of S0 and the count below stays the same.
    written.Set("s0", "K1", "changed");
    EXPECT_EQ(written.Get("S0", "k1"), "changed");
    EXPECT_EQ(written.Entries().size(), ini.Entries().size());
}

TEST(ParseIniInt, AcceptsWhole32BitIntegersOnly) {
    struct Row {
        const char* text;
        std::optional<int32_t> value;
    };
    const Row rows[] = {
        {"0", 0},
        {"300", 300},
        {" 12 ", 12},
        {"-5", -5},
        {"+7", 7},
        {"16711935", 16711935},
        {"$FF00FF", 0xFF00FF},
        {"0x808080", 0x808080},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"--3", std::nullopt},
        {"+-3", std::nullopt},
        {"0x", std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(ParseIniInt(r.text), r.value) << "'" << r.text << "'";
}

TEST(IniFile, WritesSectionsInTheOrderTheyWereFirstSet) {
    IniFile ini;
    ini.Set("B", "x", "1");
    ini.SetInt("A", "y", -2);
    ini.Set("B", "z", "");
    ini.Set("b", "X", "3");  // the same key again: replaced in place
    EXPECT_EQ(ini.Text(), "[B]\nx=3\nz=\n\n[A]\ny=-2\n");
}

TEST(IniFile, AValueWithALineBreakCannotAddLinesOfItsOwn) {
    IniFile ini;
    ini.Set("LastFileName", "1", "/tmp/a\n[Color]\nBase=1");
    ini.Set("LastFileName", "2", "/tmp/b\r");
    ini.Set("LastFileName", "3", "/tmp/c");
    // A value holding CR or LF is written as empty, while its key stays.
    EXPECT_EQ(ini.Text(), "[LastFileName]\n1=\n2=\n3=/tmp/c\n");
    const IniFile back = IniFile::Parse(ini.Text());
    EXPECT_FALSE(back.Get("Color", "Base").has_value());
}

}  // namespace
}  // namespace vmd
