// W and H are held to 1,000 km whichever way they reach the boxes: a working set that
// carries a larger size opens with the box empty and says why, instead of measuring
// against it.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "app/wall_test_fixture.h"
#include "document/size_limit.h"

namespace vmd {
namespace {

using SizeBoxes = WallFixture;

TEST(SizeLimit, TextsTheBoxesTake) {
    const struct {
        const char* text;
        bool within;
    } cases[] = {
        {"", true},          {"900", true},      {"1000000000", true}, {"-1000000000", true},
        {"1000000001", false}, {"1E303", false}, {"1e400", false},     {"abc", false},
        {"12.5", true},      {"1.", true},       {".5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeWithinLimit(c.text), c.within) << c.text;
}

TEST_F(SizeBoxes, AWorkingSetWithASizeBeyondTheLimitOpensWithoutIt) {
    MainWindow& w = openWall();
    referenceOnDoor();
    // What a hand-edited or foreign working set may hold.
    doc().WidthText = "1" + std::string(303, '0');
    doc().MarkChanged();
    prompter->yesNoAnswers = {true, true};
    w.close();

    MainWindow& again = openWall();
    ASSERT_EQ(doc().base().BaseState, 1) << "the kept reference came back";
    EXPECT_EQ(doc().WidthText, "");
    EXPECT_EQ(again.headerBar().widthBox()->text(), QString());
    EXPECT_EQ(doc().HeightText, "1800");
    ASSERT_FALSE(prompter->warnings.empty());
    EXPECT_EQ(prompter->warnings.back(), kSizeTooLarge);
}

TEST_F(SizeBoxes, OfferedTextIsCheckedAsTypedText) {
    MainWindow& w = openWall();
    NumericEdit* box = w.headerBar().widthBox();
    box->setText(QStringLiteral("900"));
    EXPECT_FALSE(box->offerText(QStringLiteral("1E303")));
    EXPECT_FALSE(box->offerText(QStringLiteral("12,5")));
    EXPECT_EQ(box->text(), QStringLiteral("900"));
    EXPECT_TRUE(box->offerText(QStringLiteral("2345")));
    EXPECT_EQ(box->text(), QStringLiteral("2345"));
}

}  // namespace
}  // namespace vmd
