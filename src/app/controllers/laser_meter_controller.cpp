#include "app/controllers/laser_meter_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/gui_prompter.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "app/tool_panel.h"
#include "dialogs/laser_meter_list.h"
#include "document/app_settings.h"

namespace vmd {

LaserMeterController::LaserMeterController(AppSettings& settings, Parts parts, QObject* parent)
    : QObject(parent), settings_(settings), parts_(parts), list_(new LaserMeterList(&parts.commands.window())) {
    parts_.commands.bind(QStringLiteral("setBaseLineW"), "mnBaseLineWClick", [this] {
        parts_.display.enterMode(Mode::BaseLineW, "showReference");
        offerLength(parts_.header.widthBox(), QStringLiteral("baseLineWButton"));
    });
    parts_.commands.bind(QStringLiteral("setBaseLineH"), "mnBaseLineHClick", [this] {
        parts_.display.enterMode(Mode::BaseLineH, "showReference");
        offerLength(parts_.header.heightBox(), QStringLiteral("baseLineHButton"));
    });
}

void LaserMeterController::offerImport() {
    if (settings_.PD25Flag) importFile();
}

// The meter's file is an extra to the picture being opened: a cancelled dialog empties
// the list, a file that cannot be read is told and the picture opens all the same.
void LaserMeterController::importFile() {
    list_->clearEntries();
    GuiPrompter& prompter = parts_.commands.prompter();
    const auto file = prompter.OpenFileName(QStringLiteral("ＰＤ２５データ(csv)を開く"),
                                            QString::fromStdString(settings_.PD25Folder),
                                            QStringLiteral("csv files (*.csv)"));
    if (!file) return;
    ImportPD25File(*list_, QFile::encodeName(*file).toStdString(), prompter);
    settings_.PD25Folder = QFileInfo(*file).absolutePath().toStdString();
}

// The chosen length goes into the box as if typed, so the values on the picture follow.
void LaserMeterController::offerLength(NumericEdit* box, const QString& buttonName) {
    QToolButton* button = parts_.tools.button(buttonName);
    QWidget& window = parts_.commands.window();
    const QPoint topLeft = button ? button->mapToGlobal(QPoint(0, 0)) : window.mapToGlobal(QPoint(0, 0));
    const auto length = SelectPD25Length(*list_, topLeft, parts_.commands.prompter());
    if (length) box->offerText(QString::fromStdString(*length));
}

}  // namespace vmd
