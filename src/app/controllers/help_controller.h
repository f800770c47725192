#pragma once
// The settings dialog and the Help menu: the manual, the update history, the error
// information after an error, and the version.
#include <QObject>

#include "app/version.h"
#include "dialogs/desktop_open.h"

namespace vmd {

class CommandTable;
struct AppPaths;
struct AppSettings;

class HelpController : public QObject {
    Q_OBJECT
public:
    HelpController(AppSettings& settings, const AppPaths& paths, const ProgramVersion& version,
                   CommandTable& commands, const DesktopOpener& desktopOpen, QObject* parent);

signals:
    // The settings dialog was closed: what it changed shows at once, whichever way it
    // was closed.
    void settingsEdited();

private:
    AppSettings& settings_;
    const AppPaths& paths_;
    const ProgramVersion& version_;
    CommandTable& commands_;
    const DesktopOpener& desktopOpen_;
};

}  // namespace vmd
