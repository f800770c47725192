/*
 * These tests pin down how history text is decoded and how the dialog presents it. They write
 * small files into a temporary folder, then either call the loader directly, show a dialog built
 * by the test, or open the modal one. A modal showing blocks the test, so its checks are put in a
 * timer beforehand and run inside the dialog's own event loop. TestPrompter collects the warnings,
 * which lets a test compare them as plain strings.
 */
#include "dialogs/history_dialog.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "dialogs/test_prompter.h"

namespace vmd {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    // The QFile closes when the helper returns, so the bytes are on disk before the caller reads
    // them back.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(LoadHistoryText, Utf8WithOrWithoutMarkElseShiftJis) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", QByteArray("Version 1\r\n\xE6\x9B\xB4\xE6\x96\xB0\r\n")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBFVersion 1\n\xE6\x9B\xB4\xE6\x96\xB0\n")},
        {"Shift-JIS", QByteArray("Version 1\r\n\x8D\x58\x90\x56\r\n")},
    };
    // Three encodings and two kinds of line end must come out as one and the same string. The
    // Shift-JIS bytes start with 0x8D, which cannot begin a UTF-8 character, so that case has to
    // take the fallback.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        const auto text = LoadHistoryText(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, QStringLiteral("Version 1\n更新\n"));
    }
    EXPECT_FALSE(LoadHistoryText(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(HistoryDialog, ShowsTheFileEachTimeItIsShown) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.txt"));
    WriteFile(path, "Version 1.0.0\n");
    TestPrompter prompter;
    HistoryDialog dialog(path, prompter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("更新履歴"));
    EXPECT_TRUE(dialog.historyText()->isReadOnly());
    EXPECT_FALSE(dialog.historyText()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(dialog.historyText()->font().pixelSize(), 13);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(492, 166));
    EXPECT_EQ(dialog.historyText()->toPlainText(), QStringLiteral("Version 1.0.0\n"));
    dialog.hide();
    // The file changes while the dialog is hidden; the second show() must bring the new text, so
    // text cached at construction would fail here.
    WriteFile(path, "Version 1.0.1\n");
    dialog.show();
    EXPECT_EQ(dialog.historyText()->toPlainText(), QStringLiteral("Version 1.0.1\n"));
    EXPECT_TRUE(prompter.warnings.empty());
}

TEST(ShowHistoryDialog, MissingFileSaysSoAndTheMemoStaysEmpty) {
    QTemporaryDir dir;
    TestPrompter prompter;
    // The start value differs from the expected empty text, so a timer that never ran cannot pass
    // for an empty memo.
    QString memo = QStringLiteral("unset");
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<HistoryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        memo = d->historyText()->toPlainText();
        d->accept();
    });
    ShowHistoryDialog(nullptr, dir.path(), prompter);
    ASSERT_EQ(prompter.warnings.size(), 1u);
    EXPECT_EQ(prompter.warnings[0], "更新履歴ファイルが見つかりません.");
    EXPECT_EQ(memo, QString());
}

TEST(ShowHistoryDialog, EscapeInTheMemoClosesIt) {
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("history.txt")), "Version 1\n");
    TestPrompter prompter;
    bool escaped = false;
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<HistoryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->historyText()->setFocus();
        // The key goes to the memo, which has the focus, and not to the dialog: Escape must get
        // through the text widget to close the window.
        QTest::keyClick(d->historyText(), Qt::Key_Escape);
        escaped = true;
    });
    // Without the key the dialog would stay open; the fallback fails the test instead of hanging.
    QTimer::singleShot(3000, [&] {
        if (auto* d = qobject_cast<HistoryDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "Escape did not close the history";
            d->accept();
        }
    });
    ShowHistoryDialog(nullptr, dir.path(), prompter);
    EXPECT_TRUE(escaped);
}

// The history shipped with the program reads as Japanese text.
TEST(LoadHistoryText, ShippedHistoryIsReadable) {
    const auto text = LoadHistoryText(QStringLiteral(VMD_SOURCE_DIR "/desktop/history.txt"));
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->startsWith(QStringLiteral("Vermada 更新履歴")));
    // U+FFFD is what a decoder puts in place of bytes it cannot read, so its absence shows that
    // the encoding was recognised.
    EXPECT_FALSE(text->contains(QChar(0xFFFD)));
}

}  // namespace
}  // namespace vmd
