// The real save dialog: what it starts with and the extension a typed name receives.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/gui_prompter.h"

namespace vmd {
namespace {

// Types `name` into the save dialog once it is up and presses Enter, as the user does.
void TypeIntoSaveDialog(const QString& name, QString* shownName, QString* title) {
    QTimer::singleShot(50, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no save dialog";
            return;
        }
        *title = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            ADD_FAILURE() << "no name box";
            return;
        }
        *shownName = edit->text();
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

TEST(QtPrompterSave, ANameTypedWithoutExtensionGetsTheDefaultSuffix) {
    QTemporaryDir dir;
    QWidget parent;
    QtPrompter prompter(&parent);
    QString shownName, title;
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
    QFile existing(dir.filePath(QStringLiteral("wall.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget parent;
    QtPrompter prompter(&parent);
    QString shownName, title;
    TypeIntoSaveDialog(QStringLiteral("wall.csv"), &shownName, &title);
    const std::optional<QString> path = prompter.SaveFileName(
        {QStringLiteral("CSV出力"), dir.path(), QStringLiteral("wall.csv"), QStringLiteral("csv files (*.csv)"),
         QStringLiteral("csv")});
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, dir.filePath(QStringLiteral("wall.csv")));
}

}  // namespace
}  // namespace vmd
