/*
 * Checks the text and look of ErrorDialog built directly, then ShowErrorDialog with the real
 * process-wide trail.
 */
#include "dialogs/error_dialog.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>

#include "geometry/error_trail.h"

namespace vmd {
namespace {

TEST(ErrorDialog, ErrorNumberFirstThenTheTrailInOrder) {
    for (int errorNo : {0, ENOENT}) {
        SCOPED_TRACE(errorNo);
        ErrorDialog dialog(errorNo, {"StrToVal", "CalcuDistance", "MouseLeftClick  [uCommand = 10]"});
        const QStringList lines = dialog.trailText()->toPlainText().split(QLatin1Char('\n'));
        // One line for the number and three for the trail.
        ASSERT_EQ(lines.size(), 4);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ErrorNo = ")));
        bool isNumber = false;
        // "ErrorNo = " is 10 characters long, so the number starts at index 10. toInt also returns
        // 0 on failure, and only isNumber tells that from a real error number of 0.
        EXPECT_EQ(lines[0].mid(10).toInt(&isNumber), errorNo);
        EXPECT_TRUE(isNumber);
        EXPECT_EQ(lines[1], QStringLiteral("StrToVal"));
        EXPECT_EQ(lines[3], QStringLiteral("MouseLeftClick  [uCommand = 10]"));
    }
}

TEST(ErrorDialog, CaptionReadOnlyMinchoAndTheFixedClientArea) {
    ErrorDialog dialog(0, {"<b>LoadFile</b>"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("エラー情報"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(273, 292));
    EXPECT_TRUE(dialog.trailText()->isReadOnly());
    // The text box covers the same 273 by 292 as the dialog, which shows that the layout leaves no
    // margin.
    EXPECT_EQ(dialog.trailText()->geometry(), QRect(0, 0, 273, 292));
    EXPECT_EQ(dialog.trailText()->font().pixelSize(), 15);
    EXPECT_EQ(dialog.trailText()->font().family(), QStringLiteral("ＭＳ 明朝"));
    // A trail line is text, never markup.
    EXPECT_TRUE(dialog.trailText()->toPlainText().endsWith(QStringLiteral("<b>LoadFile</b>")));
}

TEST(ShowErrorDialog, ShowsTheProcessTrailAtTheParentsCorner) {
    // The trail is shared by the whole process, so lines from earlier tests are removed first, and
    // this test's own lines at the end.
    ErrorTrail::instance().clearForTest();
    ErrorTrail::instance().add("GetDelta  [process = 3]");
    ErrorTrail::instance().add("SetCalcu");
    QWidget parent;
    parent.setGeometry(60, 70, 500, 400);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QString text;
    QPoint seen;
    // ShowErrorDialog blocks until the dialog closes, so the look inside is scheduled beforehand
    // and runs in the dialog's own event loop. Text and position are copied out because the dialog
    // no longer exists after the call; accept() lets the call return.
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        text = d->trailText()->toPlainText();
        seen = d->pos();
        d->accept();
    });
    ShowErrorDialog(&parent, EACCES);
    EXPECT_EQ(text, QStringLiteral("ErrorNo = %1\nGetDelta  [process = 3]\nSetCalcu").arg(EACCES));
    EXPECT_EQ(seen, parent.frameGeometry().topLeft());
    ErrorTrail::instance().clearForTest();
}

}  // namespace
}  // namespace vmd
