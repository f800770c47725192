/*
 * Checks the splash window's size, its label and its centring without showing it.
 */
#include "dialogs/splash_window.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(SplashWindow, BorderlessFixedSizeWithRedBoldItalicVersionLabel) {
    SplashWindow splash(QStringLiteral("Version 1"));
    EXPECT_EQ(splash.size(), QSize(350, 274));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // The label has no accessor and is found by its object name; renaming it in the constructor
    // would end the test at the null check.
    auto* label = splash.findChild<QLabel*>(QStringLiteral("versionLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Version 1"));
    EXPECT_EQ(label->pos(), QPoint(240, 56));
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(SplashWindow, PlacedCentredOverTheWindow) {
    SplashWindow splash(QStringLiteral("Version 1"));
    splash.placeOver(QRect(100, 50, 1000, 700));
    // Works out to (425, 263): 100 + 650 / 2 and 50 + 426 / 2.
    EXPECT_EQ(splash.pos(), QPoint(100 + (1000 - 350) / 2, 50 + (700 - 274) / 2));
}

}  // namespace
}  // namespace vmd
