// Switching the setting (settings 1 to 3 and the two planes at once) and the group:
// the controls, the busy cursor and the messages. What a switch does to the document
// and the work files is the session's (document/work_session.h).
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <optional>

#include "app/main_window.h"
#include "app/tool_panel.h"
#include "app/wait_cursor.h"
#include "document/edit_names.h"
#include "document/work_session.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

const char* const kCannotSwitch = "設定を切り換えることができません.";

// The number at the end of a command name ("settingMenu3" gives 3) when it is one of
// prefix + first .. prefix + last; nothing for any other name.
std::optional<int> NumberOf(const QString& name, const QString& prefix, int first, int last) {
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 1) return std::nullopt;
    const int n = name.at(prefix.size()).digitValue();
    if (n < first || n > last) return std::nullopt;
    return n;
}

}  // namespace

void MainWindow::bindSettingCommands() {
    for (int n = 1; n <= kSettingCount; ++n) {
        const QString name = QStringLiteral("settingMenu%1").arg(n);
        bind(name, "mnChangeClick", [this, name] { chooseSetting(name); });
    }
    for (int g = 0; g < kGroupCount; ++g) {
        const QString name = QStringLiteral("groupMenu%1").arg(g);
        bind(name, "mnGroupClick", [this, name] { chooseGroup(name); });
    }
    // setMode moves both controls with their signals blocked, so only the user's
    // choices arrive here.
    connect(toolPanel_->comboChange(), &QComboBox::currentIndexChanged, this, [this](int index) {
        runGuarded([&] {
            ErrorFrame frame("ComboBox_ChangeChange");
            settingComboChanged(index);
        });
    });
    connect(toolPanel_->radioButtons(), &QButtonGroup::idClicked, this, [this](int id) {
        runGuarded([&] {
            ErrorFrame frame("RadioGroup_GroupClick");
            groupChoiceClicked(id);
        });
    });
    for (const char* name : {"settingMenu", "groupMenu", "settingCombo", "groupChoice"})
        built_.insert(QLatin1String(name));
}

void MainWindow::settingComboChanged(int index) {
    if (index >= 0 && index < kSettingCount) runCommand(QStringLiteral("settingMenu%1").arg(index + 1));
}

void MainWindow::groupChoiceClicked(int index) {
    if (index >= 0 && index < kGroupCount) runCommand(QStringLiteral("groupMenu%1").arg(index));
}

void MainWindow::chooseSetting(const QString& senderName) {
    std::optional<WaitCursor> busy(std::in_place);
    // The operation in progress ends before its setting is written: its band goes and
    // a link prepared for a continuous distance never drawn is dropped.
    pointer_->CommandChanging();
    const int setting =
        NumberOf(senderName, QStringLiteral("settingMenu"), 1, kSettingCount).value_or(doc_.CurrentSetting);
    bool switched = false;
    try {
        switched = session_.SwitchSetting(setting, *prompter_);
    } catch (...) {
        // A damaged work file: the view shows what could be read.
        showSetting();
        throw;
    }
    if (!switched) {
        busy.reset();
        prompter_->Inform(kCannotSwitch);
        // The marks go back to the setting still shown; the operation restarts.
        setMode(doc_.mode());
        repaintView();
        return;
    }
    showSetting();
}

void MainWindow::showSetting() {
    showEffects();
    for (const char* name : {"showDistances", "showAreas", "showReference"})
        action(QLatin1String(name))->setChecked(true);
    showPlane();
    setMode(Mode::Idle);
    repaintView();
}

// The group is the same for every setting and plane and is not part of the document
// on disk, so switching it changes nothing that needs saving.
void MainWindow::chooseGroup(const QString& senderName) {
    WaitCursor busy;
    if (const auto g = NumberOf(senderName, QStringLiteral("groupMenu"), 0, kGroupCount - 1)) session_.SwitchGroup(*g);
    // Not saved, so not an edit that marks the picture changed; but undo takes it back.
    recordEdit(kEditGroup);
    setMode(doc_.mode());
    repaintView();
}

}  // namespace vmd
