#pragma once
// The lens the lens-model tests share: a phone-like camera of 4000 x 3000 pixels with
// barrel distortion of about 3 % at the corners and a little of everything else.
#include "geometry/lens_profile.h"

namespace vmd::testing_support {

inline LensProfile PhoneLens() {
    LensProfile p;
    p.Make = "Acme";
    p.Model = "Phone 1";
    p.Width = 4000;
    p.Height = 3000;
    p.fx = 3200;
    p.fy = 3190;
    p.cx = 2010;
    p.cy = 1495;
    p.k1 = -0.1;
    p.k2 = 0.02;
    p.p1 = 0.001;
    p.p2 = -0.0007;
    p.k3 = -0.003;
    return p;
}

}  // namespace vmd::testing_support
