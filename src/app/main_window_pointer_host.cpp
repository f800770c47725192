/*
 * Carries the requests of the pointer input over to the main window and holds nothing but a
 * reference to it, so the window must outlive this object. Most calls pass straight to a window
 * method, to its view or to its prompter. The others turn data into what the widgets take: strings
 * to QString, a size box to its edit field, a click to screen coordinates.
 */
#include "app/main_window_pointer_host.h"

#include <QLabel>

#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "dialogs/name_dialog.h"
#include "dialogs/slant_dialog.h"
#include "view/image_view.h"

namespace vmd {

void MainWindowPointerHost::showMode() { w_.showMode(); }

void MainWindowPointerHost::showGuidance() { w_.showGuidance(); }

void MainWindowPointerHost::updateResultLine() { w_.updateResultLine(); }

void MainWindowPointerHost::Repaint() { w_.imageView().repaintOverlays(); }

// Updates the rubber band alone, while Repaint has all overlays drawn again.
void MainWindowPointerHost::BandChanged() { w_.imageView().updateBand(); }

void MainWindowPointerHost::showPlane() { w_.showPlane(); }

void MainWindowPointerHost::EditCompleted(const std::string& name) { w_.recordEdit(name); }

void MainWindowPointerHost::ShowPointerPosition(const std::string& text) {
    w_.statusBarPanels().panel(0)->setText(QString::fromStdString(text));
}

// The user types the line's real length next, over the old one.
void MainWindowPointerHost::focusSizeBox(SizeBox box) {
    NumericEdit* edit = box == SizeBox::W ? w_.headerBar().widthBox() : w_.headerBar().heightBox();
    edit->setFocus(Qt::OtherFocusReason);
    // With the old length selected, the first key typed replaces it.
    edit->selectAll();
}

std::optional<std::string> MainWindowPointerHost::askAreaName(const std::string& caption, const std::string& prompt) {
    return AskName(w_.nameDialog(), caption, prompt);
}

std::optional<std::string> MainWindowPointerHost::InputText(const std::string& caption, const std::string& prompt,
                                                            const std::string& initial) {
    return w_.prompter().InputText(caption, prompt, initial);
}

bool MainWindowPointerHost::askSlant(TPoint clickInView, std::string& slantV, std::string& slantH) {
    // The click is relative to the image view, but the dialog is placed on the screen. The slants
    // travel both ways through the two string references.
    const QPoint global = w_.imageView().mapToGlobal(QPoint(clickInView.x, clickInView.y));
    return ShowSlantDialog(&w_, global, slantV, slantH);
}

void MainWindowPointerHost::Warn(const std::string& text) { w_.prompter().Warn(text); }

void MainWindowPointerHost::cutImageRange(TPoint corner1, TPoint corner2) { w_.cutImageRange(corner1, corner2); }

}  // namespace vmd
