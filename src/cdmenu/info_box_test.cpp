/*
 * Checks the finished information box through its accessors and the form of the compiled version
 * text. The box is built but never shown, so the values come from the constructor alone. The pixel
 * numbers repeat those in the constructor and must change together with them.
 */
#include "cdmenu/info_box.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>

#include "cdmenu/shaped_button.h"

namespace vmd {
namespace {

TEST(InfoBox, NameVersionAndCloseButtonOnLightYellow) {
    InfoBox box(QStringLiteral("1.1 R0 build 5"));
    EXPECT_EQ(box.size(), QSize(335, 127));
    EXPECT_EQ(box.geometry().center(), box.screen()->availableGeometry().center());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // The box asks for a customised title bar without a close button, which leaves closing to its
    // own button.
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xF0));
    EXPECT_EQ(box.TitleLabel()->text(), QStringLiteral("V.M.D. CD MENU"));
    EXPECT_EQ(box.TitleLabel()->font().pixelSize(), 29);
    EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("Version 1.1 R0 build 5"));
    EXPECT_EQ(box.VersionLabel()->font().pixelSize(), 12);
    EXPECT_TRUE(box.VersionLabel()->font().underline());
    EXPECT_TRUE(box.VersionLabel()->alignment() & Qt::AlignRight);
    EXPECT_EQ(box.VersionLabel()->y(), 32);
    EXPECT_EQ(box.CloseButton()->text(), QStringLiteral("閉じる"));
    EXPECT_EQ(box.CloseButton()->geometry(), QRect(128, 86, 71, 33));
    EXPECT_EQ(box.CloseButton()->shape(), ButtonShape::Ellipse);
    EXPECT_EQ(box.CloseButton()->buttonColor(), QColor(0xFF, 0xFF, 0xBF));
    // The version line fits in the box.
    const int textWidth = box.VersionLabel()->fontMetrics().horizontalAdvance(box.VersionLabel()->text());
    // Guards against a substitute font so wide that the right-aligned text would be cut off.
    EXPECT_LE(textWidth, box.VersionLabel()->width());
}

// Only the shape is checked, because the numbers change with each build's settings.
TEST(CompiledMenuVersionText, MajorMinorStateReleaseBuild) {
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+ [RB]\\d+ build \\d+$"))
                    .match(CompiledMenuVersionText())
                    .hasMatch())
        << CompiledMenuVersionText().toStdString();
}

}  // namespace
}  // namespace vmd
