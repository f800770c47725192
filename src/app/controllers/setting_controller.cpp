#include "app/controllers/setting_controller.h"

#include <QButtonGroup>
#include <QComboBox>
#include <optional>

#include "app/controllers/command_table.h"
#include "app/controllers/effects_controller.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/undo_controller.h"
#include "app/gui_prompter.h"
#include "app/tool_panel.h"
#include "app/wait_cursor.h"
#include "document/edit_names.h"
#include "document/work_session.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

const char* const kCannotSwitch = "設定を切り換えることができません.";

}  // namespace

SettingController::SettingController(WorkSession& session, Parts parts, QObject* parent)
    : QObject(parent), session_(session), parts_(parts) {
    CommandTable& commands = parts_.commands;
    for (int n = 1; n <= kSettingCount; ++n)
        commands.bind(QStringLiteral("settingMenu%1").arg(n), "mnChangeClick", [this, n] { chooseSetting(n); });
    for (int g = 0; g < kGroupCount; ++g)
        commands.bind(QStringLiteral("groupMenu%1").arg(g), "mnGroupClick", [this, g] { chooseGroup(g); });
    // The mode display moves both controls with their signals blocked, so only the user's
    // choices arrive here.
    connect(parts_.tools.comboChange(), &QComboBox::currentIndexChanged, this, [this](int index) {
        parts_.commands.runGuarded([&] {
            ErrorFrame frame("ComboBox_ChangeChange");
            if (index >= 0 && index < kSettingCount)
                parts_.commands.runCommand(QStringLiteral("settingMenu%1").arg(index + 1));
        });
    });
    connect(parts_.tools.radioButtons(), &QButtonGroup::idClicked, this, [this](int id) {
        parts_.commands.runGuarded([&] {
            ErrorFrame frame("RadioGroup_GroupClick");
            if (id >= 0 && id < kGroupCount) parts_.commands.runCommand(QStringLiteral("groupMenu%1").arg(id));
        });
    });
    for (const char* name : {"settingMenu", "groupMenu", "settingCombo", "groupChoice"})
        commands.markBuilt(QLatin1String(name));
}

void SettingController::chooseSetting(int setting) {
    std::optional<WaitCursor> busy(std::in_place);
    // The operation in progress ends before its setting is written: its band goes and
    // a link prepared for a continuous distance never drawn is dropped.
    parts_.pointer.CommandChanging();
    bool switched = false;
    try {
        switched = session_.SwitchSetting(setting, parts_.commands.prompter());
    } catch (...) {
        // A damaged work file: the view shows what could be read.
        showSetting();
        throw;
    }
    if (!switched) {
        busy.reset();
        parts_.commands.prompter().Inform(kCannotSwitch);
        // The marks go back to the setting still shown; the operation restarts.
        parts_.display.restartMode();
        parts_.display.repaintView();
        return;
    }
    showSetting();
}

void SettingController::showSetting() {
    parts_.effects.showEffects();
    for (const char* name : {"showDistances", "showAreas", "showReference"}) parts_.commands.check(name);
    parts_.display.showPlane();
    parts_.display.setMode(Mode::Idle);
    parts_.display.repaintView();
}

// The group is the same for every setting and plane and is not part of the document
// on disk, so switching it changes nothing that needs saving.
void SettingController::chooseGroup(int group) {
    WaitCursor busy;
    session_.SwitchGroup(group);
    // Not saved, so not an edit that marks the picture changed; but undo takes it back.
    parts_.undo.recordEdit(kEditGroup);
    parts_.display.restartMode();
    parts_.display.repaintView();
}

}  // namespace vmd
