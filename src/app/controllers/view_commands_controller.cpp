/*
 * Wires the zoom commands, the display switches and the signals of the status bar and the picture
 * view to the parts that act on them. The constructor does all of it once; after that, control
 * arrives through command bindings and Qt signals. The status bar, dropped file and wheel handlers
 * pass through runGuarded of the command table, the cursor handler does not. No zoom or mode state
 * is kept here.
 */
#include "app/controllers/view_commands_controller.h"

#include <QWheelEvent>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/status_bar.h"
#include "document/document.h"
#include "editing/edit_menu_rules.h"
#include "editing/zoom.h"
#include "editing/zoom_cursors.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"

namespace vmd {

ViewCommandsController::ViewCommandsController(Document& doc, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), parts_(parts) {
    // These locals are references, so the lambdas capture the objects behind parts_, which must
    // outlive the bindings.
    CommandTable& commands = parts_.commands;
    ModeDisplay& display = parts_.display;
    ZoomController& zoom = parts_.zoom;
    commands.bind(QStringLiteral("zoomAll"), "mnZoomAllClick", [&zoom] { zoom.ZoomAll(); });
    commands.bind(QStringLiteral("zoomActualSize"), "mnZoom1Click", [&zoom] { zoom.zoomActualSize(); });
    commands.bind(QStringLiteral("zoomIn"), "mnZoomUp2Click", [&display] { display.enterMode(Mode::ZoomIn, nullptr); });
    commands.bind(QStringLiteral("zoomOut"), "mnZoomDown2Click",
                  [&display] { display.enterMode(Mode::ZoomOut, nullptr); });
    const std::pair<const char*, const char*> switches[] = {
        {"showDistances", "mnDistanceViewClick"}, {"showAreas", "mnSpaceViewClick"},
        {"showReference", "mnBaseViewClick"},     {"showValues", "mnTextViewClick"},
        {"showAreaNames", "mnSpaceNameViewClick"},
    };
    // No flag is changed here: every switch only asks for a repaint.
    for (const auto& [name, trailName] : switches)
        commands.bind(QLatin1String(name), trailName, [&display] { display.repaintView(); });

    connect(&parts_.status, &MainStatusBar::doubleClicked, this, [this](Qt::KeyboardModifiers m) {
        parts_.commands.runGuarded([&] { statusBarDoubleClicked(m); });
    });
    connect(&parts_.view, &ImageView::fileDropped, this, [this](const QString& path) {
        parts_.commands.runGuarded([&] {
            ErrorFrame frame("Ik5Disp1GetDragDropFileName");
            // setOpener must have run before the first drop, because calling an empty
            // std::function throws.
            open_(path);
        });
    });
    connect(&parts_.view, &ImageView::wheelTurned, this,
            [this](QWheelEvent* e) { parts_.commands.runGuarded([&] { parts_.zoom.wheel(e); }); });
    connect(&zoom, &ZoomController::cursorChanged, this, [this](int which) {
        // Any value but the two zoom cursors hands the choice back to the display.
        if (which == kCursorZoomIn) parts_.view.setCursor(ZoomInCursor());
        else if (which == kCursorZoomOut) parts_.view.setCursor(ZoomOutCursor());
        else parts_.display.restoreCursor();
    });
}

void ViewCommandsController::statusBarDoubleClicked(Qt::KeyboardModifiers modifiers) {
    ErrorFrame frame("StatusBar1DblClick");
    if (!(modifiers & Qt::ShiftModifier)) return;
    // The repaint has to follow the toggle, or it would draw the old state.
    ToggleImageCorners(doc_);
    parts_.display.repaintView();
}

}  // namespace vmd
