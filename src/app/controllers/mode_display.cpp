/*
 * Carries the document's state to the widgets around the picture and collects the switches in the
 * other direction. A mode change is handed to the pointer input, while showMode reads the
 * resulting state back from the document and sets labels, menus, tool buttons, enabling and cursor
 * from it. overlayState and pointerContext gather settings, menu checks and tool boxes into values
 * for drawing and pointer handling. Other controllers follow through the signals, above all the
 * one sent with each result line update.
 */
#include "app/controllers/mode_display.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>

#include "app/controllers/command_table.h"
#include "app/controllers/shown_picture.h"
#include "app/header_bar.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "editing/command_rules.h"
#include "editing/pointer_input.h"
#include "editing/status_guidance.h"
#include "editing/zoom_cursors.h"
#include "geometry/error_trail.h"
#include "editing/document_texts.h"
#include "editing/edit_menu_rules.h"
#include "view/image_view.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

ModeDisplay::ModeDisplay(Document& doc, const AppSettings& settings, const RegionalFormats& formats,
                         const ShownPicture& picture, Parts parts, QObject* parent)
    : QObject(parent), doc_(doc), settings_(settings), formats_(formats), picture_(picture), parts_(parts) {
    connect(&parts_.view, &ImageView::endDispImage, this, [this](int, int) {
        if (!picture_.has()) return;
        const QString scale = QString::fromStdString(FormatFixed(parts_.view.DispScale(), 2));
        parts_.status.panel(1)->setText(QStringLiteral("拡大率 = ") + scale);
        parts_.tools.showPlane(ShownStateOf(doc_).plane);
    });
}

// The mode is not stored here. pointer_ must be set before the first call, as it is used without a
// check.
void ModeDisplay::setMode(Mode mode) { pointer_->setMode(mode); }

// Enters the document's present mode again, which ends an operation in progress; deleting from the
// list relies on this.
void ModeDisplay::restartMode() { setMode(ShownStateOf(doc_).mode); }

// Only shows the mode and does not change it: everything is taken from one reading of the
// document's state, so the widgets agree with each other.
void ModeDisplay::showMode() {
    const ShownState shown = ShownStateOf(doc_);
    const Mode mode = shown.mode;
    showGuidance();
    updateResultLine();
    parts_.header.unitPriceLabel()->setText(QString::fromUtf8(ModeRowOf(mode).unitLabel));

    const CommandTable& commands = parts_.commands;
    if (QAction* setting = commands.action(QStringLiteral("settingMenu%1").arg(shown.setting))) setting->setChecked(true);
    if (QAction* group = commands.action(QStringLiteral("groupMenu%1").arg(shown.group))) group->setChecked(true);
    {
        // Setting the index from code would otherwise send the same signal as a choice by the user
        // and could start a change of setting while one is being shown.
        const QSignalBlocker blockCombo(parts_.tools.comboChange());
        // Settings count from 1 and the box's entries from 0: setting 1 is entry 0.
        parts_.tools.comboChange()->setCurrentIndex(shown.setting - 1);
    }
    if (QAbstractButton* radio = parts_.tools.radioButtons()->button(shown.group)) {
        // Blocked for the same reason as the box above.
        const QSignalBlocker blockRadio(radio);
        radio->setChecked(true);
    }

    applyEnabling();
    parts_.tools.showPlane(shown.plane);
    parts_.tools.pressModeButton(ModeButtonName(static_cast<uint8_t>(mode)));
    setCommandCursor(mode);
    parts_.view.updateBand();  // the loupe comes or goes with the mode
}

void ModeDisplay::showGuidance() {
    ErrorFrame frame("SetStatusBar");
    const ShownState shown = ShownStateOf(doc_);
    const auto guidance =
        StatusGuidance(static_cast<uint8_t>(shown.mode), shown.step, parts_.commands.checked("polygonMode"));
    // Without guidance for this mode and step the previous text stays, yet the signal below is
    // sent all the same.
    if (guidance) parts_.status.panel(2)->setText(*guidance);
    emit guidanceShown();
}

