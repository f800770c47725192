#include "geometry/calibration.h"
// (implementation in progress)
