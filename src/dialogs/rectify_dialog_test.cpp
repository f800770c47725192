/*
 * Checks the start values, the size shown and the refusal of values that give no picture. Input
 * goes through simulated keys, so it passes the validators of the boxes, which setText would not.
 */
#include "dialogs/rectify_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vmd {
namespace {

// The first key replaces the selected text. An empty `text` sends no key and leaves the box as it
// was.
void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST(RectifyDialog, StartsWithTheExtentAndScaleAndTellsTheSize) {
    RectifyDialog d(PlaneRect{-512.3, -600.5, 1499.2, 1200}, 6.826666, nullptr);
    EXPECT_EQ(d.scaleEdit()->text(), QStringLiteral("6.827"));
    EXPECT_EQ(d.leftEdit()->text(), QStringLiteral("-513"));
    EXPECT_EQ(d.bottomEdit()->text(), QStringLiteral("-601"));
    EXPECT_EQ(d.rightEdit()->text(), QStringLiteral("1500"));
    EXPECT_EQ(d.topEdit()->text(), QStringLiteral("1200"));
    EXPECT_FALSE(d.overlays());
    const auto f = d.frame();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mmPerPixel, 6.827);
    EXPECT_EQ(f->left, -513);
    EXPECT_EQ(f->top, 1200);
    EXPECT_EQ(f->width, 295);   // 2013 / 6.827 = 294.9
    EXPECT_EQ(f->height, 264);  // 1801 / 6.827 = 263.8
    EXPECT_TRUE(d.okButton()->isEnabled());
    EXPECT_TRUE(d.sizeLabel()->text().startsWith(QStringLiteral("出力画像: 295 × 264 画素、1 画素 = 6.827 ㎜")))
        << d.sizeLabel()->text().toStdString();

    // The width is now (1500 + 500) / 2 = 1000 pixels, and the height 1801 / 2 = 900.5, told as
    // 901.
    Type(d.scaleEdit(), QStringLiteral("2"));
    Type(d.leftEdit(), QStringLiteral("-500"));
    ASSERT_TRUE(d.frame());
    EXPECT_EQ(d.frame()->width, 1000);
    EXPECT_TRUE(d.sizeLabel()->text().startsWith(QStringLiteral("出力画像: 1000 × 901 画素")));
    QTest::mouseClick(d.overlaysCheck(), Qt::LeftButton);
    EXPECT_TRUE(d.overlays());
}

// Values that give no picture say why and leave no way to OK.
TEST(RectifyDialog, NoPictureNoOk) {
    // The start values are valid, and each case spoils one box. A scale of 0.001 would ask for
    // 1,000,000 pixels a side, and a right edge of -10 lies left of the left edge at 0.
    RectifyDialog d(PlaneRect{0, 0, 1000, 1000}, 1, nullptr);
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* says;
    } cases[] = {
        {d.scaleEdit(), "0.001", "大きすぎます"},
        {d.scaleEdit(), "", "縮尺"},
        {d.scaleEdit(), "0", "縮尺"},
        {d.rightEdit(), "-", "範囲の幅と高さ"},
        {d.rightEdit(), "-10", "範囲の幅と高さ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString before = c.edit->text();
        Type(c.edit, QString::fromUtf8(c.text));
        // Typing nothing does not empty the box, so this case clears it.
        if (QString::fromUtf8(c.text).isEmpty()) c.edit->clear();
        EXPECT_FALSE(d.okButton()->isEnabled());
        EXPECT_FALSE(d.frame());
        EXPECT_TRUE(d.sizeLabel()->text().contains(QString::fromUtf8(c.says))) << d.sizeLabel()->text().toStdString();
        // Puts the valid value back for the next case, and OK has to return with it.
        c.edit->setText(before);
        EXPECT_TRUE(d.okButton()->isEnabled());
    }
}

}  // namespace
}  // namespace vmd
