// Qt's own texts in Japanese: the buttons of the questions and the file dialog.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/qt_translations.h"

namespace vmd {
namespace {

TEST(InstallQtTranslations, QuestionsAndTheFileDialogSpeakJapaneseWhateverTheLocale) {
    // Another language on the system must not matter.
    const QLocale before;
    // Set before the installation, so that a lookup by locale would go for English and fail the
    // checks below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(InstallQtTranslations(*QCoreApplication::instance()));
    // Puts the default back for the tests that follow in the same process; the translator itself
    // stays installed.
    QLocale::setDefault(before);

    // Built after the installation, because the standard buttons take their texts when they are
    // created. The box is never shown.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vermada"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));

    QFileDialog dialog(nullptr, QStringLiteral("開く"));
    // Makes Qt build the dialog from its own widgets, so that the label and buttons exist as
    // children to be found.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_TRUE(fileName);
    EXPECT_EQ(fileName->text(), QStringLiteral("ファイル名(&N):"));
    QStringList buttons;
    // Collects the texts of all push buttons, so the checks depend on neither their order nor
    // their object names.
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("開く(&O)"))) << buttons.join(u',').toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u',').toStdString();
}

}  // namespace
}  // namespace vmd
