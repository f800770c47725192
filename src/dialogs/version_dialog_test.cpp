/*
 * Checks the version box in two ways: built directly, to read its texts, fonts and positions, and
 * run through ShowVersionDialog, to see that keys close it. The second way needs timers, because
 * the call blocks in its own event loop.
 */
#include "dialogs/version_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vmd {
namespace {

// One solid colour means that a single pixel is enough to recognise the icon.
QIcon RedIcon() {
    QPixmap p(33, 33);
    p.fill(Qt::red);
    return QIcon(p);
}

TEST(VersionDialog, IconNameVersionGreyLabelsAndOk) {
    VersionDialog dialog(RedIcon(), QStringLiteral("1.0.0β"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog.size(), QSize(250, 124));
    EXPECT_EQ(dialog.iconLabel()->geometry(), QRect(16, 0, 33, 33));
    // Pixel (16, 16) is the middle of the 33 by 33 picture.
    EXPECT_EQ(dialog.iconLabel()->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(dialog.systemNameLabel()->text(), QStringLiteral("Vermada"));
    EXPECT_EQ(dialog.systemNameLabel()->pos(), QPoint(56, 8));
    EXPECT_TRUE(dialog.systemNameLabel()->font().bold());
    EXPECT_EQ(dialog.systemNameLabel()->font().pixelSize(), 19);
    EXPECT_EQ(dialog.versionLabel()->text(), QStringLiteral("Version 1.0.0β"));
    EXPECT_EQ(dialog.versionLabel()->pos(), QPoint(136, 28));
    EXPECT_EQ(dialog.versionLabel()->font().pixelSize(), 13);
    EXPECT_FALSE(dialog.systemNameLabel()->isEnabled());
    EXPECT_FALSE(dialog.versionLabel()->isEnabled());
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.okButton()->pos(), QPoint(88, 96));
    EXPECT_TRUE(dialog.okButton()->isDefault());
    // Nothing runs past the right edge at the default font size.
    EXPECT_LE(dialog.versionLabel()->geometry().right(), dialog.width());
    EXPECT_LE(dialog.systemNameLabel()->geometry().right(), dialog.width());
}

TEST(ShowVersionDialog, EnterAndEscapeBothClose) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        // Queued before the modal call and run by the event loop inside it, when the box is up.
        QTimer::singleShot(50, [key] {
            auto* d = qobject_cast<VersionDialog*>(QApplication::activeModalWidget());
            // Leaves just this callback when it fails; the timer below still runs.
            ASSERT_NE(d, nullptr);
            QTest::keyClick(d, key);
        });
        // Keeps a failing test from hanging: a box still open after three seconds is reported and
        // closed. If no version box is open by then, nothing happens.
        QTimer::singleShot(3000, [] {
            if (auto* d = qobject_cast<VersionDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the key did not close the box";
                d->reject();
            }
        });
        ShowVersionDialog(nullptr, RedIcon(), QStringLiteral("1.0.0"));
    }
}

}  // namespace
}  // namespace vmd
