#pragma once
// The pan window: a small frameless tool window with the whole picture and the view
// rectangle. Dragging the rectangle pans the picture view; the rectangle follows the view.
#include <QImage>
#include <QRectF>
#include <QWidget>
#include <cstdint>

namespace vmd {

class ImageView;

class PanWindow : public QWidget {
    Q_OBJECT
public:
    explicit PanWindow(ImageView& view, QWidget* parent = nullptr);

    // The longest side of the overview in pixels (at least 16); the window takes the
    // overview's size.
    void setOverviewSize(int pixels);
    int overviewSize() const { return overviewSize_; }
    // Shows or hides the window (it stays hidden while no picture is open).
    void setShown(bool shown);

    // The rectangle of the view in window pixels.
    QRectF viewRect() const;
    bool shownWanted() const { return wanted_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void rebuildOverview();
    void fitToPicture();
    void keepOnScreen();
    void moveFrameTo(QPointF topLeft);  // pans the view so the frame's corner goes there
    double overviewScale() const;

    ImageView& view_;
    int overviewSize_ = 300;
    bool wanted_ = false;
    QImage overview_;  // the whole picture at overview size, built when first painted
    bool dragging_ = false;
    QPointF grabOffset_;
};

// Shows the pan window with the given overview size when flag is set, else hides it.
// The size is a 16-bit value: outside -32768..32767 it raises a range error.
void updatePanWindow(PanWindow& window, bool flag, int64_t pixels);

}  // namespace vmd
