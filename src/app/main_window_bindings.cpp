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
    // Object name of the button in the tool panel.
    const char* button;
    // Name of the menu action, as given to bind.
    const char* action;
};

// Several buttons may lead to one action, as the two reference buttons do; the handler can tell
// them apart by senderButton_.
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

// The action must already exist in the menus; the assertion checks this in debug builds only.
// Recording the name in built_ keeps the action enabled at the end of bindCommands. Bind each name
// once, because a second call would connect the action again and one click would run the command
// twice.
void MainWindow::bind(const QString& name, const char* frameName, std::function<void()> handler) {
    QAction* a = action(name);
    Q_ASSERT(a);
    built_.insert(name);
    commands_.insert(name, Command{frameName, std::move(handler)});
    connect(a, &QAction::triggered, this, [this, name] { runGuarded([&] { runCommand(name); }); });
}

// Menu items and tool buttons both end here, so the steps around a command are the same for
// either. The name must have been bound before.
void MainWindow::runCommand(const QString& name) {
    // What was typed into a box before is a step of its own, before the command's.
    finishEntry();
    const Command& command = commands_[name];
    // A null frame name, as exportPdf has, runs the handler without an ErrorFrame of its own.
    if (!command.frameName) return command.handler();
    ErrorFrame frame(command.frameName);
    command.handler();
}

// Works in three steps that must keep their order: bind the commands, connect the tool buttons to
// those that were bound, then disable whatever is not in built_. A command bound after
// bindToolButtons would leave its button without a connection, and one bound after the last step
// would stay greyed.
void MainWindow::bindCommands() {
    bind(QStringLiteral("openPicture"), "mnOpenClick", [this] { openPicture(); });
    bind(QStringLiteral("quit"), "mnExitClick", [this] { quitProgram(); });
    for (int n = 1; n <= kRecentFileCount; ++n)
        bind(QStringLiteral("recentFile%1").arg(n), "mnLastFileNameClick", [this, n] { openRecentFile(n); });
    connect(menu(QStringLiteral("fileMenu")), &QMenu::aboutToShow, this, [this] { runGuarded([this] { fileMenuOpening(); }); });
    // Decided each time the menu opens, since the error trail can fill while the program runs.
    connect(menu(QStringLiteral("helpMenu")), &QMenu::aboutToShow, this,
            [this] { action(QStringLiteral("showErrorInfo"))->setVisible(!ErrorTrail::instance().empty()); });

    bind(QStringLiteral("zoomAll"), "mnZoomAllClick", [this] { zoom_->ZoomAll(); });
    bind(QStringLiteral("zoomActualSize"), "mnZoom1Click", [this] { zoom_->zoomActualSize(); });
    bind(QStringLiteral("zoomIn"), "mnZoomUp2Click", [this] { zoomIn(); });
    bind(QStringLiteral("zoomOut"), "mnZoomDown2Click", [this] { zoomOut(); });
    // This handler and the four after it only repaint; they store no choice themselves.
    bind(QStringLiteral("showDistances"), "mnDistanceViewClick", [this] { repaintView(); });
    bind(QStringLiteral("showAreas"), "mnSpaceViewClick", [this] { repaintView(); });
    bind(QStringLiteral("showReference"), "mnBaseViewClick", [this] { repaintView(); });
    bind(QStringLiteral("showValues"), "mnTextViewClick", [this] { repaintView(); });
    // The last argument tells which side was clicked: true for the menu item, false for the check
    // box in the tool panel.
    bind(QStringLiteral("showAreaNames"), "mnSpaceNameViewClick", [this] { repaintView(); });
    bind(QStringLiteral("continuousMode"), "mnDistanceModeClick",
         [this] { switchToggled(QStringLiteral("continuousMode"), QStringLiteral("continuousModeCheck"), true); });
    bind(QStringLiteral("polygonMode"), "mnPolygonModeClick",
         [this] { switchToggled(QStringLiteral("polygonMode"), QStringLiteral("polygonModeCheck"), true); });

    bindUndoCommands();
    bindEditCommands();
    bindHelpCommands();
    bind(QStringLiteral("exportPdf"), nullptr, [this] { exportPdf(); });
    bind(QStringLiteral("printPicture"), "mnPrintClick", [this] { printPicture(); });
    bindSettingCommands();
    bindExportCommands();
    bindEffectCommands();
    bindScanCommands();
    // Has to follow the command bindings above, because it skips a button whose action is not yet
    // in built_.
    bindToolButtons();
    bindSizeBoxes();
    bindViewEvents();
    bindUncertainty();  // after the view's own handlers: a right click has selected by then

    connect(status_, &MainStatusBar::doubleClicked, this,
            [this](Qt::KeyboardModifiers m) { runGuarded([&] { statusBarDoubleClicked(m); }); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) runGuarded([this] { updatePanWindow(); });
        else hidePanWindow();
    });

    // What has no handler yet cannot be chosen.
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (!a->isSeparator() && !a->objectName().isEmpty() && !built_.contains(a->objectName())) a->setEnabled(false);
    // Radio buttons are passed over, but Qt disables the children of a disabled group box, so
    // those inside an unbound group are greyed with it.
    for (QWidget* w : toolPanel_->findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w)) &&
            !qobject_cast<QRadioButton*>(w) && !built_.contains(w->objectName()))
            w->setEnabled(false);
    // built_ holds the names of menus as well as of actions and widgets, so a menu that is to stay
    // enabled must be entered there.
    for (const char* name : {"settingMenu", "groupMenu"})
        if (!built_.contains(QLatin1String(name))) menu(QLatin1String(name))->setEnabled(false);
}

