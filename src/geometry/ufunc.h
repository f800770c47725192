#pragma once
// Numeric and plane-geometry helpers on which all measurement code rests.
// Intermediates are computed in long double (80-bit on x86-64) and stored as double:
// the rounding of RoundTo4Decimals and RoundToInt depends on that width.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/records.h"

namespace vmd {

int32_t RoundToInt(long double x);  // x arrives rounded to double, as a Real parameter
double RoundTo4Decimals(long double x);  // inline below: it runs on every geometric result
double StrToVal(std::string_view s);
int Strchr(std::string_view set, std::string_view s);
std::string GetToken(std::string_view s, int n, std::string_view delimiters);
int SignOf(long double v);
void SwapInt(int32_t& a, int32_t& b);
void SwapReal(double& a, double& b);
void SwapDPoint(TDPoint& a, TDPoint& b);

TDPoint DPoint(long double x, long double y);
TDPoint DPoint(TPoint p);
TPoint PPoint(TDPoint p);
TDPoint MidPoint(TDPoint a, TDPoint b);
double Distance(TDPoint a, TDPoint b);

double Angle(TDPoint a, TDPoint b);
double Angle2(double a1, double a2);
TDPoint Polar(TDPoint p, double angle, double length);
TPoint Polar(TPoint p, double angle, double length);

// points[0..high]; the polygon must be passed closed (last == first).
double PolygonSpace(const TDPoint* points, int high);
double PolygonSpace(const std::vector<TDPoint>& points, int high);
bool Inner(TDPoint p, const TDPoint* points, int high, bool onEdge);
bool Inner(TDPoint p, const std::vector<TDPoint>& points, int high, bool onEdge);

// Line a-b against line c-d. 0 parallel (x, y untouched), 1 on a-b only,
// 2 on c-d only, 3 on both segments, 4 on neither.
uint8_t Inters(TDPoint a, TDPoint b, TDPoint c, TDPoint d, double& x, double& y);
// Convenience form writing into a point; the point is untouched when parallel.
uint8_t Inters(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint& out);

// The meeting point only, for callers that test nothing but parallel lines; the same
// point as Inters gives, without the segment tests. False (out untouched) when parallel.
bool IntersLines(TDPoint a, TDPoint b, TDPoint c, TDPoint d, TDPoint& out);

double PLDist(TDPoint p, TDPoint a, TDPoint b, TDPoint& foot);

// Rounds to four decimals, half away from zero. The argument arrives rounded to double,
// as the original routine's parameter did; the arithmetic is 80-bit.
inline double RoundTo4Decimals(long double x) {
    const long double v = static_cast<double>(x);
    const long double t = v > 0 ? v * 10000.0L + 0.5L : v * 10000.0L - 0.5L;
    // Truncation through a 64-bit integer is exact and avoids a library call; only huge
    // or non-finite values take the slow path.
    const long double whole = (t > -9.0e18L && t < 9.0e18L) ? static_cast<long double>(static_cast<long long>(t))
                                                             : std::trunc(t);
    return static_cast<double>(whole / 10000.0L);
}

}  // namespace vmd
