/*
 * Builds the label strings from formatted numbers and places their boxes in integer pixels. The
 * box functions need the size of the laid-out text, so a text is measured before it is placed.
 */
#include "view/overlay/overlay_labels.h"

#include "geometry/ufunc.h"

namespace vmd {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString DistanceLabel(double length, const RegionalFormats& fmt) { return Q(FormatNumber(length, 0, fmt)); }

QString ChainLabel(double length, long double total, const RegionalFormats& fmt) {
    return Q(FormatNumber(length, 0, fmt) + "(" + FormatNumber(total, 0, fmt) + ")");
}

QString AreaLabel(const TSpaceValue& v, double slantV, double slantH, const RegionalFormats& fmt) {
    std::string s = FormatFixed(v.Area, 3) + "㎡(" + FormatNumber(v.Perimeter, 0, fmt) + ")";
    if (slantV != 0 || slantH != 0) s += " V" + FormatGeneral(slantV) + "ﾟ H" + FormatGeneral(slantH) + "ﾟ";
    return Q(s);
}

// Screen y grows downwards, so angles above 0 and below 180 put the box under b. Exactly 0 and
// everything from 270 keep the starting values, above and to the right.
QRect DistanceLabelBox(double angle, QPoint b, QSize text) {
    const int w = text.width();
    const int h = text.height();
    int left = b.x();
    int top = b.y() - h;
    if (angle > 0 && angle <= 90) {
        top = b.y();
    } else if (angle > 90 && angle < 180) {
        left = b.x() - w;
        top = b.y();
    } else if (angle >= 180 && angle < 270) {
        left = b.x() - w;
    }
    return QRect(left, top, w, h);
}

QRect AreaLabelBox(QPoint anchor, QSize text) {
    return QRect(anchor.x() - text.width() / 2, anchor.y() - text.height() / 2, text.width(), text.height());
}

QRect AreaNameBox(QPoint anchor, QSize name) {
    // The name's own height is halved here, so it sits flush on the value box when both heights
    // are equal.
    return QRect(anchor.x() - name.width() / 2, anchor.y() - name.height() / 2 - name.height(), name.width(),
                 name.height());
}

QPoint PerimeterCentre(const std::vector<TDPoint>& v) {
    if (v.empty()) return QPoint();
    double sumLength = 0;
    double sumX = 0;
    double sumY = 0;
    // The edge back to the start counts only if the outline repeats its first vertex at the end.
    for (size_t j = 0; j + 1 < v.size(); ++j) {
        const double l = Distance(v[j], v[j + 1]);
        sumLength += l;
        sumX += l * (v[j].x + v[j + 1].x) / 2;
        sumY += l * (v[j].y + v[j + 1].y) / 2;
    }
    // Also catches a single vertex, which has no edge; the divisions below need a length above
    // zero.
    if (sumLength == 0) return QPoint(RoundToInt(v[0].x), RoundToInt(v[0].y));
    return QPoint(RoundToInt(sumX / sumLength), RoundToInt(sumY / sumLength));
}

}  // namespace vmd
