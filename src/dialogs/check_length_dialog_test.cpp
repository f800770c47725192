/*
 * Types known lengths into one CheckLengthDialog through key events and compares the labels after
 * each entry.
 */
#include "dialogs/check_length_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(CheckLengthDialog, ShowsDeviationAndVerdictAsTheKnownLengthIsTyped) {
    // With a half width of 6.2, the difference 4.4 to 1200 is inside; -9.6 to 1214 is outside but
    // only 0.79 %; -45.6 to 1250 is 3.65 % and brings the third verdict.
    CheckLengthDialog dialog(1204.4, 6.2, RegionalFormats::Japanese());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検証寸法"));
    EXPECT_EQ(dialog.measuredLabel()->text(), QStringLiteral("1,204 ± 6 mm"));
    EXPECT_TRUE(dialog.deviationLabel()->text().isEmpty());
    const struct {
        const char* typed;
        const char* deviation;
        const char* verdict;
    } cases[] = {
        {"1200", "+4 mm  (+0.37 %)", "不確かさの範囲内です"},
        {"1214", "-10 mm  (-0.79 %)", "不確かさの範囲外ですが、差は 1 % 以内です"},
        {"1250", "-46 mm  (-3.65 %)", "基準矩形を確認してください"},
        {"0", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The dialog is shared by the rows, and without this the new digits would be added to the
        // old ones.
        dialog.knownEdit()->clear();
        QTest::keyClicks(dialog.knownEdit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.deviationLabel()->text(), QString::fromUtf8(c.deviation));
        EXPECT_EQ(dialog.verdictLabel()->text(), QString::fromUtf8(c.verdict));
    }
    // The last row left "0" in the box, so refused letters must leave exactly that.
    QTest::keyClicks(dialog.knownEdit(), QStringLiteral("abc"));  // the box takes numbers only
    EXPECT_EQ(dialog.knownEdit()->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace vmd
