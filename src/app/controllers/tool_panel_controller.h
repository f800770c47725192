#pragma once
// The tool panel beside the picture: each button runs the menu command it stands for,
// the two mode check boxes and their menu items always agree, and whatever has no
// handler stays disabled.
#include <QObject>

namespace vmd {

class CommandTable;
class ModeDisplay;
class ToolPanel;

class ToolPanelController : public QObject {
    Q_OBJECT
public:
    ToolPanelController(CommandTable& commands, ModeDisplay& display, ToolPanel& tools, QObject* parent);
    // After every controller has bound its commands: routes the buttons to them, binds the
    // two mode check boxes and disables whatever has no handler.
    void finishBinding();

private:
    void routeButtons();
    void bindModeSwitches();
    // Changing a switch restarts the operation in progress.
    void switchToggled(const QString& actionName, const QString& checkName, bool fromMenu);

    CommandTable& commands_;
    ModeDisplay& display_;
    ToolPanel& tools_;
};

}  // namespace vmd
