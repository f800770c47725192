#pragma once
// Numeric and plane-geometry helpers on which all measurement code rests.
// Intermediates are computed in long double (80-bit on x86-64) and stored as double:
// the rounding of DigitFix and Roundoff depends on that width.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/records.h"

namespace vmd {

int32_t Roundoff(long double x);  // x arrives rounded to double, as a Real parameter
double DigitFix(long double x);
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

double PLDist(TDPoint p, TDPoint a, TDPoint b, TDPoint& foot);

}  // namespace vmd
