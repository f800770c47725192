// The commands of the Edit menu and the tool buttons routed to them. Most enter an
// operation mode, first switching on the view of what they edit; the others act on the
// document at once (reset, delete all, change of plane).
#include <QAction>
#include <QCheckBox>
#include <QToolButton>

#include "app/main_window.h"
#include "app/main_window_pointer_host.h"
#include "app/tool_panel.h"
#include "document/edit_names.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

const char* const kResetQuestion =
    "現在設定されている基準矩形、基準矩形の交線、計測基準、距離、面積を消去します。よろしいですか？";
const char* const kNewReferenceQuestion =
    "基準矩形を再設定すると基準矩形の交線、計測基準、距離、面積の設定は消去されます.\nよろしいですか？";
const char* const kDistanceAllDelQuestion = "現在設定されている２点間の距離をすべて消去します。よろしいですか？";
const char* const kSpaceAllDelQuestion = "現在設定されている面積範囲をすべて消去します。よろしいですか？";

// Commands that only enter a mode, with the view switch they turn on first.
struct ModeCommand {
    const char* action;
    const char* handler;
    Mode mode;
    const char* viewSwitch;
};

// The base-line commands W and H also offer the laser-meter list (main_window_help.cpp).
constexpr ModeCommand kModeCommands[] = {
    {"mnBaseUnit", "mnBaseUnitClick", Mode::BaseUnit, "mnBaseView"},
    {"mnDistance", "mnDistanceClick", Mode::Distance, "mnDistanceView"},
    {"mnDistanceDel", "mnDistanceDelClick", Mode::DistanceDelete, "mnDistanceView"},
    {"mnDistanceAdjust", "mnDistanceAdjustClick", Mode::DistanceAdjust, "mnDistanceView"},
    {"mnDistanceHosei", "mnDistanceHoseiClick", Mode::DistanceHosei, "mnDistanceView"},
    {"mnDistanceHoseiDel", "mnDistanceHoseiDelClick", Mode::DistanceHoseiDelete, "mnDistanceView"},
    {"mnSpaceDel", "mnSpaceDelClick", Mode::SpaceDelete, "mnSpaceView"},
    {"mnSpaceAdjust", "mnSpaceAdjustClick", Mode::SpaceAdjust, "mnSpaceView"},
    {"mnSpaceSlant", "mnSpaceSlantClick", Mode::SpaceSlant, "mnSpaceView"},
    {"mnSpaceHosei", "mnSpaceHoseiClick", Mode::SpaceHosei, "mnSpaceView"},
    {"mnSpaceHoseiDel", "mnSpaceHoseiDelClick", Mode::SpaceHoseiDelete, "mnSpaceView"},
    {"mnSpaceNameUpd", "mnSpaceNameUpdClick", Mode::SpaceRename, "mnSpaceNameView"},
};

}  // namespace

void TF001::bindEditCommands() {
    for (const ModeCommand& c : kModeCommands)
        bind(QLatin1String(c.action), c.handler, [this, c] { enterMode(c.mode, c.viewSwitch); });
    bind(QStringLiteral("mnReset"), "mnResetClick", [this] { mnResetClick(); });
    bind(QStringLiteral("mnBase"), "mnBaseClick", [this] { mnBaseClick(); });
    bind(QStringLiteral("mnBaseAdjust"), "mnBaseAdjustClick", [this] { mnBaseAdjustClick(); });
    bind(QStringLiteral("mnCrossLine"), "mnCrossLineClick", [this] { mnCrossLineClick(); });
    bind(QStringLiteral("mnBaseChange"), nullptr, [this] { mnBaseChangeClick(); });
    bind(QStringLiteral("mnBaseLineAdjust"), "mnBaseLineAdjustClick", [this] { mnBaseLineAdjustClick(); });
    bind(QStringLiteral("mnBaseUnitAdjust"), "mnBaseUnitAdjustClick", [this] { mnBaseUnitAdjustClick(); });
    bind(QStringLiteral("mnDistanceAllDel"), "mnDistanceAllDelClick", [this] { mnDistanceAllDelClick(); });
    bind(QStringLiteral("mnSpaceAllDel"), "mnSpaceAllDelClick", [this] { mnSpaceAllDelClick(); });
    for (const char* name : {"mnSpaceAdd", "mnSpaceSub"})
        bind(QLatin1String(name), "mnSpaceCalcuClick", [this, name] { mnSpaceCalcuClick(QLatin1String(name)); });
}

