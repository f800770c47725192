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

QIcon RedIcon() {
    QPixmap p(33, 33);
    p.fill(Qt::red);
    return QIcon(p);
}

TEST(TFDVersion, IconNameVersionGreyLabelsAndOk) {
    TFDVersion dialog(RedIcon(), QStringLiteral("1.0.0β"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog.size(), QSize(250, 124));
    EXPECT_EQ(dialog.Image1()->geometry(), QRect(16, 0, 33, 33));
    EXPECT_EQ(dialog.Image1()->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(dialog.Label_SystemName()->text(), QStringLiteral("Vermada"));
    EXPECT_EQ(dialog.Label_SystemName()->pos(), QPoint(56, 8));
    EXPECT_TRUE(dialog.Label_SystemName()->font().bold());
    EXPECT_EQ(dialog.Label_SystemName()->font().pixelSize(), 19);
    EXPECT_EQ(dialog.Label_Version()->text(), QStringLiteral("Version 1.0.0β"));
    EXPECT_EQ(dialog.Label_Version()->pos(), QPoint(136, 28));
    EXPECT_EQ(dialog.Label_Version()->font().pixelSize(), 13);
    EXPECT_FALSE(dialog.Label_SystemName()->isEnabled());
    EXPECT_FALSE(dialog.Label_Version()->isEnabled());
    EXPECT_EQ(dialog.BitBtn_Ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.BitBtn_Ok()->pos(), QPoint(88, 96));
    EXPECT_TRUE(dialog.BitBtn_Ok()->isDefault());
    // Nothing runs past the right edge at the default font size.
    EXPECT_LE(dialog.Label_Version()->geometry().right(), dialog.width());
    EXPECT_LE(dialog.Label_SystemName()->geometry().right(), dialog.width());
}

TEST(ShowVersionDialog, EnterAndEscapeBothClose) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QTimer::singleShot(50, [key] {
            auto* d = qobject_cast<TFDVersion*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            QTest::keyClick(d, key);
        });
        QTimer::singleShot(3000, [] {
            if (auto* d = qobject_cast<TFDVersion*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the key did not close the box";
                d->reject();
            }
        });
        ShowVersionDialog(nullptr, RedIcon(), QStringLiteral("1.0.0"));
    }
}

}  // namespace
}  // namespace vmd
