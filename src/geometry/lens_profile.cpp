#include "geometry/lens_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vmd {

namespace {

std::string Folded(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && (std::isspace(static_cast<unsigned char>(s[e - 1])) || s[e - 1] == '\0')) --e;
    std::string r = s.substr(b, e - b);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

}  // namespace

bool UsableProfile(const LensProfile& p) {
    for (double v : {p.fx, p.fy, p.cx, p.cy, p.k1, p.k2, p.p1, p.p2, p.k3})
        if (!std::isfinite(v)) return false;
    return p.fx > 0 && p.fy > 0 && p.Width > 0 && p.Height > 0;
}

bool ProfileFitsPicture(const LensProfile& p, const std::string& make, const std::string& model, int32_t width,
                        int32_t height) {
    return UsableProfile(p) && p.Width == width && p.Height == height && Folded(p.Make) == Folded(make) &&
           Folded(p.Model) == Folded(model);
}

LensProfile QuarterTurned(const LensProfile& p, bool clockwise) {
    // Clockwise, a stored pixel (u, v) is shown at (H - 1 - v, u): the shown normalised
    // coordinates are (-y, x). The radial terms do not care; the tangential ones turn with
    // the picture: p1 pairs with y and p2 with x in the model.
    LensProfile r = p;
    r.Width = p.Height;
    r.Height = p.Width;
    r.fx = p.fy;
    r.fy = p.fx;
    if (clockwise) {
        r.cx = p.Height - 1 - p.cy;
        r.cy = p.cx;
        r.p1 = p.p2;
        r.p2 = -p.p1;
    } else {
        r.cx = p.cy;
        r.cy = p.Width - 1 - p.cx;
        r.p1 = -p.p2;
        r.p2 = p.p1;
    }
    return r;
}

LensProfile TurnedProfile(const LensProfile& p, int quarterTurns) {
    LensProfile r = p;
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) r = QuarterTurned(r, true);
    return r;
}

}  // namespace vmd