void TF001::enterMode(Mode mode, const char* viewSwitch) {
    if (viewSwitch) action(QLatin1String(viewSwitch))->setChecked(true);
    SetCommand(mode);
    repaintView();
}

bool TF001::askYesNo(const char* text) { return prompter_->AskYesNo(text); }

void TF001::mnResetClick() {
    if (!askYesNo(kResetQuestion)) return;
    pointer_->ForgetTrace();
    doc_.Reset();  // in the two-plane setting both planes
    BaseIndicator();
    EditDone(doc_, *pointerHost_, kEditReset);
    SetCommand(Mode::Idle);
}

// In the two-plane setting the one-point button gives the quick reference, the other
// button the six-point input; the menu keeps whichever of the two is pressed.
void TF001::mnBaseClick() {
    const TBaseData& base = doc_.base();
    const bool work = base.BaseUnitSet == 1 || doc_.Plane.DistanceCount >= 1 || doc_.Plane.SpaceCount >= 1;
    if (base.BaseState == 1 && work && !askYesNo(kNewReferenceQuestion)) {
        enterMode(Mode::Idle, nullptr);
        return;
    }
    Mode mode = Mode::ReferenceFourCorners;
    if (doc_.CurrentPlane == 1 || doc_.CurrentPlane == 2) {
        bool onePoint = panel2_->button(QStringLiteral("SpeedButton_Base1"))->isChecked();
        if (senderButton_ == QLatin1String("SpeedButton_Base1")) onePoint = true;
        else if (senderButton_ == QLatin1String("SpeedButton_Base")) onePoint = false;
        mode = onePoint ? Mode::ReferenceOnePoint : Mode::ReferenceSixPoints;
    }
    enterMode(mode, "mnBaseView");
}

void TF001::mnBaseAdjustClick() {
    if (doc_.base().BaseState != 1) return;
    enterMode(Mode::ReferenceAdjust, "mnBaseView");
}

// A line from the second vanishing point follows the mouse until the click.
void TF001::mnCrossLineClick() {
    enterMode(Mode::CrossLine, "mnBaseView");
    pointer_->StartTrace(3, pointer_->CursorPoint(), doc_.base().VanishPoint2, {},
                         BandColors::FromSettings(settings_).CrossLine);
}

// The other plane becomes current; an operation in progress restarts on it.
void TF001::mnBaseChangeClick() {
    if (panel2_->checkBaseChangeAuto()->isChecked()) return;
    doc_.SwapBDS();
    BaseIndicator();
    SetCommand(doc_.mode());
    repaintView();
}

void TF001::mnBaseLineAdjustClick() {
    if (doc_.base().BaseLineWSet != 1 && doc_.base().BaseLineHSet != 1) return;
    enterMode(Mode::BaseLineAdjust, "mnBaseView");
}

void TF001::mnBaseUnitAdjustClick() {
    if (doc_.base().BaseState != 1) return;
    enterMode(Mode::BaseUnitAdjust, "mnBaseView");
}

// All groups. The selection goes too, so the result line never names a deleted item.
void TF001::mnDistanceAllDelClick() {
    if (!askYesNo(kDistanceAllDelQuestion)) return;
    doc_.Plane.DistanceCount = 0;
    doc_.Plane.DistanceArry.assign(1, TDistance{});
    doc_.SelDistanceNo = 0;
    EditDone(doc_, *pointerHost_, kEditDistanceAllDelete);
    SetCommand(Mode::Idle);
}

void TF001::mnSpaceAllDelClick() {
    if (!askYesNo(kSpaceAllDelQuestion)) return;
    doc_.Plane.SpaceCount = 0;
    doc_.Plane.SpaceArry.assign(1, TSpace{});
    doc_.SelSpaceNo = 0;
    EditDone(doc_, *pointerHost_, kEditSpaceAllDelete);
    SetCommand(Mode::Idle);
}

void TF001::mnSpaceCalcuClick(const QString& senderName) {
    if (senderName == QLatin1String("mnSpaceAdd")) enterMode(Mode::SpaceAdd, "mnSpaceView");
    else if (senderName == QLatin1String("mnSpaceSub")) enterMode(Mode::SpaceSub, "mnSpaceView");
}

}  // namespace vmd
