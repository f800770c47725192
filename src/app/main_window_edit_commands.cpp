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
};

}  // namespace

void MainWindow::bindEditCommands() {
    for (const ModeCommand& c : kModeCommands)
        bind(QLatin1String(c.action), c.handler, [this, c] { enterMode(c.mode, c.viewSwitch); });
    bind(QStringLiteral("resetAll"), "mnResetClick", [this] { resetAll(); });
    bind(QStringLiteral("setReference"), "mnBaseClick", [this] { setReference(); });
    bind(QStringLiteral("adjustReference"), "mnBaseAdjustClick", [this] { adjustReference(); });
    bind(QStringLiteral("setCrossLine"), "mnCrossLineClick", [this] { setCrossLine(); });
    bind(QStringLiteral("switchPlane"), nullptr, [this] { switchPlane(); });
    bind(QStringLiteral("adjustBaseLines"), "mnBaseLineAdjustClick", [this] { adjustBaseLines(); });
    bind(QStringLiteral("adjustMeasurementBase"), "mnBaseUnitAdjustClick", [this] { adjustMeasurementBase(); });
    bind(QStringLiteral("deleteAllDistances"), "mnDistanceAllDelClick", [this] { deleteAllDistances(); });
    bind(QStringLiteral("deleteAllAreas"), "mnSpaceAllDelClick", [this] { deleteAllAreas(); });
    for (const char* name : {"addArea", "subtractArea"})
        bind(QLatin1String(name), "mnSpaceCalcuClick", [this, name] { enterAreaMode(QLatin1String(name)); });
}

void MainWindow::enterMode(Mode mode, const char* viewSwitch) {
    if (viewSwitch) action(QLatin1String(viewSwitch))->setChecked(true);
    setMode(mode);
    repaintView();
}

bool MainWindow::askYesNo(const char* text) { return prompter_->AskYesNo(text); }

void MainWindow::resetAll() {
    if (!askYesNo(kResetQuestion)) return;
    pointer_->ForgetTrace();
    doc_.Reset();  // in the two-plane setting both planes
    showPlane();
    EditDone(doc_, *pointerHost_, kEditReset);
    setMode(Mode::Idle);
}

// In the two-plane setting the one-point button gives the quick reference, the other
// button the six-point input; the menu keeps whichever of the two is pressed.
void MainWindow::setReference() {
    const TBaseData& base = doc_.base();
    const bool work = base.BaseUnitSet == 1 || doc_.Plane.DistanceCount >= 1 || doc_.Plane.SpaceCount >= 1;
    if (base.BaseState == 1 && work && !askYesNo(kNewReferenceQuestion)) {
        enterMode(Mode::Idle, nullptr);
        return;
    }
    Mode mode = Mode::ReferenceFourCorners;
    if (doc_.CurrentPlane == 1 || doc_.CurrentPlane == 2) {
        bool onePoint = toolPanel_->button(QStringLiteral("referenceOnePointButton"))->isChecked();
        if (senderButton_ == QLatin1String("referenceOnePointButton")) onePoint = true;
        else if (senderButton_ == QLatin1String("referenceButton")) onePoint = false;
        mode = onePoint ? Mode::ReferenceOnePoint : Mode::ReferenceSixPoints;
    }
    enterMode(mode, "showReference");
}

void MainWindow::adjustReference() {
    if (doc_.base().BaseState != 1) return;
    enterMode(Mode::ReferenceAdjust, "showReference");
}

// A line from the second vanishing point follows the mouse until the click.
void MainWindow::setCrossLine() {
    enterMode(Mode::CrossLine, "showReference");
    pointer_->StartTrace(3, pointer_->CursorPoint(), doc_.base().VanishPoint2, {},
                         BandColors::FromSettings(settings_).CrossLine);
}

// The other plane becomes current; an operation in progress restarts on it.
void MainWindow::switchPlane() {
    if (toolPanel_->checkBaseChangeAuto()->isChecked()) return;
    doc_.SwapBDS();
    showPlane();
    setMode(doc_.mode());
    repaintView();
}

void MainWindow::adjustBaseLines() {
    if (doc_.base().BaseLineWSet != 1 && doc_.base().BaseLineHSet != 1) return;
    enterMode(Mode::BaseLineAdjust, "showReference");
}

void MainWindow::adjustMeasurementBase() {
    if (doc_.base().BaseState != 1) return;
    enterMode(Mode::BaseUnitAdjust, "showReference");
}

// All groups. The selection goes too, so the result line never names a deleted item.
void MainWindow::deleteAllDistances() {
    if (!askYesNo(kDistanceAllDelQuestion)) return;
    doc_.Plane.DistanceCount = 0;
    doc_.Plane.DistanceList.assign(1, TDistance{});
    doc_.SelDistanceNo = 0;
    EditDone(doc_, *pointerHost_, kEditDistanceAllDelete);
    setMode(Mode::Idle);
}

void MainWindow::deleteAllAreas() {
    if (!askYesNo(kSpaceAllDelQuestion)) return;
    doc_.Plane.SpaceCount = 0;
    doc_.Plane.SpaceList.assign(1, TSpace{});
    doc_.SelSpaceNo = 0;
    EditDone(doc_, *pointerHost_, kEditSpaceAllDelete);
    setMode(Mode::Idle);
}

void MainWindow::enterAreaMode(const QString& senderName) {
    if (senderName == QLatin1String("addArea")) enterMode(Mode::SpaceAdd, "showAreas");
    else if (senderName == QLatin1String("subtractArea")) enterMode(Mode::SpaceSub, "showAreas");
}

}  // namespace vmd
