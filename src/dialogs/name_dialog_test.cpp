/*
 * Checks the name dialog's fixed layout and drives AskName as a user would. AskName blocks until
 * the dialog closes, so each test first registers with WhenShown what is to be done in the open
 * dialog and then makes the call. That code has to close the dialog, or the call would not return.
 */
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

TEST(NameDialog, LayoutOfTheControls) {
    NameDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(269, 90));
    EXPECT_EQ(dialog.promptLabel()->pos(), QPoint(8, 8));
    EXPECT_EQ(dialog.nameEdit()->geometry(), QRect(16, 28, 241, 20));
    EXPECT_EQ(dialog.okButton()->geometry(), QRect(92, 60, 75, 21));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
}

TEST(AskName, CaptionPromptFocusAndTheTypedName) {
    NameDialog dialog;
    WhenShown<NameDialog>([](NameDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("名称入力"));
        EXPECT_EQ(d.promptLabel()->text(), QStringLiteral("名称"));
        EXPECT_EQ(d.focusWidget(), d.nameEdit());  // the window need not be active
        d.nameEdit()->insert(QStringLiteral("東壁"));
        // Enter goes on to the OK button, Enter there closes.
        QTest::keyClick(d.nameEdit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.okButton());
        QTest::keyClick(d.okButton(), Qt::Key_Return);
    });
    EXPECT_EQ(AskName(dialog, "名称入力", "名称"), "東壁");
}

// Closing is no cancel: the typed text comes back just as it does after OK.
TEST(AskName, ClosingTheWindowGivesWhatWasTyped) {
    NameDialog dialog;
    WhenShown<NameDialog>([](NameDialog& d) {
        d.nameEdit()->setText(QStringLiteral("西壁"));
        d.close();
    });
    EXPECT_EQ(AskName(dialog, "名称入力", "名称"), "西壁");
}

// The limit counts Shift-JIS bytes, not characters or UTF-8 bytes. In the third case 1 + 10 × 2 =
// 21 bytes are too many, and the 20th byte is the first half of こ, so the whole character goes and
// 19 bytes remain. The kana of the last case take 9 bytes, though 27 in UTF-8.
TEST(AskName, CutsToTwentyShiftJisBytesWithoutSplittingACharacter) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},       // 25 bytes
        {"あいうえおかきくけこさ", "あいうえおかきくけこ"},           // 22 bytes
        {"aあいうえおかきくけこ", "aあいうえおかきくけ"},             // 21 bytes: the last one would split
        {"ﾒｰﾀｰﾎﾞｯｸｽ", "ﾒｰﾀｰﾎﾞｯｸｽ"},                                  // half-width kana: one byte each
    };
    NameDialog dialog;  // made once, used again and again
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        WhenShown<NameDialog>([typed](NameDialog& d) {
            // The text of the case before must be gone.
            EXPECT_TRUE(d.nameEdit()->text().isEmpty());
            d.nameEdit()->setText(typed);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        const std::string name = AskName(dialog, "名称入力", "名称");
        EXPECT_EQ(name, c.stored);
        // Checks the limit apart from the expected strings.
        EXPECT_LE(Utf8ToCp932(name).size(), 20u);
    }
}

}  // namespace
}  // namespace vmd
