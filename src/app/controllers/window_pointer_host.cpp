/*
 * Passes each request of the pointer code on to the window part that carries it out: display,
 * view, undo, effects, header, status bar or a modal prompt. The only state is the set of
 * references in parts_, so those objects must outlive the host. Answers of the prompts go back to
 * the caller as they come.
 */
#include "app/controllers/window_pointer_host.h"

#include <QLabel>

#include "app/controllers/command_table.h"
#include "app/controllers/effects_controller.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/undo_controller.h"
#include "app/gui_prompter.h"
#include "app/header_bar.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "dialogs/name_dialog.h"
#include "dialogs/slant_dialog.h"
#include "view/image_view.h"

namespace vmd {

void WindowPointerHost::showMode() { parts_.display.showMode(); }

void WindowPointerHost::showGuidance() { parts_.display.showGuidance(); }

void WindowPointerHost::updateResultLine() { parts_.display.updateResultLine(); }

void WindowPointerHost::Repaint() { parts_.view.repaintOverlays(); }

void WindowPointerHost::BandChanged() { parts_.view.updateBand(); }

void WindowPointerHost::showPlane() { parts_.display.showPlane(); }

void WindowPointerHost::EditCompleted(const std::string& name) { parts_.undo.recordEdit(name); }

void WindowPointerHost::ShowPointerPosition(const std::string& text) {
    parts_.status.panel(0)->setText(QString::fromStdString(text));
}

// The user types the line's real length next, over the old one.
void WindowPointerHost::focusSizeBox(SizeBox box) {
    // Any value but W ends up at the height box.
    NumericEdit* edit = box == SizeBox::W ? parts_.header.widthBox() : parts_.header.heightBox();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

// The same dialog object serves every call; it belongs to the window parts, not to this method.
std::optional<std::string> WindowPointerHost::askAreaName(const std::string& caption, const std::string& prompt) {
    return AskName(parts_.nameDialog, caption, prompt);
}

std::optional<std::string> WindowPointerHost::InputText(const std::string& caption, const std::string& prompt,
                                                        const std::string& initial) {
    return parts_.commands.prompter().InputText(caption, prompt, initial);
}

bool WindowPointerHost::askSlant(TPoint clickInView, std::string& slantV, std::string& slantH) {
    // The click is relative to the view, but the dialog is given screen coordinates. A click at
    // (20, 30) in a view whose corner lies at (100, 200) on the screen becomes (120, 230).
    const QPoint global = parts_.view.mapToGlobal(QPoint(clickInView.x, clickInView.y));
    return ShowSlantDialog(&parts_.commands.window(), global, slantV, slantH);
}

// The prompter is asked of the command table at each call and not stored here.
void WindowPointerHost::Warn(const std::string& text) { parts_.commands.prompter().Warn(text); }

void WindowPointerHost::cutImageRange(TPoint corner1, TPoint corner2) {
    parts_.effects.cutImageRange(corner1, corner2);
}

}  // namespace vmd
