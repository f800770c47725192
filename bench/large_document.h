/*
 * Builds a repeatable synthetic Document: a fixed reference rectangle first, then random
 * distances, then random closed polygons, with the caller choosing how many of each.
 */
#pragma once
// The large document the benchmarks measure on.
#include <cmath>
#include <random>
#include <vector>

#include "document/document.h"

namespace vmd {

// A 6000 x 4000 photograph with a reference rectangle seen in perspective.
inline Document LargeDocument(int distances, int areas, int corners) {
    Document doc;
    doc.Init();
    // Slot 0 stays blank; the corners occupy 1 to 4, clockwise from the top left with y down.
    const TDPoint rect[5] = {{}, {2000, 1200}, {3800, 1350}, {3700, 2800}, {1900, 2900}};
    doc.SetReferenceRectangle(rect);
    doc.WidthText = "1800";
    doc.HeightText = "1500";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 6000), y(0, 4000);
    for (int i = 0; i < distances; ++i) doc.AddDistance({x(rng), y(rng)}, {x(rng), y(rng)}, i % 4 != 3);
    doc.DropPendingLink();
    std::uniform_real_distribution<double> r(50, 400);
    for (int i = 0; i < areas; ++i) {
        const TDPoint c{x(rng), y(rng)};
        std::vector<TDPoint> pts;
        for (int k = 0; k < corners; ++k) {
            // Equal angle steps, 60 degrees for 6 corners, keep the outline from crossing itself
            // although each corner draws its own radius.
            const double a = 6.283185307179586 * k / corners;
            const double rad = r(rng);
            pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
        }
        // Repeating the first point closes the ring, so 6 corners give 7 points; corners must be
        // at least 1.
        pts.push_back(pts.front());
        doc.AddSpace(pts, i % 3 != 0, "");
    }
    return doc;
}

}  // namespace vmd
