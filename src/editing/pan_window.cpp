#include "editing/pan_window.h"

#include <QMouseEvent>
#include <QPainter>

#include "imaging/image_view.h"

namespace vmd {

PanWindow::PanWindow(ImageView& view, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), view_(view) {}

void PanWindow::setOverviewSize(int pixels) { overviewSize_ = pixels; }
void PanWindow::setShown(bool shown) {
    wanted_ = shown;
    setVisible(shown && view_.hasPicture());
}
QRectF PanWindow::viewRect() const { return {}; }
void PanWindow::paintEvent(QPaintEvent*) {}
void PanWindow::mousePressEvent(QMouseEvent*) {}
void PanWindow::mouseMoveEvent(QMouseEvent*) {}
void PanWindow::mouseReleaseEvent(QMouseEvent*) {}
void PanWindow::rebuildOverview() {}
void PanWindow::panTo(QPointF) {}
double PanWindow::overviewScale() const { return 1; }

void SetPanWindow(PanWindow& window, bool flag, int64_t pixels) {
    if (flag) window.setOverviewSize(static_cast<int>(pixels));
    window.setShown(flag);
}

}  // namespace vmd