void ModeDisplay::showPlane() {
    ErrorFrame frame("BaseIndicator");
    parts_.tools.showPlane(ShownStateOf(doc_).plane);
    emit planeShown();
}

// Must run again whenever something a rule looks at has changed, as the enabled states are set
// once here and not followed.
void ModeDisplay::applyEnabling() {
    const bool image = picture_.has();
    const CommandTable& commands = parts_.commands;
    for (const CommandRule& rule : CommandRules()) {
        // The rule is not asked about a command that is not built; such a command is simply
        // disabled.
        const bool enabled = commands.built(rule.name) && rule.holds(doc_, image);
        // A rule's name may belong to an action, a menu or a widget of the tool panel. They are
        // tried in that order and the first found is set; a name found nowhere is skipped.
        if (QAction* a = commands.action(rule.name)) a->setEnabled(enabled);
        else if (QMenu* m = commands.menu(rule.name)) m->setEnabled(enabled);
        else if (QWidget* w = parts_.tools.findChild<QWidget*>(rule.name)) w->setEnabled(enabled);
    }
}

void ModeDisplay::setCommandCursor(Mode mode) {
    switch (ModeRowOf(mode).cursor) {
        case ModeCursor::ZoomIn: parts_.view.setCursor(ZoomInCursor()); break;
        case ModeCursor::ZoomOut: parts_.view.setCursor(ZoomOutCursor()); break;
        // Drops the view's own cursor, so that it shows its parent's again.
        case ModeCursor::Default: parts_.view.unsetCursor(); break;
    }
}

void ModeDisplay::restoreCursor() { setCommandCursor(ShownStateOf(doc_).mode); }

// The signal goes out even when the text is the same, because the measurement list and the lens
// display refresh on it. A slot connected to it must not call this method, or the two would call
// each other without end.
void ModeDisplay::updateResultLine() {
    parts_.header.resultLine()->setText(QString::fromStdString(ResultLineOf(doc_, formats_)));
    emit resultLineUpdated();
}

void ModeDisplay::repaintView() {
    if (picture_.has()) parts_.view.repaintOverlays();
}

// The view switch is turned on before the repaint, which reads it through the menu's check mark; a
// null viewSwitch leaves the switches alone.
void ModeDisplay::enterMode(Mode mode, const char* viewSwitch) {
    if (viewSwitch) parts_.commands.check(viewSwitch);
    setMode(mode);
    repaintView();
    // The points can be placed with the keys at once, without a click that would place one.
    if (picture_.has() && WaitsForPoint(mode)) parts_.view.setFocus(Qt::OtherFocusReason);
}

// Starts from the settings, then replaces the six view switches with the present menu checks, so a
// switch just changed counts at once.
OverlayState ModeDisplay::overlayState() const {
    OverlayState state = OverlayState::FromSettings(settings_, formats_);
    const CommandTable& commands = parts_.commands;
    state.Views.Base = commands.checked("showReference");
    state.Views.Distance = commands.checked("showDistances");
    state.Views.Space = commands.checked("showAreas");
    state.Views.Text = commands.checked("showValues");
    state.Views.SpaceName = commands.checked("showAreaNames");
    state.Views.PolygonMode = commands.checked("polygonMode");
    state.ImageWidth = picture_.shown.width();
    state.ImageHeight = picture_.shown.height();
    return state;
}

// A copy of the state at the moment of the call. Later changes of zoom, size or switches do not
// reach it, so callers need to ask again for each use rather than keep it.
PointerContext ModeDisplay::pointerContext() const {
    PointerContext context;
    context.view = parts_.view.mapping();
    context.viewSize = {parts_.view.width(), parts_.view.height()};
    context.switches.continuous = parts_.commands.checked("continuousMode");
    context.switches.polygon = parts_.commands.checked("polygonMode");
    context.switches.autoPlane = parts_.tools.checkBaseChangeAuto()->isChecked();
    context.switches.cornerLock = parts_.tools.checkLock()->isChecked();
    context.switches.askSpaceName = settings_.SpaceNameInputFlag;
    context.colors = BandColors::FromSettings(settings_);
    return context;
}

}  // namespace vmd