void MainWindow::bindToolButtons() {
    for (const ButtonRoute& route : kButtonRoutes) {
        QToolButton* button = toolPanel_->button(QLatin1String(route.button));
        QAction* target = action(QLatin1String(route.action));
        // A skipped button is not entered in built_, so bindCommands disables it afterwards
        // instead of leaving a button that does nothing.
        if (!button || !target || !built_.contains(target->objectName())) continue;
        built_.insert(button->objectName());
        // The menu item's handler itself, so that an error passes this routine on its way.
        connect(button, &QToolButton::clicked, this, [this, button, target] {
            runGuarded([&] {
                ErrorFrame frame("SpeedButton_MenuClick");
                senderButton_ = button->objectName();
                // Clears the name on every way out, also when the command throws. Otherwise a
                // later start from the menu would look as if it came from this button.
                const auto forget = qScopeGuard([this] { senderButton_.clear(); });
                runCommand(target->objectName());
            });
        });
    }
    // Read by pointer input in the two-plane setting; no handler of their own.
    built_.insert(toolPanel_->checkBaseChangeAuto()->objectName());
    built_.insert(toolPanel_->checkLock()->objectName());
    // Connected to clicked, which Qt emits for the user's click but not for setChecked. Code that
    // sets a box to match its menu item therefore does not start the switch a second time.
    for (QCheckBox* box : {toolPanel_->checkDistanceMode(), toolPanel_->checkPolygonMode()}) {
        built_.insert(box->objectName());
        const QString actionName = box == toolPanel_->checkDistanceMode() ? QStringLiteral("continuousMode")
                                                                       : QStringLiteral("polygonMode");
        const char* frameName =
            box == toolPanel_->checkDistanceMode() ? "CheckBox_DistanceModeClick" : "CheckBox_PolygonModeClick";
        connect(box, &QCheckBox::clicked, this, [this, box, actionName, frameName] {
            runGuarded([&] {
                ErrorFrame frame(frameName);
                switchToggled(actionName, box->objectName(), false);
            });
        });
    }
}

// One table ties each box to the document text it edits and to the name of its undo entry, so a
// further box needs only another row.
void MainWindow::bindSizeBoxes() {
    const std::tuple<NumericEdit*, std::string Document::*, const char*> boxes[] = {
        {header_->widthBox(), &Document::WidthText, kWidthEntry},
        {header_->heightBox(), &Document::HeightText, kHeightEntry},
        {header_->unitPriceBox(), &Document::UnitPriceText, kUnitPriceEntry},
    };
    for (const auto& [box, text, entry] : boxes) {
        // The captures are copies, as the table is gone once this method returns.
        connect(box, &QLineEdit::textChanged, this, [this, text, entry](const QString& value) {
            // textChanged also fires when the program fills a box. While this flag is set, the
            // change is not taken for typing and the document stays as it is.
            if (syncingBoxes_) return;
            // Stored exactly as typed, even when empty or half finished, and before sizeBoxChanged
            // runs so that it finds the new text.
            doc_.*text = value.toStdString();
            // Undo takes the whole entry back, not key by key.
            entryName_ = entry;
            // Puts the former value back at the end of this slot, so typing_ marks only the
            // handling of a single change.
            const QScopedValueRollback typing(typing_, true);
            runGuarded([this] { sizeBoxChanged(); });
        });
    }
}

void MainWindow::bindViewEvents() {
    connect(view_, &ImageView::fileDropped, this, [this](const QString& path) {
        runGuarded([&] {
            ErrorFrame frame("Ik5Disp1GetDragDropFileName");
            LoadFile(path);
        });
    });
    // Handled at once, because Qt's wheel event is valid only during this call and must not be
    // kept for later.
    connect(view_, &ImageView::wheelTurned, this, [this](QWheelEvent* e) { runGuarded([&] { zoom_->wheel(e); }); });
    // Any value other than the two zoom cursors means zooming no longer claims the cursor, so the
    // one for the document's current mode returns.
    connect(zoom_, &ZoomController::cursorChanged, this, [this](int which) {
        if (which == kCursorZoomIn) view_->setCursor(ZoomInCursor());
        else if (which == kCursorZoomOut) view_->setCursor(ZoomOutCursor());
        else setCommandCursor(doc_.mode());
    });
    bindView();
}

}  // namespace vmd
