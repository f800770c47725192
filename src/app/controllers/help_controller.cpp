/*
 * Ties the settings and help commands to their dialogs. The constructor does all the work;
 * afterwards only the functions bound there run, when their item is chosen or the menu opens. They
 * reach the settings, paths, version, command table and opener through references this object does
 * not own, so all of these must outlive it.
 */
#include "app/controllers/help_controller.h"

#include <QMenu>
#include <cerrno>

#include "app/app_icon.h"
#include "app/app_paths.h"
#include "app/controllers/command_table.h"
#include "app/gui_prompter.h"
#include "dialogs/error_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/manual_open.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/version_dialog.h"
#include "geometry/error_trail.h"

namespace vmd {

HelpController::HelpController(AppSettings& settings, const AppPaths& paths, const ProgramVersion& version,
                               CommandTable& commands, const DesktopOpener& desktopOpen, QObject* parent)
    : QObject(parent), settings_(settings), paths_(paths), version_(version), commands_(commands),
      desktopOpen_(desktopOpen) {
    commands_.bind(QStringLiteral("openSettings"), "mnPropertyClick", [this] {
        ShowSettingsDialog(&commands_.window(), settings_);
        emit settingsEdited();
    });
    commands_.bind(QStringLiteral("openManual"), "mnManualClick",
                   [this] { OpenManual(paths_.ExeFolder, commands_.prompter(), desktopOpen_); });
    commands_.bind(QStringLiteral("showHistory"), "mnHistoryClick",
                   [this] { ShowHistoryDialog(&commands_.window(), paths_.ExeFolder, commands_.prompter()); });
    // errno as the thread has it when the item is chosen, like the error file.
    commands_.bind(QStringLiteral("showErrorInfo"), "mnErrorClick",
                   [this] { ShowErrorDialog(&commands_.window(), errno); });
    commands_.bind(QStringLiteral("showVersion"), "mnAboutClick",
                   [this] { ShowVersionDialog(&commands_.window(), AppIcon(), VersionText(version_)); });
    // Decided anew each time the menu opens, so nothing has to tell the menu about an error: the
    // item is visible exactly while the error trail holds something.
    connect(commands_.menu(QStringLiteral("helpMenu")), &QMenu::aboutToShow, this, [this] {
        commands_.action(QStringLiteral("showErrorInfo"))->setVisible(!ErrorTrail::instance().empty());
    });
}

}  // namespace vmd
