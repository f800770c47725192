// The picture view of the main window: the overlays drawn after each paint, the pointer
// and SHIFT key events handed to pointer input.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "app/main_window.h"
#include "app/main_window_pointer_host.h"
#include "app/status_bar.h"
#include "app/tool_panel.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"
#include "geometry/number_format.h"
#include "view/image_view.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/overlay_state.h"

namespace vmd {

OverlayState MainWindow::overlayState() const {
    OverlayState state = OverlayState::FromSettings(settings_, formats_);
    const auto checked = [this](const char* name) { return action(QLatin1String(name))->isChecked(); };
    state.Views.Base = checked("showReference");
    state.Views.Distance = checked("showDistances");
    state.Views.Space = checked("showAreas");
    state.Views.Text = checked("showValues");
    state.Views.SpaceName = checked("showAreaNames");
    state.Views.PolygonMode = checked("polygonMode");
    state.ImageWidth = image_.width();
    state.ImageHeight = image_.height();
    return state;
}

PointerContext MainWindow::pointerContext() const {
    PointerContext context;
    context.view = view_->mapping();
    context.viewSize = {view_->width(), view_->height()};
    const auto checked = [this](const char* name) { return action(QLatin1String(name))->isChecked(); };
    context.switches.continuous = checked("continuousMode");
    context.switches.polygon = checked("polygonMode");
    context.switches.autoPlane = toolPanel_->checkBaseChangeAuto()->isChecked();
    context.switches.cornerLock = toolPanel_->checkLock()->isChecked();
    context.switches.askSpaceName = settings_.SpaceNameInputFlag;
    context.colors = BandColors::FromSettings(settings_);
    return context;
}

void MainWindow::bindView() {
    view_->setOverlayPainter(
        [this](QPainter& painter, const ViewMapping& view) { paintOverlays(painter, view); });
    view_->setBandPainter([this](QPainter& painter, const ViewMapping& view) {
        pointer_->PaintBand(painter, view);
        paintLoupe(painter, view);
    });
    connect(view_, &ImageView::endDispImage, this, [this](int, int) {
        if (!hasPicture()) return;
        const QString scale = QString::fromStdString(FormatFixed(view_->DispScale(), 2));
        status_->panel(1)->setText(QStringLiteral("拡大率 = ") + scale);
        toolPanel_->showPlane(doc_.CurrentPlane);
    });

    // Without a picture there is nothing to point at.
    connect(view_, &ImageView::mousePressed, this, [this](QMouseEvent* e) {
        if (hasPicture()) runGuarded([&] { pointer_->press(pointerContext(), *e); });
    });
    // A quick second click arrives as a double click in place of its press; it is a click
    // like any other, whose release would otherwise be carried out for no press.
    connect(view_, &ImageView::mouseDoubleClicked, this, [this](QMouseEvent* e) {
        if (hasPicture()) runGuarded([&] { pointer_->press(pointerContext(), *e); });
    });
    connect(view_, &ImageView::mouseReleased, this, [this](QMouseEvent* e) {
        if (hasPicture()) runGuarded([&] { pointer_->release(pointerContext(), *e); });
    });
    connect(view_, &ImageView::mouseMoved, this, [this](QMouseEvent* e) {
        if (hasPicture()) runGuarded([&] { pointer_->move(pointerContext(), *e); });
    });
    // The window previews every key of its widgets for SHIFT.
    qApp->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return QMainWindow::eventFilter(watched, e);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this && hasPicture()) {
        // A key that is not accepted travels up to the parents; each of them sees it again,
        // which pointer input takes as the same state once more.
        const auto* key = static_cast<QKeyEvent*>(e);
        runGuarded([&] {
            if (e->type() == QEvent::KeyPress) pointer_->keyPressed(pointerContext(), *key);
            else pointer_->keyReleased(pointerContext(), *key);
        });
    }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::paintOverlays(QPainter& painter, const ViewMapping& view) {
    try {
        ErrorFrame frame("Ik5Disp1EndDispImage");
        DrawOverlays(painter, doc_, view, overlayState());
        lastShownError_.clear();
    } catch (const std::exception& e) {
        reportPaintFailure(e.what());
    }
}

// A paint that fails fails again on every repaint until the document changes. The user
// hears of it once, after the paint (no message box inside a paint), and not at all when
// the action that caused it has just reported the same error.
void MainWindow::reportPaintFailure(const std::string& text) {
    if (text == lastShownError_) return;
    lastShownError_ = text;
    QTimer::singleShot(0, this, [this, text] { prompter_->Warn(text); });
}

}  // namespace vmd
