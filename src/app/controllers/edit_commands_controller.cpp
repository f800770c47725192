/*
 * Binds the editing commands to their handlers in the constructor; after that, control comes in
 * through the command table, from a menu item or a tool button. A mode command hands over to the
 * mode display and leaves the document's data to the clicks that follow. Reset and the two
 * delete-all commands ask first, change the document, report the step through EditDone and end in
 * the idle mode. The handlers hold this controller, so it must live as long as the commands can
 * run.
 */
#include "app/controllers/edit_commands_controller.h"

#include <QCheckBox>
#include <QToolButton>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/gui_prompter.h"
#include "app/tool_panel.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "document/edit_names.h"
#include "editing/edit_menu_rules.h"
#include "editing/pointer_host.h"
#include "editing/pointer_input.h"

namespace vmd {

namespace {

const char* const kResetQuestion =
    "現在設定されている基準矩形、基準矩形の交線、計測基準、距離、面積を消去します。よろしいですか？";
const char* const kNewReferenceQuestion =
    "基準矩形を再設定すると基準矩形の交線、計測基準、距離、面積の設定は消去されます.\nよろしいですか？";

// Commands that only enter a mode, with the view switch they turn on first. The trail
// names each by its menu item's routine.
struct ModeCommand {
    // Must be the object name of an action that is a direct child of the window, since bind looks
    // it up there and asserts that it exists.
    const char* action;
    // The command table keeps this pointer without copying the text, so it has to be a string
    // literal.
    const char* trailName;
    Mode mode;
    const char* viewSwitch;
};

// The base-line commands W and H also offer the laser-meter list (laser_meter_controller).
constexpr ModeCommand kModeCommands[] = {
    {"setMeasurementBase", "mnBaseUnitClick", Mode::BaseUnit, "showReference"},
    {"measureDistance", "mnDistanceClick", Mode::Distance, "showDistances"},
    {"deleteDistance", "mnDistanceDelClick", Mode::DistanceDelete, "showDistances"},
    {"adjustDistance", "mnDistanceAdjustClick", Mode::DistanceAdjust, "showDistances"},
    {"correctDistance", "mnDistanceHoseiClick", Mode::DistanceCorrection, "showDistances"},
    {"removeDistanceCorrection", "mnDistanceHoseiDelClick", Mode::DistanceCorrectionDelete, "showDistances"},
    {"deleteArea", "mnSpaceDelClick", Mode::SpaceDelete, "showAreas"},
    {"adjustArea", "mnSpaceAdjustClick", Mode::SpaceAdjust, "showAreas"},
    {"setAreaSlant", "mnSpaceSlantClick", Mode::SpaceSlant, "showAreas"},
    {"correctArea", "mnSpaceHoseiClick", Mode::SpaceCorrection, "showAreas"},
    {"removeAreaCorrection", "mnSpaceHoseiDelClick", Mode::SpaceCorrectionDelete, "showAreas"},
    {"renameArea", "mnSpaceNameUpdClick", Mode::SpaceRename, "showAreaNames"},
    {"addArea", "mnSpaceCalcuClick", Mode::SpaceAdd, "showAreas"},
    {"subtractArea", "mnSpaceCalcuClick", Mode::SpaceSub, "showAreas"},
};

}  // namespace

EditCommandsController::EditCommandsController(Document& doc, const AppSettings& settings, Parts parts,
                                               QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), parts_(parts) {
    CommandTable& commands = parts_.commands;
    ModeDisplay& display = parts_.display;
    // Each handler copies its table row. Capturing the local reference display by reference refers
    // to the ModeDisplay itself, so it stays valid after the constructor returns.
    for (const ModeCommand& c : kModeCommands)
        commands.bind(QLatin1String(c.action), c.trailName, [&display, c] { display.enterMode(c.mode, c.viewSwitch); });
    commands.bind(QStringLiteral("resetAll"), "mnResetClick", [this] { resetAll(); });
    commands.bind(QStringLiteral("setReference"), "mnBaseClick", [this] { setReference(); });
    commands.bind(QStringLiteral("adjustReference"), "mnBaseAdjustClick", [this, &display] {
        // Without a reference rectangle the command does nothing, and the mode in progress goes
        // on.
        if (ReferenceSet(doc_)) display.enterMode(Mode::ReferenceAdjust, "showReference");
    });
    commands.bind(QStringLiteral("setCrossLine"), "mnCrossLineClick", [this] { setCrossLine(); });
    // Bound without a routine name, so an error in it adds no frame of its own to the trail.
    commands.bind(QStringLiteral("switchPlane"), nullptr, [this] { switchPlane(); });
    commands.bind(QStringLiteral("adjustBaseLines"), "mnBaseLineAdjustClick", [this, &display] {
        if (BaseLinesSet(doc_)) display.enterMode(Mode::BaseLineAdjust, "showReference");
    });
    commands.bind(QStringLiteral("adjustMeasurementBase"), "mnBaseUnitAdjustClick", [this, &display] {
        if (ReferenceSet(doc_)) display.enterMode(Mode::BaseUnitAdjust, "showReference");
    });
    commands.bind(QStringLiteral("deleteAllDistances"), "mnDistanceAllDelClick", [this] { deleteAll(true); });
    commands.bind(QStringLiteral("deleteAllAreas"), "mnSpaceAllDelClick", [this] { deleteAll(false); });
}

bool EditCommandsController::askYesNo(const char* text) { return parts_.commands.prompter().AskYesNo(text); }

void EditCommandsController::resetAll() {
    // A refusal returns before the trace, the document or the mode is touched.
    if (!askYesNo(kResetQuestion)) return;
    parts_.pointer.ForgetTrace();
    doc_.Reset();  // in the two-plane setting both planes
    parts_.display.showPlane();
    // Comes after the reset, so the step is reported with the document already emptied.
    EditDone(doc_, parts_.host, kEditReset);
    parts_.display.setMode(Mode::Idle);
}

// In the two-plane setting the one-point button gives the quick reference, the other
// button the six-point input; the menu keeps whichever of the two is pressed.
void EditCommandsController::setReference() {
    // The question comes up just when work would be lost. A refusal leaves the document as it is
    // but still ends the operation in progress, and passes no view switch.
    if (NewReferenceLosesWork(doc_) && !askYesNo(kNewReferenceQuestion)) {
        parts_.display.enterMode(Mode::Idle, nullptr);
        return;
    }
    // Empty when the command comes from the menu; then the checked state of the one-point button
    // decides. A click on a button overrides that state: with referenceOnePointButton still
    // checked, a click on referenceButton sets onePoint to false. The name is cleared when the
    // button's command returns, so it has to be read during the command.
    const QString& sender = parts_.commands.senderButton();
    bool onePoint = parts_.tools.button(QStringLiteral("referenceOnePointButton"))->isChecked();
    if (sender == QLatin1String("referenceOnePointButton")) onePoint = true;
    else if (sender == QLatin1String("referenceButton")) onePoint = false;
    parts_.display.enterMode(ReferenceInputMode(doc_, onePoint), "showReference");
}

// A line from the second vanishing point follows the mouse until the click.
void EditCommandsController::setCrossLine() {
    parts_.display.enterMode(Mode::CrossLine, "showReference");
    PointerInput& pointer = parts_.pointer;
    // The anchor is worked out from the document as the command starts, and the cursor's present
    // point is passed along as the trace's starting position.
    pointer.StartTrace(3, pointer.CursorPoint(), CrossLineAnchor(doc_), {}, BandColors::FromSettings(settings_).CrossLine);
}

// The other plane becomes current; an operation in progress restarts on it.
void EditCommandsController::switchPlane() {
    // While the automatic change of plane is checked, the command does nothing.
    if (parts_.tools.checkBaseChangeAuto()->isChecked()) return;
    // The swap has to come first: showing the plane, restarting the mode and repainting after it
    // all work on the plane that has just become current.
    doc_.SwapBDS();
    parts_.display.showPlane();
    parts_.display.restartMode();
    parts_.display.repaintView();
}

void EditCommandsController::deleteAll(bool distances) {
    // The one flag picks the question, the deletion and the name of the edit step; a change to one
    // of these choices must keep the other two in line, or the user would confirm one thing and
    // lose another.
    if (!askYesNo(distances ? kDistanceAllDelQuestion : kSpaceAllDelQuestion)) return;
    if (distances) DeleteAllDistances(doc_);
    else DeleteAllAreas(doc_);
    EditDone(doc_, parts_.host, distances ? kEditDistanceAllDelete : kEditSpaceAllDelete);
    parts_.display.setMode(Mode::Idle);
}

}  // namespace vmd
