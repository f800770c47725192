/*
 * Connects the docked list of measurements with the document and the view. Result line updates
 * schedule a refresh, for which the panel calls back to have its rows filled; clicks and deletions
 * in the panel come back as signals and run guarded through the command table. Anything that shows
 * or hides the panel by command or close button goes through refitAfter, since the dock changes
 * the room left for the picture.
 */
#include "app/controllers/measure_list_controller.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "app/gui_prompter.h"
#include "app/measure_list_panel.h"
#include "document/app_settings.h"
#include "document/document.h"
#include "document/work_session.h"
#include "editing/listed_delete.h"
#include "editing/listed_item.h"
#include "editing/pointer_host.h"
#include "editing/zoom.h"
#include "geometry/error_trail.h"
#include "view/image_view.h"

namespace vmd {

MeasureListController::MeasureListController(Document& doc, AppSettings& settings, const RegionalFormats& formats,
                                             const ShownPicture& picture, Parts parts, QMainWindow& window)
    : doc_(doc), settings_(settings), picture_(picture), parts_(parts), window_(window) {
    panel_ = new MeasureListPanel(
        formats,
        [this](std::vector<MeasureRow>& rows) {
            try {
                MeasureRows(doc_.measure(), rows, settings_.PointSigma, spreads_);
            } catch (const std::exception& e) {
                // The overlays fail for the same reason; the user hears of it once.
                rows.clear();
                // The list is left empty rather than half filled, and the exception goes no
                // further into the panel that asked for the rows.
                parts_.commands.reportPaintFailure(e.what());
            }
        },
        &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, panel_);
    panel_->hide();

    parts_.commands.bind(QStringLiteral("showMeasureList"), "mnMeasureListClick", [this] {
        settings_.MeasureListFlag = parts_.commands.checked("showMeasureList");
        showPanel(settings_.MeasureListFlag);
    });
    // Told before the close button hides the panel, which is hidden here already so that
    // the view is fitted to the room the panel leaves.
    connect(panel_, &MeasureListPanel::closedByUser, this, [this] {
        parts_.commands.action(QStringLiteral("showMeasureList"))->setChecked(false);
        settings_.MeasureListFlag = false;
        parts_.commands.runGuarded([this] { refitAfter([this] { panel_->hide(); }); });
    });
    connect(panel_, &MeasureListPanel::deleteRequested, this, [this] {
        parts_.commands.runGuarded([this] {
            ErrorFrame frame("MeasureListDelete");
            deleteListedItems();
        });
    });
    connect(panel_, &MeasureListPanel::itemChosen, this, [this](bool distance, int index) {
        parts_.commands.runGuarded([&] {
            ErrorFrame frame("MeasureListClick");
            chooseListedItem(distance, index);
        });
    });
    // Edits need no refresh call of their own as long as they end in updateResultLine.
    connect(&parts_.display, &ModeDisplay::resultLineUpdated, this, [this] { scheduleRefresh(); });
}

void MeasureListController::applySettings() {
    parts_.commands.action(QStringLiteral("showMeasureList"))->setChecked(settings_.MeasureListFlag);
    panel_->setVisible(settings_.MeasureListFlag);
}

void MeasureListController::scheduleRefresh() { panel_->scheduleRefresh(); }

void MeasureListController::showPanel(bool shown) {
    refitAfter([&] { panel_->setVisible(shown); });
}

void MeasureListController::refitAfter(const std::function<void()>& change) {
    // Read before the change, because showing or hiding the panel resizes the view and the old
    // scale would then no longer count as fitted.
    const bool fitted = picture_.has() && parts_.zoom.fitted();
    change();
    if (!fitted) return;
    // The view takes its new size now, not at the next layout pass.
    if (QLayout* layout = window_.layout()) layout->activate();
    parts_.zoom.ZoomAll();
}

void MeasureListController::deleteListedItems() {
    // Distances and areas are numbered separately, so an index means something only together with
    // its kind.
    ListedDeletion items;
    for (const ListedRef& ref : panel_->selectedItems())
        (ref.distance ? items.distances : items.areas).push_back(ref.index);
    // All questions come before anything is touched: one no leaves every selected item and the
    // operation in progress as they were.
    for (const char* question : ListedDeletionQuestions(doc_, items))
        if (!parts_.commands.prompter().AskYesNo(question)) return;
    // Taken while the items still exist, since the name is worked out from the document and the
    // selection.
    const char* name = ListedDeletionName(doc_, items);
    // The operation in progress ends first: it may hold one of the items.
    parts_.display.restartMode();
    // When nothing was deleted, no edit is recorded and the restarted mode stays.
    if (!DeleteListedItems(doc_, items)) return;
    EditDone(doc_, parts_.host, name);
    parts_.display.setMode(ModeAfterListedDelete(doc_));
}

void MeasureListController::chooseListedItem(bool distance, int index) {
    const ListedItem item = ListedItemAt(doc_, distance, index);
    // An index that no longer names an item is ignored; the item's group and points below are
    // valid only when it exists.
    if (!item.exists) return;
    // Only the current group is shown and picked: the item's own group comes first.
    if (item.group != doc_.CurrentGroup && item.group >= 0 && item.group < kGroupCount)
        parts_.commands.runCommand(QStringLiteral("groupMenu%1").arg(item.group));
    SelectListedItem(doc_, distance, index);
    parts_.display.updateResultLine();
    parts_.display.repaintView();
    bringIntoView(item.points);
}

// Works on the upright rectangle around the points, in image coordinates.
void MeasureListController::bringIntoView(const std::vector<TDPoint>& points) {
    ImageView& view = parts_.view;
    // Written as a negated comparison so that a scale of zero, below zero or not a number is
    // turned away before the division by it.
    if (points.empty() || !picture_.has() || !(view.DispScale() > 0)) return;
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const TDPoint& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const QRectF item(QPointF(left, top), QPointF(right, bottom));
    if (view.visibleImageRect().contains(item)) return;
    const double scale = view.DispScale();
    // The part of the image the view can hold: 800 view pixels at scale 0.5 span 1600 image
    // pixels.
    const double spanX = view.width() / scale, spanY = view.height() / scale;
    // First image pixel to show along one axis, held so that the view does not run past the
    // picture. With centre 1000, span 400 and size 1100, 800 is cut to 700. When the span exceeds
    // the size, the upper limit becomes 0 and the picture starts at its edge; without that maximum
    // the limits would cross, which std::clamp does not allow.
    const auto start = [](double centre, double span, int size) {
        const double first = std::clamp(centre - span / 2, 0.0, std::max(0.0, size - span));
        return static_cast<int32_t>(std::floor(first));
    };
    view.setView(start(item.center().x(), spanX, picture_.shown.width()),
                 start(item.center().y(), spanY, picture_.shown.height()), scale);
    view.relayout();
}

}  // namespace vmd
