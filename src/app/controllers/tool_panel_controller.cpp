/*
 * Ties the panel's buttons and check boxes to menu commands by object name, with the built marks
 * in the command table as the shared state. The constructor binds the two mode commands;
 * finishBinding comes later, once the other controllers have left their marks. It routes the
 * buttons and marks the check boxes first, then disables what is still unmarked, so that order
 * must stay. A change of either mode switch, from the menu or the panel, ends in switchToggled.
 */
#include "app/controllers/tool_panel_controller.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/tool_panel.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

// Tool buttons and the menu command each one routes to.
struct ButtonRoute {
    const char* button;
    const char* action;
};

// Two buttons may share a command, as both reference buttons run setReference. A button missing
// from this table gets no mark from routeButtons, so finishBinding disables it unless it was
// marked elsewhere.
constexpr ButtonRoute kButtonRoutes[] = {
    {"openButton", "openPicture"},
    {"distanceButton", "measureDistance"},
    {"adjustDistanceButton", "adjustDistance"},
    {"deleteDistanceButton", "deleteDistance"},
    {"addAreaButton", "addArea"},
    {"subtractAreaButton", "subtractArea"},
    {"adjustAreaButton", "adjustArea"},
    {"deleteAreaButton", "deleteArea"},
    {"referenceButton", "setReference"},
    {"referenceOnePointButton", "setReference"},
    {"adjustReferenceButton", "adjustReference"},
    {"baseLineWButton", "setBaseLineW"},
    {"baseLineHButton", "setBaseLineH"},
    {"adjustBaseLinesButton", "adjustBaseLines"},
    {"measurementBaseButton", "setMeasurementBase"},
    {"adjustMeasurementBaseButton", "adjustMeasurementBase"},
    {"zoomAllButton", "zoomAll"},
    {"zoomInButton", "zoomIn"},
    {"zoomOutButton", "zoomOut"},
    {"switchPlaneButton", "switchPlane"},
};

}  // namespace

ToolPanelController::ToolPanelController(CommandTable& commands, ModeDisplay& display, ToolPanel& tools,
                                         QObject* parent)
    : QObject(parent), commands_(commands), display_(display), tools_(tools) {
    // The last argument names the side that has just changed: true means the menu item leads and
    // the check box follows.
    commands_.bind(QStringLiteral("continuousMode"), "mnDistanceModeClick", [this] {
        switchToggled(QStringLiteral("continuousMode"), QStringLiteral("continuousModeCheck"), true);
    });
    commands_.bind(QStringLiteral("polygonMode"), "mnPolygonModeClick", [this] {
        switchToggled(QStringLiteral("polygonMode"), QStringLiteral("polygonModeCheck"), true);
    });
}

void ToolPanelController::finishBinding() {
    routeButtons();
    bindModeSwitches();
    QWidget& window = commands_.window();
    // These passes only disable. A command that is built keeps the state its own controller gave
    // it, so nothing is switched on here by mistake.
    for (QAction* a : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!a->isSeparator() && !a->objectName().isEmpty() && !commands_.built(a->objectName())) a->setEnabled(false);
    // Radio buttons are passed over because disabling their group box disables them too. For the
    // same reason a group box with working controls inside needs a mark of its own.
    for (QWidget* w : tools_.findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w)) &&
            !qobject_cast<QRadioButton*>(w) && !commands_.built(w->objectName()))
            w->setEnabled(false);
    for (const char* name : {"settingMenu", "groupMenu"})
        if (!commands_.built(QLatin1String(name))) commands_.menu(QLatin1String(name))->setEnabled(false);
}

// A button whose command has no handler stays disabled with it.
void ToolPanelController::routeButtons() {
    for (const ButtonRoute& route : kButtonRoutes) {
        QToolButton* button = tools_.button(QLatin1String(route.button));
        QAction* target = commands_.action(QLatin1String(route.action));
        // The skip comes before the mark: if addArea is not built, addAreaButton stays unmarked
        // and is disabled in finishBinding.
        if (!button || !target || !commands_.built(target->objectName())) continue;
        commands_.markBuilt(button->objectName());
        connect(button, &QToolButton::clicked, this,
                [this, button, target] { commands_.runFromButton(button->objectName(), target->objectName()); });
    }
}

void ToolPanelController::bindModeSwitches() {
    // Read by pointer input in the two-plane setting; no handler of their own.
    commands_.markBuilt(tools_.checkBaseChangeAuto()->objectName());
    commands_.markBuilt(tools_.checkLock()->objectName());
    for (QCheckBox* box : {tools_.checkDistanceMode(), tools_.checkPolygonMode()}) {
        commands_.markBuilt(box->objectName());
        const bool continuous = box == tools_.checkDistanceMode();
        const QString actionName = continuous ? QStringLiteral("continuousMode") : QStringLiteral("polygonMode");
        const char* trailName = continuous ? "CheckBox_DistanceModeClick" : "CheckBox_PolygonModeClick";
        // Qt emits clicked for a user's click but not for setChecked, so copying the menu's mark
        // to the box does not come back through here.
        connect(box, &QCheckBox::clicked, this, [this, box, actionName, trailName] {
            commands_.runGuarded([&] {
                ErrorFrame frame(trailName);
                switchToggled(actionName, box->objectName(), false);
            });
        });
    }
}

// The two switches are shown twice, in the menu and as check boxes; both always agree.
void ToolPanelController::switchToggled(const QString& actionName, const QString& checkName, bool fromMenu) {
    QAction* menuItem = commands_.action(actionName);
    // The box is found by object name, so the names passed in the constructor must match those set
    // in the panel.
    auto* box = tools_.findChild<QCheckBox*>(checkName);
    // Both marks agree before the restart, so its guidance is that of the new state.
    if (fromMenu) {
        // The box still redraws its mark while blocked; only its signals are held back, until the
        // end of this branch.
        const QSignalBlocker block(box);
        box->setChecked(menuItem->isChecked());
    } else {
        menuItem->setChecked(box->isChecked());
    }
    // The restart comes first, so the repaint draws the view as the restarted mode leaves it.
    display_.restartMode();
    display_.repaintView();
}

}  // namespace vmd
