// Wiring of the main window: menu commands, tool buttons, check boxes, edit boxes and
// the picture view. A command without a handler stays disabled.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QWheelEvent>
#include <tuple>

#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/menu_bar.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "document/edit_names.h"
#include "editing/zoom.h"
#include "editing/zoom_cursors.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"

namespace vmd {

namespace {

// Tool buttons and the menu command each one routes to.
struct ButtonRoute {
    const char* button;
    const char* action;
};

constexpr ButtonRoute kButtonRoutes[] = {
    {"SpeedButton_Open", "mnOpen"},
    {"SpeedButton_Distance", "mnDistance"},
    {"SpeedButton_DistanceAdjust", "mnDistanceAdjust"},
    {"SpeedButton_DistanceDel", "mnDistanceDel"},
    {"SpeedButton_SpaceAdd", "mnSpaceAdd"},
    {"SpeedButton_SpaceSub", "mnSpaceSub"},
    {"SpeedButton_SpaceAdjust", "mnSpaceAdjust"},
    {"SpeedButton_SpaceDel", "mnSpaceDel"},
    {"SpeedButton_Base", "mnBase"},
    {"SpeedButton_Base1", "mnBase"},
    {"SpeedButton_BaseAdjust", "mnBaseAdjust"},
    {"SpeedButton_BaseLineW", "mnBaseLineW"},
    {"SpeedButton_BaseLineH", "mnBaseLineH"},
    {"SpeedButton_BaseLineAdjust", "mnBaseLineAdjust"},
    {"SpeedButton_BaseUnit", "mnBaseUnit"},
    {"SpeedButton_BaseUnitAdjust", "mnBaseUnitAdjust"},
    {"SpeedButton_ZoomAll", "mnZoomAll"},
    {"SpeedButton_ZoomUp", "mnZoomUp"},
    {"SpeedButton_ZoomDown", "mnZoomDown"},
    {"SpeedButton_BaseChange", "mnBaseChange"},
};

}  // namespace

void TF001::bind(const QString& name, const char* frameName, std::function<void()> handler) {
    QAction* a = action(name);
    Q_ASSERT(a);
    built_.insert(name);
    commands_.insert(name, Command{frameName, std::move(handler)});
    connect(a, &QAction::triggered, this, [this, name] { runGuarded([&] { runCommand(name); }); });
}

void TF001::runCommand(const QString& name) {
    // What was typed into a box before is a step of its own, before the command's.
    finishEntry();
    const Command& command = commands_[name];
    if (!command.frameName) return command.handler();
    ErrorFrame frame(command.frameName);
    command.handler();
}

void TF001::bindCommands() {
    bind(QStringLiteral("mnOpen"), "mnOpenClick", [this] { mnOpenClick(); });
    bind(QStringLiteral("mnExit"), "mnExitClick", [this] { mnExitClick(); });
    for (int n = 1; n <= kRecentFileCount; ++n)
        bind(QStringLiteral("mnLastFileName%1").arg(n), "mnLastFileNameClick", [this, n] { mnLastFileNameClick(n); });
    connect(menu(QStringLiteral("mnFile")), &QMenu::aboutToShow, this, [this] { runGuarded([this] { mnFileClick(); }); });
    connect(menu(QStringLiteral("mnHelp")), &QMenu::aboutToShow, this,
            [this] { action(QStringLiteral("mnError"))->setVisible(!ErrorTrail::instance().empty()); });

    bind(QStringLiteral("mnZoomAll"), "mnZoomAllClick", [this] { zoom_->ZoomAll(); });
    bind(QStringLiteral("mnZoom1"), "mnZoom1Click", [this] { zoom_->mnZoom1Click(); });
    bind(QStringLiteral("mnZoomUp"), "mnZoomUp2Click", [this] { mnZoomUp2Click(); });
    bind(QStringLiteral("mnZoomDown"), "mnZoomDown2Click", [this] { mnZoomDown2Click(); });
    bind(QStringLiteral("mnDistanceView"), "mnDistanceViewClick", [this] { repaintView(); });
    bind(QStringLiteral("mnSpaceView"), "mnSpaceViewClick", [this] { repaintView(); });
    bind(QStringLiteral("mnBaseView"), "mnBaseViewClick", [this] { repaintView(); });
    bind(QStringLiteral("mnTextView"), "mnTextViewClick", [this] { repaintView(); });
    bind(QStringLiteral("mnSpaceNameView"), "mnSpaceNameViewClick", [this] { repaintView(); });
    bind(QStringLiteral("mnDistanceMode"), "mnDistanceModeClick",
         [this] { switchToggled(QStringLiteral("mnDistanceMode"), QStringLiteral("CheckBox_DistanceMode"), true); });
    bind(QStringLiteral("mnPolygonMode"), "mnPolygonModeClick",
         [this] { switchToggled(QStringLiteral("mnPolygonMode"), QStringLiteral("CheckBox_PolygonMode"), true); });

    bindUndoCommands();
    bindEditCommands();
    bindHelpCommands();
    bind(QStringLiteral("mnPdfOut"), nullptr, [this] { mnPdfOutClick(); });
    bind(QStringLiteral("mnPrint"), "mnPrintClick", [this] { mnPrintClick(); });
    bindSettingCommands();
    bindExportCommands();
    bindEffectCommands();
    bindScanCommands();
    bindToolButtons();
    bindKijunBoxes();
    bindViewEvents();
    bindUncertainty();  // after the view's own handlers: a right click has selected by then

    connect(status_, &MainStatusBar::doubleClicked, this,
            [this](Qt::KeyboardModifiers m) { runGuarded([&] { StatusBar1DblClick(m); }); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) runGuarded([this] { SetPanWindow(); });
        else hidePanWindow();
    });

