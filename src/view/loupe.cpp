/*
 * Paints the round magnifier in three stages. The pointer is turned into an image point, a square
 * lens is sampled around that point straight from the picture, and the lens is stamped as a disc
 * into a corner of the view. Figures and crosshair are drawn on the lens before it is stamped, so
 * the disc cuts them off too. Sampling and the figures' mapping use the same point and
 * magnification, which keeps the two aligned.
 */
#include "view/loupe.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/ufunc.h"

namespace vmd {

namespace {

constexpr double kZoom = 4;
constexpr double kLeastMagnification = 2;
const QRgb kOutside = qRgb(96, 96, 96);
const QColor kCrosshair(255, 0, 0);
const QColor kRim(40, 40, 40);

// Picture column (or row) shown by each loupe pixel along one axis; -1 outside the picture.
std::vector<int> Samples(double centre, double magnification, int size) {
    std::vector<int> at(Loupe::kDiameter);
    for (int u = 0; u < Loupe::kDiameter; ++u) {
        // floor keeps positions left of or above the picture negative, where a cast would turn
        // -0.4 into pixel 0. With centre 43.5 and magnification 12, u = 80 gives 43 and u = 86
        // gives 44.
        const double q = std::floor(centre + (u - Loupe::kRadius) / magnification);
        at[size_t(u)] = q >= 0 && q < size ? int(q) : -1;
    }
    return at;
}

// The crosshair's arms leave the centre picture pixel free, so the pixel a click would
// take stays visible.
void DrawCrosshair(QPainter& painter, double magnification) {
    // At magnification 12 the gap is 6 + 3 = 9, so the horizontal arms cover pixels 0 to 71 and 89
    // to 160.
    const int gap = int(std::ceil(magnification / 2)) + 3;
    const int c = Loupe::kRadius, end = Loupe::kDiameter - 1;
    painter.setPen(QPen(kCrosshair, 0));
    painter.drawLine(0, c, c - gap, c);
    painter.drawLine(c + gap, c, end, c);
    painter.drawLine(c, 0, c, c - gap);
    painter.drawLine(c, c + gap, c, end);
}

}  // namespace

// The floor of two takes over below a view scale of 0.5: 0.25 would give 1, no enlargement at all.
double Loupe::Magnification(double dispScale) { return std::max(kZoom * dispScale, kLeastMagnification); }

// Each axis is decided on its own. The box is sure to miss the pointer if the view is at least 338
// pixels wide or high, twice the margin plus diameter.
QRect Loupe::Placement(QSize view, QPoint pointer) {
    const bool left = pointer.x() >= view.width() / 2;
    const bool top = pointer.y() >= view.height() / 2;
    const int x = left ? kMargin : view.width() - kMargin - kDiameter;
    const int y = top ? kMargin : view.height() - kMargin - kDiameter;
    return {x, y, kDiameter, kDiameter};
}

ViewMapping Loupe::Mapping(TDPoint p, double magnification, QRect box) {
    ViewMapping m;
    m.StartX = static_cast<int32_t>(std::floor(p.x));
    m.StartY = static_cast<int32_t>(std::floor(p.y));
    m.DispScale = magnification;
    // StartX is whole, so the fraction of p goes into the origin: p.x = 43.25 at 12 gives 80 - 3 =
    // 77, and the point lands on 77 + 3 = 80, the centre.
    m.PaintOrigin = {box.x() + kRadius - RoundToInt((p.x - m.StartX) * magnification),
                     box.y() + kRadius - RoundToInt((p.y - m.StartY) * magnification)};
    return m;
}

QImage Loupe::Render(const QImage& picture, TDPoint p, double magnification) {
    QImage out(kDiameter, kDiameter, QImage::Format_RGB32);
    // Columns and rows are independent, so each axis is worked out once and not for each pixel.
    const std::vector<int> columns = Samples(p.x, magnification, picture.width());
    const std::vector<int> rows = Samples(p.y, magnification, picture.height());
    for (int v = 0; v < kDiameter; ++v) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(v));
        const int row = rows[size_t(v)];
        if (row < 0) {
            std::fill(line, line + kDiameter, kOutside);
            continue;
        }
        // Read as one QRgb per pixel, which is why the picture must be 32-bit.
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        for (int u = 0; u < kDiameter; ++u) {
            const int column = columns[size_t(u)];
            line[u] = column < 0 ? kOutside : source[column];
        }
    }
    return out;
}

void Loupe::paint(QPainter& painter, const QImage& picture, const ViewMapping& view, QSize viewSize,
                  const Figures& figures) const {
    // The negated comparison also refuses a NaN scale.
    if (!shown() || picture.isNull() || !(view.DispScale > 0)) return;
    const double magnification = Magnification(view.DispScale);
    const TDPoint p = ImageFromView(view, TPoint{pointer_.x(), pointer_.y()});
    QImage lens = Render(picture, p, magnification);
    {
        // The block ends this painter before the lens is used as a brush. The crosshair comes
        // last, to lie over the figures.
        QPainter lensPainter(&lens);
        if (figures) figures(lensPainter, Mapping(p, magnification, QRect(0, 0, kDiameter, kDiameter)));
        DrawCrosshair(lensPainter, magnification);
    }
    const QRect box = Placement(viewSize, pointer_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QBrush brush(lens);
    // A texture brush starts at the painter's origin; without the shift the disc would show a
    // wrong part of the tiled lens.
    brush.setTransform(QTransform::fromTranslate(box.x(), box.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(box);
    // The disc was filled without smoothing to keep its pixels exact; only the rim is smoothed,
    // inset by half its pen width to stay inside the box.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRim, 2));
    painter.drawEllipse(QRectF(box).adjusted(1, 1, -1, -1));
    painter.restore();
}

}  // namespace vmd
