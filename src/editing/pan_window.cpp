/*
 * Scales the whole picture down into a cached image, draws the visible part as a red frame on it,
 * and turns mouse drags into new view positions. overviewScale() links the two coordinate systems:
 * viewRect() multiplies image coordinates by it and moveFrameTo() divides by it. A new picture or
 * size empties the cache and refits the window, and the next paint fills the cache again. The
 * frame position is not stored here: a drag moves the view, whose laidOut signal then repaints
 * this window.
 */
#include "editing/pan_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "geometry/error_trail.h"
#include "geometry/errors.h"
#include "view/image_view.h"
#include "view/view_scaler.h"

namespace vmd {
namespace {

constexpr int kSmallestOverview = 16;
const QColor kViewFrame(255, 0, 0);

}  // namespace

PanWindow::PanWindow(ImageView& view, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&view_, &ImageView::pictureChanged, this, [this] {
        // Dropped explicitly, because a new picture of the same proportions leaves the window size
        // unchanged and paintEvent() would keep the old image.
        overview_ = QImage();
        fitToPicture();
        setVisible(wanted_ && view_.hasPicture());
    });
    connect(&view_, &ImageView::laidOut, this, qOverload<>(&QWidget::update));
}

void PanWindow::setOverviewSize(int pixels) {
    const int size = std::max(pixels, kSmallestOverview);
    if (size == overviewSize_) return;
    overviewSize_ = size;
    overview_ = QImage();
    fitToPicture();
}

void PanWindow::setShown(bool shown) {
    wanted_ = shown;
    setVisible(shown && view_.hasPicture());
}

double PanWindow::overviewScale() const {
    const Picture& picture = view_.picture();
    if (picture.isNull()) return 1;
    return double(overviewSize_) / std::max(picture.width(), picture.height());
}

void PanWindow::fitToPicture() {
    if (!view_.hasPicture()) return;
    const double k = overviewScale();
    // The lower bound of 1 keeps very narrow pictures visible: 5000 x 5 at size 300 gives k = 0.06
    // and a height of 0.3, which rounds to 0.
    setFixedSize(std::max(1, int(std::lround(view_.picture().width() * k))),
                 std::max(1, int(std::lround(view_.picture().height() * k))));
    keepOnScreen();
}

// The window is placed once at start for the size of then; grown by a larger size or a
// picture of other proportions, it moves back inside the screen it is on.
void PanWindow::keepOnScreen() {
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen) screen = QGuiApplication::screenAt(pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    const auto inside = [](int start, int extent, int areaStart, int areaExtent) {
        // The outer max wins when the window is larger than the area, so its left or top edge
        // stays reachable. Otherwise start 1800 with extent 300 in an area 0..1920 becomes 1620.
        return std::max(areaStart, std::min(start, areaStart + areaExtent - extent));
    };
    const QPoint shift(inside(frame.left(), frame.width(), area.left(), area.width()) - frame.left(),
                       inside(frame.top(), frame.height(), area.top(), area.height()) - frame.top());
    if (!shift.isNull()) move(pos() + shift);
}

void PanWindow::rebuildOverview() {
    const QImage& picture = view_.picture().image();
    overview_ = RenderPicturePart(picture, {0, 0}, overviewScale(), rect());
}

QRectF PanWindow::viewRect() const {
    const QRectF r = view_.visibleImageRect();
    const double k = overviewScale();
    return QRectF(r.topLeft() * k, r.size() * k);
}

void PanWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::darkGray);
    if (!view_.hasPicture()) return;
    if (overview_.isNull() || overview_.size() != size()) rebuildOverview();
    p.drawImage(0, 0, overview_);
    p.setPen(QPen(kViewFrame, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle's extent, hence the -1: a frame 40
    // wide at 50 paints columns 50 to 89.
    p.drawRect(viewRect().adjusted(0, 0, -1, -1));
}

void PanWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !view_.hasPicture()) return;
    const QRectF frame = viewRect();
    // Pressed outside the frame: the frame jumps there first, then follows the drag.
    if (!frame.contains(e->position())) moveFrameTo(e->position() - frame.center() + frame.topLeft());
    // viewRect() is read again because the jump above may have moved the frame, and clamping may
    // have stopped it short of the pointer.
    grabOffset_ = e->position() - viewRect().topLeft();
    dragging_ = true;
}

void PanWindow::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) moveFrameTo(e->position() - grabOffset_);
}

void PanWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
}

void PanWindow::moveFrameTo(QPointF topLeft) {
    const QRectF frame = viewRect();
    // The frame stays on the overview as far as it fits.
    const auto clampAxis = [](double v, double extent, double limit) {
        // A frame larger than the overview needs the bounds swapped, since std::clamp requires low
        // <= high.
        return extent <= limit ? std::clamp(v, 0.0, limit - extent) : std::clamp(v, limit - extent, 0.0);
    };
    const double x = clampAxis(topLeft.x(), frame.width(), width());
    const double y = clampAxis(topLeft.y(), frame.height(), height());
    const double k = overviewScale();
    // Along an axis the whole picture already shows on there is nothing to pan.
    const int32_t dx = frame.width() >= width() ? 0 : int32_t(std::lround((x - frame.left()) / k));
    const int32_t dy = frame.height() >= height() ? 0 : int32_t(std::lround((y - frame.top()) / k));
    if (dx == 0 && dy == 0) return;
    // The shift is added to the current start: at k = 0.1, moving the frame from 50 to 70 turns
    // start 500 into 700.
    view_.setView(view_.StartX() + dx, view_.StartY() + dy, view_.DispScale());
    view_.relayout();
}

void updatePanWindow(PanWindow& window, bool flag, int64_t pixels) {
    ErrorFrame frame("SetPanWindow");
    if (flag) {
        // Checked before anything changes, so a rejected size leaves both the size and the
        // visibility as they were.
        if (pixels < INT16_MIN || pixels > INT16_MAX) throw RangeError("パンウィンドウの大きさが範囲外です");
        window.setOverviewSize(int(pixels));
    }
    window.setShown(flag);
}

}  // namespace vmd