    // What has no handler yet cannot be chosen.
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!a->isSeparator() && !a->objectName().isEmpty() && !built_.contains(a->objectName())) a->setEnabled(false);
    for (QWidget* w : panel2_->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w)) &&
            !qobject_cast<QRadioButton*>(w) && !built_.contains(w->objectName()))
            w->setEnabled(false);
    for (const char* name : {"mnChange", "mnGroup"})
        if (!built_.contains(QLatin1String(name))) menu(QLatin1String(name))->setEnabled(false);
}

void TF001::bindToolButtons() {
    for (const ButtonRoute& route : kButtonRoutes) {
        QToolButton* button = panel2_->button(QLatin1String(route.button));
        QAction* target = action(QLatin1String(route.action));
        if (!button || !target || !built_.contains(target->objectName())) continue;
        built_.insert(button->objectName());
        // The menu item's handler itself, so that an error passes this routine on its way.
        connect(button, &QToolButton::clicked, this, [this, button, target] {
            runGuarded([&] {
                ErrorFrame frame("SpeedButton_MenuClick");
                senderButton_ = button->objectName();
                const auto forget = qScopeGuard([this] { senderButton_.clear(); });
                runCommand(target->objectName());
            });
        });
    }
    // Read by pointer input in the two-plane setting; no handler of their own.
    built_.insert(panel2_->checkBaseChangeAuto()->objectName());
    built_.insert(panel2_->checkLock()->objectName());
    for (QCheckBox* box : {panel2_->checkDistanceMode(), panel2_->checkPolygonMode()}) {
        built_.insert(box->objectName());
        const QString actionName = box == panel2_->checkDistanceMode() ? QStringLiteral("mnDistanceMode")
                                                                       : QStringLiteral("mnPolygonMode");
        const char* frameName =
            box == panel2_->checkDistanceMode() ? "CheckBox_DistanceModeClick" : "CheckBox_PolygonModeClick";
        connect(box, &QCheckBox::clicked, this, [this, box, actionName, frameName] {
            runGuarded([&] {
                ErrorFrame frame(frameName);
                switchToggled(actionName, box->objectName(), false);
            });
        });
    }
}

void TF001::bindKijunBoxes() {
    const std::tuple<NumericEdit*, std::string Document::*, const char*> boxes[] = {
        {header_->kijunW(), &Document::KijunWText, kEditKijunW},
        {header_->kijunH(), &Document::KijunHText, kEditKijunH},
        {header_->tanka(), &Document::TankaText, kEditTanka},
    };
    for (const auto& [box, text, entry] : boxes) {
        connect(box, &QLineEdit::textChanged, this, [this, text, entry](const QString& value) {
            if (syncingBoxes_) return;
            doc_.*text = value.toStdString();
            // Undo takes the whole entry back, not key by key.
            entryName_ = entry;
            const QScopedValueRollback typing(typing_, true);
            runGuarded([this] { Edit_KijunChange(); });
        });
    }
}

void TF001::bindViewEvents() {
    connect(view_, &ImageView::fileDropped, this, [this](const QString& path) {
        runGuarded([&] {
            ErrorFrame frame("Ik5Disp1GetDragDropFileName");
            LoadFile(path);
        });
    });
    connect(view_, &ImageView::wheelTurned, this, [this](QWheelEvent* e) { runGuarded([&] { zoom_->wheel(e); }); });
    connect(zoom_, &ZoomController::cursorChanged, this, [this](int which) {
        if (which == kCursorZoomIn) view_->setCursor(ZoomInCursor());
        else if (which == kCursorZoomOut) view_->setCursor(ZoomOutCursor());
        else setCommandCursor(doc_.mode());
    });
    bindView();
}

}  // namespace vmd
