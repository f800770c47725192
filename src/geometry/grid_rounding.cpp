#include "geometry/grid_rounding.h"

#include <cmath>

namespace vmd {

double GridStep(double size) {
    if (!(size > 0) || !std::isfinite(size)) return 0;
    // The same halving as the bisection of the walk, with its bound on the halvings.
    double step = size / 2;
    for (int halvings = 0; halvings < 64; ++halvings) {
        step = step / 2;
        if (step < 1) break;
    }
    return step;
}

long double FlooringVariance(long double at, double step) {
    if (!(step > 0)) return 0;
    const long double s = step;
    // The exact map places a grid corner within a few units of its last digit of the line;
    // a double keeps far more than the millionth of a step looked at. (nearbyint of a long
    // double saves and restores the floating-point state: a fifth of all the ± work.)
    const double steps = double(at / s);
    const bool onLine = std::fabs(steps - std::round(steps)) < 1e-6;
    return s * s / (onLine ? 4 : 12);
}

double WholeStepHalfWidth(double halfWidth, double quantum) {
    if (!(quantum > 0) || !(halfWidth > 0) || !std::isfinite(halfWidth)) return halfWidth;
    return (std::ceil(halfWidth / quantum - 0.5) + 0.5) * quantum;
}

}  // namespace vmd
