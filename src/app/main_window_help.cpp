// The settings dialog, the Help menu and the laser-meter list offered by the base-line
// commands.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>
#include <cerrno>

#include "app/app_icon.h"
#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/numeric_edit.h"
#include "app/tool_panel.h"
#include "dialogs/error_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/manual_open.h"
#include "dialogs/pd25_list.h"
#include "dialogs/property_dialog.h"
#include "dialogs/version_dialog.h"

namespace vmd {

void TF001::bindHelpCommands() {
    pd25List_ = new TFDList(this);
    bind(QStringLiteral("mnProperty"), "mnPropertyClick", [this] { mnPropertyClick(); });
    bind(QStringLiteral("mnManual"), "mnManualClick",
         [this] { mnManualClick(paths_.ExeFolder, *prompter_, desktopOpen_); });
    bind(QStringLiteral("mnHistory"), "mnHistoryClick",
         [this] { ShowHistoryDialog(this, paths_.ExeFolder, *prompter_); });
    // errno as the thread has it when the item is chosen, like the error file.
    bind(QStringLiteral("mnError"), "mnErrorClick", [this] { ShowErrorDialog(this, errno); });
    bind(QStringLiteral("mnAbout"), "mnAboutClick", [this] { ShowVersionDialog(this, AppIcon(), VersionText(version_)); });
    bind(QStringLiteral("mnBaseLineW"), "mnBaseLineWClick", [this] {
        enterMode(Mode::BaseLineW, "mnBaseView");
        offerPD25Length(header_->kijunW(), QStringLiteral("SpeedButton_BaseLineW"));
    });
    bind(QStringLiteral("mnBaseLineH"), "mnBaseLineHClick", [this] {
        enterMode(Mode::BaseLineH, "mnBaseView");
        offerPD25Length(header_->kijunH(), QStringLiteral("SpeedButton_BaseLineH"));
    });
}

void TF001::mnPropertyClick() {
    ShowPropertyDialog(this, settings_);
    // What the dialog changed shows at once, whichever way it was closed.
    SetPanWindow();
    panel2_->setVisible(settings_.ShortCutButtonFlag);
    repaintView();
}

// The meter's file is an extra to the picture being opened: a cancelled dialog empties
// the list, a file that cannot be read is told and the picture opens all the same.
void TF001::importPD25() {
    pd25List_->clearEntries();
    const auto file = prompter_->OpenFileName(QStringLiteral("ＰＤ２５データ(csv)を開く"),
                                              QString::fromStdString(settings_.PD25Folder),
                                              QStringLiteral("csv files (*.csv)"));
    if (!file) return;
    settings_.PD25Folder = QFileInfo(*file).absolutePath().toStdString();
    ImportPD25File(*pd25List_, QFile::encodeName(*file).toStdString(), *prompter_);
}

// The chosen length goes into the box as if typed, so the values on the picture follow.
void TF001::offerPD25Length(NumericEdit* box, const QString& buttonName) {
    QToolButton* button = panel2_->button(buttonName);
    const QPoint topLeft = button ? button->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    const auto length = SelectPD25Length(*pd25List_, topLeft);
    if (length) box->setText(QString::fromStdString(*length));
}

}  // namespace vmd
