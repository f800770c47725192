// The ± of measured values in the main window: a status-bar panel of its own beside the
// result line, the tool tip of the item under the pointer, the same tip after a right
// click inspects an item, and the length check of the selected distance. Everything is
// computed when asked for, never on a repaint.
#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include "app/main_window.h"
#include "app/status_bar.h"
#include "dialogs/check_length_dialog.h"
#include "editing/hit_tests.h"
#include "geometry/error_trail.h"
#include "geometry/result_text.h"
#include "geometry/uncertainty.h"
#include "geometry/uncertainty_text.h"
#include "view/image_view.h"

namespace vmd {

namespace {

// Hands the view's tool-tip events to the window.
class SpreadTips : public QObject {
public:
    SpreadTips(MainWindow& window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QObject::eventFilter(watched, e);
        auto* help = static_cast<QHelpEvent*>(e);
        QString tip;
        window_.runGuarded([&] { tip = window_.spreadTipAt(help->pos()); });
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, qobject_cast<QWidget*>(watched));
        return true;
    }

private:
    MainWindow& window_;
};

bool DistanceSelected(const Document& doc) {
    return doc.base().BaseState == 1 && doc.SelDistanceNo >= 1 && doc.SelDistanceNo <= doc.Plane.DistanceCount;
}

}  // namespace

void MainWindow::bindUncertainty() {
    view_->installEventFilter(new SpreadTips(*this, this));
    // After pointer input has carried out the release: a right click that inspected an
    // item shows its value and ± at the pointer.
    connect(view_, &ImageView::mouseReleased, this, [this](QMouseEvent* e) {
        if (!hasPicture() || e->button() != Qt::RightButton) return;
        runGuarded([&] {
            const QString tip = spreadTipAt(e->position().toPoint());
            if (!tip.isEmpty()) QToolTip::showText(e->globalPosition().toPoint(), tip, view_);
        });
    });
    bind(QStringLiteral("checkLength"), "mnCheckLengthClick", [this] { checkLength(); });
}

void MainWindow::showUncertainty() {
    ErrorFrame frame("showUncertainty");
    const MeasureContext measure = doc_.measure();
    const MeasureUncertainty u(measure, settings_.PointSigma);
    const ResultLineInput in{measure, doc_.ModeCode, doc_.CurrentGroup, doc_.SelDistanceNo, doc_.SelSpaceNo,
                             doc_.UnitPriceText};
    status_->spreadPanel()->setText(QString::fromStdString(SpreadLine(in, u, formats_)));
    action(QStringLiteral("checkLength"))->setEnabled(hasPicture() && DistanceSelected(doc_));
}

QString MainWindow::spreadTipAt(QPoint viewPos) const {
    ErrorFrame frame("spreadTipAt");
    if (!hasPicture() || doc_.base().BaseState != 1) return QString();
    const ViewMapping view = view_->mapping();
    const TDPoint p = ImageFromView(view, TPoint{viewPos.x(), viewPos.y()});
    const MeasureContext m = doc_.measure();
    const MeasureUncertainty u(m, settings_.PointSigma);
    if (!u.Valid()) return QString();
    std::string text;
    bool far = false;
    const int distance = action(QStringLiteral("showDistances"))->isChecked()
                             ? SearchDistanceNo(doc_.Plane, doc_.CurrentGroup, view.DispScale, p)
                             : 0;
    if (distance > 0) {
        TDistanceValue v;
        CalcuDistance(m, distance, v);
        const DistanceSpread s = u.Distance(distance);
        text = LengthWithSpread(v.Length, s.Length, formats_);
        far = s.FarFromReference;
    } else if (action(QStringLiteral("showAreas"))->isChecked()) {
        int32_t vertex = -1;
        const int area = SearchSpacePointNo(m, doc_.CurrentGroup, view.DispScale, p, 0, vertex);
        if (area == 0) return QString();
        TSpaceValue v;
        CalcuSpace(m, area, v);
        const SpaceSpread s = u.Space(area);
        text = AreaWithSpread(v.Area, s.Area);
        far = s.FarFromReference;
    }
    if (text.empty()) return QString();
    const QString plain = QString::fromStdString(text);
    if (!far) return plain;
    // Far beyond the reference rectangle the ± grows fast: the tip says so in colour.
    return QStringLiteral("<span style=\"color:#c00000\">%1</span><br>基準矩形から遠い計測です").arg(plain.toHtmlEscaped());
}

void MainWindow::checkLength() {
    if (!DistanceSelected(doc_)) return;
    const MeasureContext m = doc_.measure();
    TDistanceValue v;
    CalcuDistance(m, doc_.SelDistanceNo, v);
    const MeasureUncertainty u(m, settings_.PointSigma);
    CheckLengthDialog dialog(v.Length, u.Distance(doc_.SelDistanceNo).Length, formats_, this);
    dialog.exec();
}

}  // namespace vmd
