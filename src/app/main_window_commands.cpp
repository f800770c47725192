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

void MainWindow::setMode(Mode mode) { pointer_->setMode(mode); }

void MainWindow::showMode() {
    const Mode mode = doc_.mode();
    showGuidance();
    updateResultLine();
    header_->unitPriceLabel()->setText(QString::fromUtf8(ModeRowOf(mode).unitLabel));

    if (QAction* setting = action(QStringLiteral("settingMenu%1").arg(doc_.CurrentSetting))) setting->setChecked(true);
    if (QAction* group = action(QStringLiteral("groupMenu%1").arg(doc_.CurrentGroup))) group->setChecked(true);
    {
        const QSignalBlocker blockCombo(toolPanel_->comboChange());
        toolPanel_->comboChange()->setCurrentIndex(doc_.CurrentSetting - 1);
    }
    if (QAbstractButton* radio = toolPanel_->radioButtons()->button(doc_.CurrentGroup)) {
        const QSignalBlocker blockRadio(radio);
        radio->setChecked(true);
    }

    applyEnabling();
    toolPanel_->showPlane(doc_.CurrentPlane);
    toolPanel_->pressModeButton(ModeButtonName(doc_.ModeCode));
    setCommandCursor(mode);
    view_->updateBand();  // the loupe comes or goes with the mode
}

void MainWindow::showGuidance() {
    ErrorFrame frame("SetStatusBar");
    const auto guidance =
        StatusGuidance(doc_.ModeCode, doc_.OperationStep, action(QStringLiteral("polygonMode"))->isChecked());
    if (guidance) status_->panel(2)->setText(*guidance);
    // Undo cancels an operation in progress: its command follows the progress too.
    updateUndoCommands();
}

void MainWindow::showPlane() {
    ErrorFrame frame("BaseIndicator");
    toolPanel_->showPlane(doc_.CurrentPlane);
    syncSizeBoxes();
}

void MainWindow::applyEnabling() {
    const bool image = hasPicture();
    for (const CommandRule& rule : CommandRules()) {
        const bool enabled = built_.contains(rule.name) && rule.holds(doc_, image);
        if (QAction* a = action(rule.name)) a->setEnabled(enabled);
        else if (QMenu* m = menu(rule.name)) m->setEnabled(enabled);
        else if (QWidget* w = toolPanel_->findChild<QWidget*>(rule.name)) w->setEnabled(enabled);
    }
}

void MainWindow::setCommandCursor(Mode mode) {
    switch (ModeRowOf(mode).cursor) {
        case ModeCursor::ZoomIn: view_->setCursor(ZoomInCursor()); break;
        case ModeCursor::ZoomOut: view_->setCursor(ZoomOutCursor()); break;
        case ModeCursor::Default: view_->unsetCursor(); break;
    }
}

void MainWindow::updateResultLine() {
    const MeasureContext measure = doc_.measure();
    const ResultLineInput in{measure, doc_.ModeCode, doc_.CurrentGroup, doc_.SelDistanceNo, doc_.SelSpaceNo,
                             doc_.UnitPriceText};
    header_->resultLine()->setText(QString::fromStdString(::vmd::updateResultLine(in, formats_)));
    if (measureList_) measureList_->scheduleRefresh();
    showUncertainty();
}

// A new length or price is an edit like any other: the values drawn on the picture are
// repainted with it, so they never disagree with the result line.
void MainWindow::sizeBoxChanged() {
    ErrorFrame frame("Edit_KijunChange");
    updateResultLine();
    if (doc_.base().BaseState == 1) EditDone(doc_, *pointerHost_);
}

void MainWindow::syncSizeBoxes() {
    syncingBoxes_ = true;
    header_->widthBox()->setText(QString::fromStdString(doc_.WidthText));
    header_->heightBox()->setText(QString::fromStdString(doc_.HeightText));
    header_->unitPriceBox()->setText(QString::fromStdString(doc_.UnitPriceText));
    syncingBoxes_ = false;
}

void MainWindow::zoomIn() {
    setMode(Mode::ZoomIn);
    repaintView();
}

void MainWindow::zoomOut() {
    setMode(Mode::ZoomOut);
    repaintView();
}

// The two switches are shown twice, in the menu and as check boxes; both always agree.
// Changing a switch restarts the operation in progress.
void MainWindow::switchToggled(const QString& actionName, const QString& checkName, bool fromMenu) {
    QAction* menuItem = action(actionName);
    auto* box = toolPanel_->findChild<QCheckBox*>(checkName);
    // Both marks agree before the restart, so its guidance is that of the new state.
    if (fromMenu) {
        const QSignalBlocker block(box);
        box->setChecked(menuItem->isChecked());
    } else {
        menuItem->setChecked(box->isChecked());
    }
    setMode(doc_.mode());
    repaintView();
}

void MainWindow::repaintView() {
    if (hasPicture()) view_->repaintOverlays();
}

void MainWindow::statusBarDoubleClicked(Qt::KeyboardModifiers modifiers) {
    ErrorFrame frame("StatusBar1DblClick");
    if (!(modifiers & Qt::ShiftModifier)) return;
    doc_.ShowImageCorners = 1 - doc_.ShowImageCorners;
    repaintView();
}

}  // namespace vmd
