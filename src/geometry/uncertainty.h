#pragma once
// How far a measured value can be from the truth, given how precisely its points were
// clicked. Every clicked image point (the reference corners, the measurement base or
// base lines, the neighbouring rectangle and cross line of a correction, the side
// projection position and the item's own points) is taken as uncertain by `sigma`
// picture pixels in x and in y, independently; W and H are exact. The spread is
// propagated to first order through the exact plane projective map of the calibration,
// including the map's own dependence on those clicks, and reported as the 95 %
// half-width, 1.96 standard deviations. Points clicked at the same place are one click.
// With a lens profile the plane sees the undistorted clicks; the spread of each click is
// carried to its undistorted point through the undistortion's derivative.
//
// The grid walk of PlaneFromImage floors each coordinate to a step s of under 1 mm, and an
// area is rounded to 0.0001 m². Both are part of the half-width: the flooring of each
// point as a uniform error (s²/12 a coordinate) through the same first-order map, the
// rounding of an area likewise. A value that can only lie whole steps from the truth (the
// length of a distance along the plane's horizontal or vertical, DX, DY, an area) covers
// whole steps, and a length that depends on the grid is never given less than one step:
// close up, where the step is as wide as a click, the spread of the clicks alone is too narrow.
#include <limits>
#include <memory>
#include <vector>

#include "geometry/measure.h"

namespace vmd {

constexpr double kDefaultPointSigma = 0.5;  // picture pixels
constexpr double kCoverageFactor95 = 1.96;

// 95 % half-widths in the units of the values (mm, m²). Infinite when a point lies on
// or beyond the horizon of the plane.
struct DistanceSpread {
    double Length = 0;
    double DX = 0;
    double DY = 0;
    bool FarFromReference = false;  // a point more than 3 reference sizes beyond it
};

struct SpaceSpread {
    double Area = 0;       // 0 for an outline that is not closed, like its Area
    double Perimeter = 0;
    bool FarFromReference = false;
};

class ExactPlaneMap;
struct PlaneClicks;

// Built on demand for one state of the document (it keeps references to it); building
// costs a few dozen 8x8 solves, each item then a few dozen point mappings.
class MeasureUncertainty {
public:
    MeasureUncertainty(const MeasureContext& m, double sigma);
    ~MeasureUncertainty();
    MeasureUncertainty(const MeasureUncertainty&) = delete;
    MeasureUncertainty& operator=(const MeasureUncertainty&) = delete;

    // False when there is no usable calibration; every half-width is then 0.
    bool Valid() const { return valid_; }
    double Sigma() const { return sigma_; }
    // The grid steps of x and y (mm) that the half-widths include; 0 when not Valid.
    double GridStepX() const { return valid_ ? stepX_ : 0; }
    double GridStepY() const { return valid_ ? stepY_ : 0; }

    DistanceSpread Distance(int index) const;
    SpaceSpread Space(int index) const;
    // BeforeLength + Length + AfterLength of the chain of distance `index`.
    double ChainTotal(int index) const;
    // The area total of a group (added minus subtracted areas), as the result line shows it.
    double AreaTotal(int group) const;

    // The half-widths a list of items shows, as Distance(i).Length and Space(i).Area give
    // them; a list asks for more than a thousand, so only these are worked out.
    double DistanceHalfWidth(int index) const;
    double SpaceHalfWidth(int index) const;

    struct Grad;
    struct Mapped;

private:
    struct Click;
    bool MapPoint(TDPoint p, const TDPoint* side, Mapped& out) const;
    // quantum: as for HalfWidth, of the length.
    // lengthOnly: g[1] and g[2] (DX, DY) stay empty.
    bool DistanceGradients(int index, Grad (&g)[3], bool& far, double& quantum, bool lengthOnly = false) const;
    // perimeterQuantum: as for HalfWidth, of the perimeter.
    // areaOnly: g[1] (the perimeter) stays empty and perimeterQuantum 0.
    bool SpaceGradients(int index, Grad (&g)[2], bool& far, bool& closed, double& perimeterQuantum,
                        bool areaOnly = false) const;
    // quantum: the whole steps the value takes (0: any value); least: the smallest half-width
    // of a value that the grid moves at all.
    double HalfWidth(const Grad& g, double quantum = 0, double least = 0) const;
    long double ClickSquare(TDPoint key, long double gx, long double gy) const;
    double LengthQuantum(long double dx, long double dy, double qx, double qy) const;

    MeasureContext m_;
    double sigma_;
    bool valid_ = false;
    long double w_ = 0, h_ = 0;
    double stepX_ = 0, stepY_ = 0;  // the grid steps of x and y
    std::unique_ptr<ExactPlaneMap> base_;
    std::vector<Click> clicks_;
};

}  // namespace vmd
