#include "dialogs/name_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/cp932.h"
#include "testsupport/when_shown.h"

namespace vmd {
namespace {

TEST(TFNameDlg, LayoutOfTheControls) {
    TFNameDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(269, 90));
    EXPECT_EQ(dialog.Label1()->pos(), QPoint(8, 8));
    EXPECT_EQ(dialog.Edit1()->geometry(), QRect(16, 28, 241, 20));
    EXPECT_EQ(dialog.Button1()->geometry(), QRect(92, 60, 75, 21));
    EXPECT_EQ(dialog.Button1()->text(), QStringLiteral("OK"));
}

TEST(name_dialog, CaptionPromptFocusAndTheTypedName) {
    TFNameDlg dialog;
    WhenShown<TFNameDlg>([](TFNameDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("名称入力"));
        EXPECT_EQ(d.Label1()->text(), QStringLiteral("名称"));
        EXPECT_EQ(d.focusWidget(), d.Edit1());  // the window need not be active
        d.Edit1()->insert(QStringLiteral("東壁"));
        // Enter goes on to the OK button, Enter there closes.
        QTest::keyClick(d.Edit1(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Button1());
        QTest::keyClick(d.Button1(), Qt::Key_Return);
    });
    EXPECT_EQ(name_dialog(dialog, "名称入力", "名称"), "東壁");
}

TEST(name_dialog, ClosingTheWindowGivesWhatWasTyped) {
    TFNameDlg dialog;
    WhenShown<TFNameDlg>([](TFNameDlg& d) {
        d.Edit1()->setText(QStringLiteral("西壁"));
        d.close();
    });
    EXPECT_EQ(name_dialog(dialog, "名称入力", "名称"), "西壁");
}

TEST(name_dialog, CutsToTwentyShiftJisBytesWithoutSplittingACharacter) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},       // 25 bytes
        {"あいうえおかきくけこさ", "あいうえおかきくけこ"},           // 22 bytes
        {"aあいうえおかきくけこ", "aあいうえおかきくけ"},             // 21 bytes: the last one would split
        {"ﾒｰﾀｰﾎﾞｯｸｽ", "ﾒｰﾀｰﾎﾞｯｸｽ"},                                  // half-width kana: one byte each
    };
    TFNameDlg dialog;  // made once, used again and again
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        WhenShown<TFNameDlg>([typed](TFNameDlg& d) {
            EXPECT_TRUE(d.Edit1()->text().isEmpty());
            d.Edit1()->setText(typed);
            QTest::mouseClick(d.Button1(), Qt::LeftButton);
        });
        const std::string name = name_dialog(dialog, "名称入力", "名称");
        EXPECT_EQ(name, c.stored);
        EXPECT_LE(Utf8ToCp932(name).size(), 20u);
    }
}

}  // namespace
}  // namespace vmd
