// The real save dialog: what it starts with and the extension a typed name receives.
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>

#include "app/gui_prompter.h"

namespace vmd {
namespace {

// Types `name` into the save dialog once it is up and presses Enter, as the user does.
void TypeIntoSaveDialog(const QString& name, QString* shownName, QString* title) {
    // Has to be scheduled before the dialog opens, because the prompter call blocks; the timer
    // then fires inside the dialog's own event loop. The lambda copies the pointers, so the
    // caller's strings must outlive the dialog.
    QTimer::singleShot(50, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no save dialog";
            return;
        }
        *title = dialog->windowTitle();
        // The object name belongs to Qt's own widget dialog; a native one has no such child to
        // find.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            // Without this the modal loop would go on and the test would hang instead of failing.
            dialog->reject();
            ADD_FAILURE() << "no name box";
            return;
        }
        *shownName = edit->text();
        // Replaces the proposed name, which is why that name is read first.
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

TEST(QtPrompterSave, ANameTypedWithoutExtensionGetsTheDefaultSuffix) {
    QTemporaryDir dir;
    QWidget parent;
    QtPrompter prompter(&parent);
    QString shownName, title;
    // The two strings are filled while SaveFileName below is still running, so they can be checked
    // only after it returns.
    TypeIntoSaveDialog(QStringLiteral("outline"), &shownName, &title);
    const std::optional<QString> path = prompter.SaveFileName(
        {QStringLiteral("SD用出力"), dir.path(), QStringLiteral("wall.jts"), QStringLiteral("csv files (*.jts)"),
         QStringLiteral("jts")});
    EXPECT_EQ(title, QStringLiteral("SD用出力"));
    EXPECT_EQ(shownName, QStringLiteral("wall.jts"));
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("outline.jts")));
}

TEST(QtPrompterSave, AnExistingFileIsChosenWithoutAQuestion) {
    QTemporaryDir dir;
    // An empty file is enough, since only its existence matters to the dialog.
    QFile existing(dir.filePath(QStringLiteral("wall.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget parent;
    QtPrompter prompter(&parent);
    QString shownName, title;
    TypeIntoSaveDialog(QStringLiteral("wall.csv"), &shownName, &title);
    // An overwrite question would open a second modal box that nothing here answers, so the call
    // would not return.
    const std::optional<QString> path = prompter.SaveFileName(
        {QStringLiteral("CSV出力"), dir.path(), QStringLiteral("wall.csv"), QStringLiteral("csv files (*.csv)"),
         QStringLiteral("csv")});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("wall.csv")));
}

// What the detail list of a file dialog shows for each entry, and whether each text
// fits its column.
struct ListedEntry {
    QString size;
    QString type;
    bool everyTextFits = false;
};

// Once the dialog is up and has listed its folder, reads its list and closes it.
void ReadFileListSoon(std::map<QString, ListedEntry>* entries, int triesLeft = 300) {
    // The folder is listed in the background, so the list is polled: one look every 10 ms and up
    // to 300 repeats, about three seconds, before the test gives up.
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        const int rows = list ? list->model()->rowCount(list->rootIndex()) : 0;
        // Two rows are the folder and the photo that the test creates.
        bool listed = rows >= 2;
        // A row can appear before its details are known, so the type column has to be filled in
        // for every row too.
        for (int r = 0; listed && r < rows; ++r)
            listed = !list->model()->index(r, 2, list->rootIndex()).data().toString().isEmpty();
        if (!listed) {
            // Schedules the next look and ends this one, with one try fewer left.
            if (triesLeft > 0) return ReadFileListSoon(entries, triesLeft - 1);
            ADD_FAILURE() << "the dialog never listed its folder";
            if (dialog) dialog->reject();
            return;
        }
        const QFontMetrics m(list->font());
        // The room an item view keeps beside its text, the focus margin plus one pixel on both
        // sides: a margin of 2 gives 2 * (2 + 1) = 6 pixels.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int r = 0; r < rows; ++r) {
            const auto text = [&](int column) { return list->model()->index(r, column, list->rootIndex()).data().toString(); };
            // Entries are keyed by the name in column 0, so the order of the rows does not matter.
            ListedEntry& e = (*entries)[text(0)];
            e.size = text(1);
            e.type = text(2);
            e.everyTextFits = true;
            // Covers the columns after the name; a single text wider than its column makes the
            // flag false for good. The name column is not checked.
            for (int column = 1; column <= 3; ++column)
                e.everyTextFits = e.everyTextFits &&
                                  m.horizontalAdvance(text(column)) + margins <= list->header()->sectionSize(column);
        }
        // Closing by reject makes the waiting prompter call return nullopt, which the test
        // expects.
        dialog->reject();
    });
}

// "Folder" in a Japanese dialog and sizes cut to "103…KiB" were what a user met first.
TEST(QtPrompterFileDialogs, TheListNamesTypesInJapaneseAndShowsWholeTexts) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("現場")));
    QFile photo(dir.filePath(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    // 106000 / 1024 is about 103.5, hence the "103" expected at the start of the size text below.
    photo.write(QByteArray(106000, 'x'));
    photo.close();
    QWidget parent;
    QtPrompter prompter(&parent);
    // Opening and saving build their dialogs separately, so both are checked against the same
    // folder.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "save");
        std::map<QString, ListedEntry> entries;
        // Comes before the prompter call, which blocks until the reader has closed the dialog.
        ReadFileListSoon(&entries);
        if (open) {
            EXPECT_EQ(prompter.OpenFileName(QStringLiteral("開く"), dir.path(), QStringLiteral("画像 (*.jpg *.bmp)")),
                      std::nullopt);
        } else {
            EXPECT_EQ(prompter.SaveFileName({QStringLiteral("画像範囲出力"), dir.path(), QStringLiteral("cut.jpg"),
                                             QStringLiteral("JPEG (*.jpg)"), QStringLiteral("jpg")}),
                      std::nullopt);
        }
        // Stops here if a name is missing or extra, since operator[] below would quietly add a
        // blank entry for an unknown name.
        ASSERT_EQ(entries.size(), 2u);
        // A reference into a std::map stays valid when the next lookup inserts.
        const ListedEntry& folder = entries[QStringLiteral("現場")];
        const ListedEntry& file = entries[QStringLiteral("photo.jpg")];
        EXPECT_EQ(folder.type, QStringLiteral("ファイル フォルダー"));
        EXPECT_EQ(file.type, QStringLiteral("JPG ファイル"));
        EXPECT_TRUE(file.size.startsWith(QStringLiteral("103"))) << file.size.toStdString();
        EXPECT_TRUE(folder.everyTextFits);
        EXPECT_TRUE(file.everyTextFits) << file.size.toStdString();
    }
}

}  // namespace
}  // namespace vmd
