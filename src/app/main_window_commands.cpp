// The mode, the enabling of the commands, the result line and the view commands.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/main_window_pointer_host.h"
#include "app/measure_list_panel.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "editing/command_rules.h"
#include "editing/pointer_input.h"
#include "editing/status_guidance.h"
#include "editing/zoom.h"
#include "editing/zoom_cursors.h"
#include "geometry/error_trail.h"
#include "geometry/result_text.h"
#include "view/image_view.h"

namespace vmd {

void TF001::SetCommand(Mode mode) { pointer_->SetCommand(mode); }

void TF001::CommandChanged() {
    const Mode mode = doc_.mode();
    SetStatusBar();
    SetCalcu();
    header_->labelTanka()->setText(QString::fromUtf8(ModeRowOf(mode).unitLabel));

    if (QAction* setting = action(QStringLiteral("mnChange%1").arg(doc_.CurrentSetting))) setting->setChecked(true);
    if (QAction* group = action(QStringLiteral("mnGroup%1").arg(doc_.CurrentGroup))) group->setChecked(true);
    {
        const QSignalBlocker blockCombo(panel2_->comboChange());
        panel2_->comboChange()->setCurrentIndex(doc_.CurrentSetting - 1);
    }
    if (QAbstractButton* radio = panel2_->radioButtons()->button(doc_.CurrentGroup)) {
        const QSignalBlocker blockRadio(radio);
        radio->setChecked(true);
    }

    applyEnabling();
    panel2_->BaseIndicator(doc_.CurrentPlane);
    panel2_->pressModeButton(ModeButtonName(doc_.uCommand));
    setCommandCursor(mode);
    view_->updateBand();  // the loupe comes or goes with the mode
}

void TF001::SetStatusBar() {
    ErrorFrame frame("SetStatusBar");
    const auto guidance =
        StatusGuidance(doc_.uCommand, doc_.OpStep, action(QStringLiteral("mnPolygonMode"))->isChecked());
    if (guidance) status_->panel(2)->setText(*guidance);
    // Undo cancels an operation in progress: its command follows the progress too.
    updateUndoCommands();
}

void TF001::BaseIndicator() {
    ErrorFrame frame("BaseIndicator");
    panel2_->BaseIndicator(doc_.CurrentPlane);
    syncKijunBoxes();
}

void TF001::applyEnabling() {
    const bool image = hasPicture();
    for (const CommandRule& rule : CommandRules()) {
        const bool enabled = built_.contains(rule.name) && rule.holds(doc_, image);
        if (QAction* a = action(rule.name)) a->setEnabled(enabled);
        else if (QMenu* m = menu(rule.name)) m->setEnabled(enabled);
        else if (QWidget* w = panel2_->findChild<QWidget*>(rule.name)) w->setEnabled(enabled);
    }
}

void TF001::setCommandCursor(Mode mode) {
    switch (ModeRowOf(mode).cursor) {
        case ModeCursor::ZoomIn: view_->setCursor(ZoomInCursor()); break;
        case ModeCursor::ZoomOut: view_->setCursor(ZoomOutCursor()); break;
        case ModeCursor::Default: view_->unsetCursor(); break;
    }
}

void TF001::SetCalcu() {
    const MeasureContext measure = doc_.measure();
    const ResultLineInput in{measure, doc_.uCommand, doc_.CurrentGroup, doc_.SelDistanceNo, doc_.SelSpaceNo,
                             doc_.TankaText};
    header_->editInfo()->setText(QString::fromStdString(::vmd::SetCalcu(in, formats_)));
    if (measureList_) measureList_->scheduleRefresh();
    showUncertainty();
}

// A new length or price is an edit like any other: the values drawn on the picture are
// repainted with it, so they never disagree with the result line.
void TF001::Edit_KijunChange() {
    ErrorFrame frame("Edit_KijunChange");
    SetCalcu();
    if (doc_.base().BaseState == 1) EditDone(doc_, *pointerHost_);
}

void TF001::syncKijunBoxes() {
    syncingBoxes_ = true;
    header_->kijunW()->setText(QString::fromStdString(doc_.KijunWText));
    header_->kijunH()->setText(QString::fromStdString(doc_.KijunHText));
    header_->tanka()->setText(QString::fromStdString(doc_.TankaText));
    syncingBoxes_ = false;
}

void TF001::mnZoomUp2Click() {
    SetCommand(Mode::ZoomIn);
    repaintView();
}

void TF001::mnZoomDown2Click() {
    SetCommand(Mode::ZoomOut);
    repaintView();
}

// The two switches are shown twice, in the menu and as check boxes; both always agree.
// Changing a switch restarts the operation in progress.
void TF001::switchToggled(const QString& actionName, const QString& checkName, bool fromMenu) {
    QAction* menuItem = action(actionName);
    auto* box = panel2_->findChild<QCheckBox*>(checkName);
    // Both marks agree before the restart, so its guidance is that of the new state.
    if (fromMenu) {
        const QSignalBlocker block(box);
        box->setChecked(menuItem->isChecked());
    } else {
        menuItem->setChecked(box->isChecked());
    }
    SetCommand(doc_.mode());
    repaintView();
}

void TF001::repaintView() {
    if (hasPicture()) view_->repaintOverlays();
}

void TF001::StatusBar1DblClick(Qt::KeyboardModifiers modifiers) {
    ErrorFrame frame("StatusBar1DblClick");
    if (!(modifiers & Qt::ShiftModifier)) return;
    doc_.ShowImageCorners = 1 - doc_.ShowImageCorners;
    repaintView();
}

}  // namespace vmd
