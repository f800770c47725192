/*
 * Checks how a settings value becomes a button record, first with all seven fields given, then
 * with fields missing, blank or unreadable. Both tests pass the same default button colour, and
 * the table compares each member separately so that a failure names the one that differs.
 */
#include "cdmenu/menu_ini/menu_data.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

// Differs from the member's own initial 0, so a default that was not taken from the argument would
// show.
constexpr TColor kButton = 0xE3E3E3;

TEST(ParseMenuData, SevenFieldsWithColoursAndTwoLineExplanation) {
    // The raw string passes a backslash and an 'n' as two characters; the expected explanation
    // below holds a real line break.
    const TMenuData d =
        ParseMenuData(R"(Setup,setup.exe,/s,"Installs the program.\nTakes a minute.",clYellow,clBlue,clRed)", kButton);
    EXPECT_TRUE(d.Used());
    EXPECT_EQ(d.caption, "Setup");
    EXPECT_EQ(d.command, "setup.exe");
    EXPECT_EQ(d.parameters, "/s");
    EXPECT_EQ(d.explanation, "Installs the program.\nTakes a minute.");
    EXPECT_EQ(d.buttonColor, 0x00FFFF);
    EXPECT_EQ(d.captionColor, 0xFF0000);
    EXPECT_EQ(d.hoverColor, 0x0000FF);
}

TEST(ParseMenuData, FieldsAndDefaults) {
    const struct {
        std::string_view value;
        TMenuData expected;
    } cases[] = {
        // A blank instead of a comma still separates caption and command.
        {"Install setup.exe", {"Install", "setup.exe", "", "", kButton, clBlack, clGray}},
        {"", {"", "", "", "", kButton, clBlack, clGray}},
        {"  ", {"", "", "", "", kButton, clBlack, clGray}},
        // Blank colour fields keep the defaults; quoted fields keep blanks and commas.
        {R"("Read me","docs/read me.pdf","-a -b","x",  ,"",$000080)",
         {"Read me", "docs/read me.pdf", "-a -b", "x", kButton, clBlack, 0x000080}},
        // Colours that are not colours keep the defaults too.
        {"A,a.sh,,,clNoSuch,$GG,12x", {"A", "a.sh", "", "", kButton, clBlack, clGray}},
        {"A,a.sh,,,16777215,clWhite,clBtnFace",
         {"A", "a.sh", "", "", 0xFFFFFF, 0xFFFFFF, static_cast<TColor>(0xFF00000F)}},
        {R"(A,,,"one\ntwo\nthree\\n")", {"A", "", "", "one\ntwo\nthree\\\n", kButton, clBlack, clGray}},
        {R"(,setup.sh)", {"", "setup.sh", "", "", kButton, clBlack, clGray}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        const TMenuData d = ParseMenuData(c.value, kButton);
        EXPECT_EQ(d.caption, c.expected.caption);
        EXPECT_EQ(d.command, c.expected.command);
        EXPECT_EQ(d.parameters, c.expected.parameters);
        // In the case ending in three\\n the first backslash is copied, because another backslash
        // follows it, and the second joins the 'n' as a line break.
        EXPECT_EQ(d.explanation, c.expected.explanation);
        EXPECT_EQ(d.buttonColor, c.expected.buttonColor);
        EXPECT_EQ(d.captionColor, c.expected.captionColor);
        EXPECT_EQ(d.hoverColor, c.expected.hoverColor);
        // A command alone does not make a button used, as the case without a caption shows.
        EXPECT_EQ(d.Used(), !c.expected.caption.empty());
    }
}

}  // namespace
}  // namespace vmd
