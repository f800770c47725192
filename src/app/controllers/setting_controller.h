#pragma once
// Switching the setting (settings 1 to 3 and the two planes at once) and the group: the
// menu items, the combo box and the radio group, the busy cursor and the messages. What
// a switch does to the document and the work files is the session's
// (document/work_session.h).
#include <QObject>

namespace vmd {

class CommandTable;
class EffectsController;
class ModeDisplay;
class PointerInput;
class ToolPanel;
class UndoController;
class WorkSession;

class SettingController : public QObject {
    Q_OBJECT
public:
    struct Parts {
        CommandTable& commands;
        ModeDisplay& display;
        EffectsController& effects;
        UndoController& undo;
        ToolPanel& tools;
        PointerInput& pointer;
    };
    SettingController(WorkSession& session, Parts parts, QObject* parent);

private:
    void chooseSetting(int setting);
    void showSetting();
    void chooseGroup(int group);

    WorkSession& session_;
    Parts parts_;
};

}  // namespace vmd
