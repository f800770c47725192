/*
 * Supplies the rounding, text scanning, angle, polygon and line-meeting steps used for measuring.
 * Points and distances are rounded to four decimals before they are returned, so a caller chaining
 * several calls works on rounded values at each stage. Angles are in degrees and grow from the x
 * axis towards positive y. Polygon functions take the index of the last vertex, not a count, and
 * expect the first vertex again at the end. When a function throws, the name given to VMD_TRAIL is
 * what the error trail shows for it.
 */
#include "geometry/ufunc.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "geometry/error_trail.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

constexpr long double kRadToDeg = 180.0L / 3.14159265358979323846264338327950288L;

[[noreturn]] void ThrowPolygonIndex(int i, int high) {
    throw RangeError("多角形の範囲外の頂点です (" + std::to_string(i) + " > " + std::to_string(high) + ")");
}

// Must accept the same characters as kSet in StrToVal, or a scan could start on a character that
// ends it at once. There is no exponent or thousands separator, so 1e5 and 1,250 both read as 1.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

// Accepts an optional sign, digits, an optional point and digits, with at least one digit.
bool ParseDecimal(const std::string& buf, double& out) {
    size_t i = 0;
    bool negative = false;
    // from_chars takes no leading plus, so the sign is removed here and applied to the finished
    // value.
    if (i < buf.size() && (buf[i] == '+' || buf[i] == '-')) negative = buf[i++] == '-';
    std::string body = buf.substr(i);
    int digits = 0;
    int points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    // Requiring a digit also means that body is not empty, which front() and back() below need.
    if (digits == 0 || points > 1) return false;
    if (body.front() == '.') body.insert(body.begin(), '0');
    if (body.back() == '.') body.pop_back();
    double v = 0;
    auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec == std::errc::result_out_of_range) v = std::numeric_limits<double>::infinity();
    else if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return false;
    out = negative ? -v : v;
    return true;
}

}  // namespace

int32_t RoundToInt(long double x) try {
    // Half away from zero: trunc(v + 0.5) for v >= 0, trunc(v - 0.5) below. std::round on
    // the double gives exactly that (in 80 bits the sum is exact, or too small to reach the
    // next integer) without switching the x87 rounding mode, which made this the slowest
    // step of placing every point of a repaint on the screen.
    const double r = std::round(static_cast<double>(x));
    // Written as a negated range test so that NaN, which fails both comparisons, throws as well.
    // It checks the rounded value: 2147483647.4 passes, 2147483647.5 does not. Casting an
    // out-of-range value would be undefined.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw RangeError("整数の範囲を超えました");
    return static_cast<int32_t>(r);
} VMD_TRAIL("Roundoff")

double StrToVal(std::string_view s) try {
    static constexpr std::string_view kSet = "0123456789.+-";
    // A 1-based position, with 0 for text without a number character, hence the start - 1 in the
    // loop.
    int start = Strchr(kSet, s);
    if (start == 0) return 0;
    std::string buf;
    // 0 means only digits so far, 1 that the last mark taken was a sign, 2 that it was a point. A
    // second point ends the scan, so 1.5.2 gives 1.5. A sign after digits is still taken, so 1-2
    // is collected whole and then rejected by ParseDecimal.
    int state = 0;
    for (size_t i = static_cast<size_t>(start - 1); i < s.size(); ++i) {
        char c = s[i];
        if (!IsNumberChar(c)) break;
        if (state == 1 && (c == '+' || c == '-')) break;
        if (state == 2 && (c == '.' || c == '+' || c == '-')) break;
        buf.push_back(c);
        if (c == '+' || c == '-') state = 1;
        else if (c == '.') state = 2;
    }
    // A lone sign counts as no number, so "--5", cut at its second sign, gives 0 and not an error.
    if (buf.empty() || buf == "+" || buf == "-") return 0;
    double v = 0;
    if (!ParseDecimal(buf, v)) throw ConversionError("'" + buf + "' は正しい浮動小数点値ではありません");
    return v;
} VMD_TRAIL("StrToVal")

int Strchr(std::string_view set, std::string_view s) try {
    // Looks for whichever character of set comes first in s, not for set as a whole.
    for (size_t i = 0; i < s.size(); ++i)
        if (set.find(s[i]) != std::string_view::npos) return static_cast<int>(i + 1);
    return 0;
} VMD_TRAIL("Strchr")

