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
#include "dialogs/laser_meter_list.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/version_dialog.h"

namespace vmd {

void MainWindow::bindHelpCommands() {
    laserMeterList_ = new LaserMeterList(this);
    bind(QStringLiteral("openSettings"), "mnPropertyClick", [this] { openSettings(); });
    bind(QStringLiteral("openManual"), "mnManualClick",
         [this] { OpenManual(paths_.ExeFolder, *prompter_, desktopOpen_); });
    bind(QStringLiteral("showHistory"), "mnHistoryClick",
         [this] { ShowHistoryDialog(this, paths_.ExeFolder, *prompter_); });
    // errno as the thread has it when the item is chosen, like the error file.
    bind(QStringLiteral("showErrorInfo"), "mnErrorClick", [this] { ShowErrorDialog(this, errno); });
    bind(QStringLiteral("showVersion"), "mnAboutClick", [this] { ShowVersionDialog(this, AppIcon(), VersionText(version_)); });
    bind(QStringLiteral("setBaseLineW"), "mnBaseLineWClick", [this] {
        enterMode(Mode::BaseLineW, "showReference");
        offerLaserMeterLength(header_->widthBox(), QStringLiteral("baseLineWButton"));
    });
    bind(QStringLiteral("setBaseLineH"), "mnBaseLineHClick", [this] {
        enterMode(Mode::BaseLineH, "showReference");
        offerLaserMeterLength(header_->heightBox(), QStringLiteral("baseLineHButton"));
    });
}

void MainWindow::openSettings() {
    ShowPropertyDialog(this, settings_);
    // What the dialog changed shows at once, whichever way it was closed.
    updatePanWindow();
    toolPanel_->setVisible(settings_.ShortCutButtonFlag);
    repaintView();
}

// The meter's file is an extra to the picture being opened: a cancelled dialog empties
// the list, a file that cannot be read is told and the picture opens all the same.
void MainWindow::importLaserMeterFile() {
    laserMeterList_->clearEntries();
    const auto file = prompter_->OpenFileName(QStringLiteral("ＰＤ２５データ(csv)を開く"),
                                              QString::fromStdString(settings_.PD25Folder),
                                              QStringLiteral("csv files (*.csv)"));
    if (!file) return;
    settings_.PD25Folder = QFileInfo(*file).absolutePath().toStdString();
    ImportPD25File(*laserMeterList_, QFile::encodeName(*file).toStdString(), *prompter_);
}

// The chosen length goes into the box as if typed, so the values on the picture follow.
void MainWindow::offerLaserMeterLength(NumericEdit* box, const QString& buttonName) {
    QToolButton* button = toolPanel_->button(buttonName);
    const QPoint topLeft = button ? button->mapToGlobal(QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    const auto length = SelectPD25Length(*laserMeterList_, topLeft);
    if (length) box->setText(QString::fromStdString(*length));
}

}  // namespace vmd
