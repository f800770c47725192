// The list of measurements beside the picture: it follows the document after each edit
// (the repaint that every edit ends in, and the result line), and a click on a row
// chooses the item as a right click on it does.
#include <QAction>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "app/measure_list_panel.h"
#include "geometry/checked.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"

namespace vmd {

void MainWindow::bindMeasureList() {
    measureList_ = new MeasureListPanel(
        formats_,
        [this](std::vector<MeasureRow>& rows) {
            try {
                MeasureRows(doc_.measure(), rows, settings_.PointSigma);
            } catch (const std::exception& e) {
                // The overlays fail for the same reason; the user hears of it once.
                rows.clear();
                reportPaintFailure(e.what());
            }
        },
        this);
    addDockWidget(Qt::BottomDockWidgetArea, measureList_);
    measureList_->hide();

    bind(QStringLiteral("showMeasureList"), "mnMeasureListClick", [this] {
        settings_.MeasureListFlag = action(QStringLiteral("showMeasureList"))->isChecked();
        measureList_->setVisible(settings_.MeasureListFlag);
    });
    connect(measureList_, &MeasureListPanel::closedByUser, this, [this] {
        action(QStringLiteral("showMeasureList"))->setChecked(false);
        settings_.MeasureListFlag = false;
    });
    connect(this, &MainWindow::measurementsRestored, measureList_, [this] { measureList_->scheduleRefresh(); });
    connect(measureList_, &MeasureListPanel::itemChosen, this, [this](bool distance, int index) {
        runGuarded([&] {
            ErrorFrame frame("MeasureListClick");
            chooseListedItem(distance, index);
        });
    });
}

void MainWindow::chooseListedItem(bool distance, int index) {
    const TPlane& plane = doc_.Plane;
    if (index < 1 || index > (distance ? plane.DistanceCount : plane.SpaceCount)) return;
    const int group = distance ? At(plane.DistanceList, index).Group : At(plane.SpaceList, index).Group;
    // Only the current group is shown and picked: the item's own group comes first.
    if (group != doc_.CurrentGroup && group >= 0 && group < kGroupCount)
        runCommand(QStringLiteral("groupMenu%1").arg(group));
    std::vector<TDPoint> points;
    if (distance) {
        doc_.SelDistanceNo = index;
        points = {At(plane.DistanceList, index).P1, At(plane.DistanceList, index).P2};
    } else {
        doc_.SelSpaceNo = index;
        points = At(plane.SpaceList, index).Points;
    }
    updateResultLine();
    repaintView();
    bringIntoView(points);
}

// Pans, at the same scale, so that the item is in the middle of the view, unless it is
// on the view already.
void MainWindow::bringIntoView(const std::vector<TDPoint>& points) {
    if (points.empty() || !hasPicture() || !(view_->DispScale() > 0)) return;
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const TDPoint& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const QRectF item(QPointF(left, top), QPointF(right, bottom));
    if (view_->visibleImageRect().contains(item)) return;
    const double scale = view_->DispScale();
    const double spanX = view_->width() / scale, spanY = view_->height() / scale;
    const auto start = [](double centre, double span, int size) {
        const double first = std::clamp(centre - span / 2, 0.0, std::max(0.0, size - span));
        return static_cast<int32_t>(std::floor(first));
    };
    view_->setView(start(item.center().x(), spanX, image_.width()), start(item.center().y(), spanY, image_.height()),
                   scale);
    view_->relayout();
}

}  // namespace vmd
