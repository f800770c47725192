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

void MainWindowPointerHost::CommandChanged() { w_.CommandChanged(); }

void MainWindowPointerHost::SetStatusBar() { w_.SetStatusBar(); }

void MainWindowPointerHost::SetCalcu() { w_.SetCalcu(); }

void MainWindowPointerHost::Repaint() { w_.imageView().repaintOverlays(); }

void MainWindowPointerHost::BandChanged() { w_.imageView().updateBand(); }

void MainWindowPointerHost::BaseIndicator() { w_.BaseIndicator(); }

void MainWindowPointerHost::EditCompleted(const std::string& name) { w_.recordEdit(name); }

void MainWindowPointerHost::ShowPointerPosition(const std::string& text) {
    w_.statusBarPanels().panel(0)->setText(QString::fromStdString(text));
}

// The user types the line's real length next, over the old one.
void MainWindowPointerHost::FocusKijun(KijunBox box) {
    NumericEdit* edit = box == KijunBox::W ? w_.headerBar().kijunW() : w_.headerBar().kijunH();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

std::optional<std::string> MainWindowPointerHost::NameDialog(const std::string& caption, const std::string& prompt) {
    return name_dialog(w_.nameDialog(), caption, prompt);
}

std::optional<std::string> MainWindowPointerHost::InputText(const std::string& caption, const std::string& prompt,
                                                            const std::string& initial) {
    return w_.prompter().InputText(caption, prompt, initial);
}

bool MainWindowPointerHost::SlantDialog(TPoint clickInView, std::string& slantV, std::string& slantH) {
    const QPoint global = w_.imageView().mapToGlobal(QPoint(clickInView.x, clickInView.y));
    return ShowSlantDialog(&w_, global, slantV, slantH);
}

void MainWindowPointerHost::Warn(const std::string& text) { w_.prompter().Warn(text); }

void MainWindowPointerHost::ImageRange(TPoint corner1, TPoint corner2) { w_.ImageRange(corner1, corner2); }

}  // namespace vmd
