#pragma once
// Test support for the CSV and SD exports: a document whose picture maps onto the
// real plane without rounding, so expected files can be worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"

namespace vmd::export_test {

// Reference rectangle (100,100)-(300,100)-(300,200)-(100,200) with W = H = 1024: one image
// pixel is 5.12 mm across and 10.24 mm down, the origin is at (200,150) and the grid's
// final step is 0.5 mm on both axes.
inline Document GridDocument() {
    Document doc;
    doc.WidthText = "1024";
    doc.HeightText = "1024";
    const TDPoint corners[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    return doc;
}

// The image point whose real coordinates are exactly (x, y) mm, for x and y on the
// 0.5 mm grid: 0.2 mm inside the grid cell, so that the walk's flooring lands on (x, y).
inline TDPoint ImageOf(double x, double y) { return {200 + (x + 0.2) / 5.12, 150 - (y + 0.2) / 10.24}; }

// A closed outline through the given real corners.
inline std::vector<TDPoint> Outline(const std::vector<TDPoint>& real) {
    std::vector<TDPoint> out;
    for (const TDPoint& r : real) out.push_back(ImageOf(r.x, r.y));
    out.push_back(out.front());
    return out;
}

inline int32_t AddArea(Document& doc, const std::vector<TDPoint>& real, bool add, const std::string& name = "",
                       int32_t group = 0) {
    doc.CurrentGroup = group;
    return doc.AddSpace(Outline(real), add, name);
}

}  // namespace vmd::export_test
