#pragma once
// The grid walk of PlaneFromImage floors each real coordinate to the finest step of its
// bisection, just under 1 mm for a side of 1000 mm. What that rounding adds to the spread
// of a measured value.
namespace vmd {

// The step a coordinate is floored to along a side of real size `size` (the W or H box):
// half the size, halved at least once and until it is below 1. 0 without a grid (a size
// that is not positive or not finite gives every coordinate as 0).
double GridStep(double size);

// The variance that flooring adds to a coordinate whose exact position is `at`: uniform
// over one step, s²/12. A point on a grid line itself (a reference corner, the measurement
// base's centre) comes out on either neighbouring grid value: s²/4.
long double FlooringVariance(long double at, double step);

// A value that can only lie a whole number of `quantum` from the truth is off by 0, 1, 2 …
// quanta, never by fractions: a half-width covers as many quanta as fit in it. It is
// raised to the middle between two quanta, so that it covers every quantum that the
// smooth half-width reaches into. 0 stays 0; so does a value without a quantum.
double WholeStepHalfWidth(double halfWidth, double quantum);

}  // namespace vmd