std::string GetToken(std::string_view s, int n, std::string_view delimiters) {
    if (n < 1) n = 1;
    int field = 1;
    std::string current;
    for (char c : s) {
        if (delimiters.find(c) != std::string_view::npos) {
            // Neighbouring delimiters enclose an empty field: field 2 of "a,,c" is "".
            if (field == n) return current;
            ++field;
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last field has no delimiter after it, so it is returned here. A field number past the
    // end gives the same empty string as an empty field.
    return field == n ? current : std::string();
}

// NaN fails both comparisons and gives 0.
int SignOf(long double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

void SwapInt(int32_t& a, int32_t& b) { std::swap(a, b); }
void SwapReal(double& a, double& b) { std::swap(a, b); }
void SwapDPoint(TDPoint& a, TDPoint& b) { std::swap(a, b); }

TDPoint DPoint(long double x, long double y) try {
    return {RoundTo4Decimals(x), RoundTo4Decimals(y)};
} VMD_TRAIL("DPoint")

TDPoint DPoint(TPoint p) try {
    return {RoundTo4Decimals(p.x), RoundTo4Decimals(p.y)};
} VMD_TRAIL("DPoint")

TPoint PPoint(TDPoint p) try {
    return {RoundToInt(p.x), RoundToInt(p.y)};
} VMD_TRAIL("PPoint")

TDPoint MidPoint(TDPoint a, TDPoint b) try {
    return DPoint((static_cast<long double>(a.x) + b.x) / 2, (static_cast<long double>(a.y) + b.y) / 2);
} VMD_TRAIL("MidPoint")

double Distance(TDPoint a, TDPoint b) try {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return RoundTo4Decimals(std::sqrt(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy));
} VMD_TRAIL("Distance")

double Angle(TDPoint a, TDPoint b) try {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Vertical directions would divide by zero, so they are settled here; two equal points give 0.
    if (dx == 0) return dy > 0 ? 90 : (dy < 0 ? 270 : 0);
    // atan only covers -90 to 90. Adding 360 keeps the sum positive, 180 more turns it to the left
    // half, and the last line removes full turns: for (-1, -1), 45 + 360 + 180 = 585 becomes 225.
    long double t = std::atan(static_cast<long double>(dy) / dx) * kRadToDeg + 360;
    if (dx < 0) t += 180;
    return static_cast<double>(t - 360 * std::trunc(t / 360));
} VMD_TRAIL("Angle")

double Angle2(double a1, double a2) try {
    // The signed turn from a1 to a2 the short way, for angles as Angle returns them: 350 to 10 is
    // -340 + 360 = 20. A half turn stays 180 or -180, which Inner uses to detect edges.
    const double d = a2 - a1;
    if (d > 180) return d - 360;
    if (d < -180) return d + 360;
    return d;
} VMD_TRAIL("Angle2")

TDPoint Polar(TDPoint p, double angle, double length) try {
    // Degrees to radians with pi / 180 cut to 14 decimals; a longer constant could change results
    // lying next to a rounding half.
    const long double rad = angle * 0.01745329251994L;
    return {RoundTo4Decimals(p.x + length * std::cos(rad)), RoundTo4Decimals(p.y + length * std::sin(rad))};
} VMD_TRAIL("Polar")

TPoint Polar(TPoint p, double angle, double length) try {
    return PPoint(Polar(DPoint(p), angle, length));
} VMD_TRAIL("Polar")

double PolygonSpace(const TDPoint* points, int high) try {
    // With the first vertex repeated, high = 2 means only two distinct corners, which enclose
    // nothing.
    if (high <= 2) return 0;
    double sum = 0;
    for (int j = 0; j <= high - 1; ++j) {
        const TDPoint& p = points[j];
        const TDPoint& q = points[j + 1];
        // Each edge's term is rounded before it is added, so rounding only the final sum could
        // give another area. The sum's sign depends on the direction of the outline and is dropped
        // at the end.
        sum += RoundTo4Decimals((static_cast<long double>(q.x) * p.y - static_cast<long double>(p.x) * q.y) / 2);
    }
    return std::fabs(sum);
} VMD_TRAIL("PolygonSpace")

double PolygonSpace(const std::vector<TDPoint>& points, int high) try {
    // A high of 2 or less reads no points, so only larger values need the bounds check.
    if (high > 2 && static_cast<size_t>(high) >= points.size()) ThrowPolygonIndex(high, static_cast<int>(points.size()) - 1);
    return PolygonSpace(points.data(), high);
} VMD_TRAIL("PolygonSpace")

bool Inner(TDPoint p, const TDPoint* points, int high, bool onEdge) try {
    double sum = 0;
    double previous = 0;
    // The walk ends at a vertex equal to the first, not at high. An outline that is not closed
    // therefore runs past high and throws, as does an empty one, before any point is read.
    for (int i = 0;; ++i) {
        if (i > high || i < 0) ThrowPolygonIndex(i, high);
        const double a = Angle(p, points[i]);
        const double d = i == 0 ? 0 : Angle2(previous, a);
        // Seen from a point on an edge, the two ends lie in opposite directions, a turn of 180. A
        // vertex has to be compared by itself, since Angle gives 0 for equal points.
        if (std::fabs(d) == 180 || (p.x == points[i].x && p.y == points[i].y)) return onEdge;
        sum += d;
        previous = a;
        // The turns add up to about 360 either way round when p is inside a simple outline and to
        // about 0 when it is outside, so 180 separates the two.
        if (i > 0 && points[i] == points[0]) return std::fabs(sum) > 180;
    }
} VMD_TRAIL("Inner")

bool Inner(TDPoint p, const std::vector<TDPoint>& points, int high, bool onEdge) try {
    const long long last = static_cast<long long>(points.size()) - 1;
    // The smaller of high and the last real index, so a high that is too large can't read past the
    // vector.
    const int bound = high < last ? high : static_cast<int>(last);
    return Inner(p, points.data(), bound, onEdge);
} VMD_TRAIL("Inner")

namespace {

// The meeting point of the infinite lines a-b and c-d, rounded; false when they count
// as parallel (the difference of the slopes is below tan(0.00005)).
bool MeetingPoint(TDPoint a, TDPoint b, TDPoint c, TDPoint d, double& x, double& y) {
    // Each line is held as f * y = m * x + q, which also covers verticals: f = 0, m = 1, q = -x.
    // For y = 0 against x = 5, den = -1 and x = -5 / -1 = 5. Two equal points count as a vertical
    // line.
    double f1, m1, q1, f2, m2, q2;
    if (a.x == b.x) {
        f1 = 0; m1 = 1; q1 = -a.x;
    } else {
        f1 = 1; m1 = (b.y - a.y) / (b.x - a.x); q1 = a.y - a.x * m1;
    }
    if (c.x == d.x) {
        f2 = 0; m2 = 1; q2 = -c.x;
    } else {
        f2 = 1; m2 = (d.y - c.y) / (d.x - c.x); q2 = c.y - c.x * m2;
    }
    static const long double kTolerance = std::tan(0.00005L);
    const long double den = static_cast<long double>(f2) * m1 - static_cast<long double>(f1) * m2;
    if (std::fabs(den) < kTolerance) return false;
    x = RoundTo4Decimals((static_cast<long double>(f1) * q2 - static_cast<long double>(f2) * q1) / den);
    y = RoundTo4Decimals((static_cast<long double>(q1) * m2 - static_cast<long double>(m1) * q2) /
                 (static_cast<long double>(f1) * m2 - static_cast<long double>(f2) * m1));
    return true;
}

}  // namespace

uint8_t Inters(TDPoint a, TDPoint b, TDPoint c, TDPoint d, double& x, double& y) try {
    double rx, ry;
    if (!MeetingPoint(a, b, c, d, rx, ry)) return 0;
    x = rx;
    y = ry;
    auto onSegment = [&](TDPoint s, TDPoint t) {
        // The product is zero or negative when the meeting point lies between the ends on that
        // axis, and both axes must agree. Rounding gives slack at the ends: being 0.00001 off both
        // ends gives 1e-10, which rounds to 0.
        return RoundTo4Decimals(static_cast<long double>(s.x - rx) * (t.x - rx)) <= 0 &&
               RoundTo4Decimals(static_cast<long double>(s.y - ry) * (t.y - ry)) <= 0;
    };
    const bool onAB = onSegment(a, b);
    const bool onCD = onSegment(c, d);
    if (onAB && onCD) return 3;
    if (onAB) return 1;
    if (onCD) return 2;
    return 4;
} VMD_TRAIL("Inters")

bool IntersLines(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint& out) try {
    double x, y;
    if (!MeetingPoint(a, b, c, d, x, y)) return false;
    out = {x, y};
    return true;
} VMD_TRAIL("Inters")

uint8_t Inters(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint& out) {
    double x = out.x, y = out.y;
    uint8_t r = Inters(a, b, c, d, x, y);
    if (r != 0) out = {x, y};
    return r;
}

double PLDist(TDPoint p, TDPoint a, TDPoint b, TDPoint& foot) try {
    const double len2 = (b.x - a.x) * static_cast<long double>(b.x - a.x) + (b.y - a.y) * static_cast<long double>(b.y - a.y);
    const double dot = (b.x - a.x) * static_cast<long double>(p.x - a.x) + (b.y - a.y) * static_cast<long double>(p.y - a.y);
    // The position of p's projection along a-b, 0 at a and 1 at b; values outside are clamped to
    // the nearer end. A segment of no length takes 1, which avoids dividing by zero.
    const double t = len2 == 0 ? 1 : dot / len2;
    if (t <= 0) foot = {RoundTo4Decimals(a.x), RoundTo4Decimals(a.y)};
    else if (t >= 1) foot = {RoundTo4Decimals(b.x), RoundTo4Decimals(b.y)};
    else foot = {RoundTo4Decimals(a.x * (1 - static_cast<long double>(t)) + b.x * static_cast<long double>(t)),
                 RoundTo4Decimals(a.y * (1 - static_cast<long double>(t)) + b.y * static_cast<long double>(t))};
    // Measured to the rounded foot, so the result agrees with the point handed back.
    return Distance(p, foot);
} VMD_TRAIL("PLDist")

}  // namespace vmd
