#pragma once
// A small ASCII DXF writer of the AutoCAD R12 kind (AC1009): layers, lines, polylines and
// one-line texts in drawing units, which is what every CAD program reads. Texts come in
// as UTF-8 and go out in Shift-JIS under $DWGCODEPAGE ANSI_932, the code page R12 readers
// take Japanese text in. CR LF lines, '.' as decimal point.
#include <string>
#include <vector>

#include "geometry/records.h"

namespace vmd {

// How a text sits on its point: the point is the text's bottom centre or its centre.
enum class DxfTextAnchor { BottomCentre, MiddleCentre };

class DxfWriter {
public:
    // A layer with its colour (AutoCAD colour index 1..255); entities name their layer, and
    // the layers table lists the layers in the order they were added.
    void addLayer(const std::string& name, int colour);

    void line(const std::string& layer, TDPoint a, TDPoint b);
    void polyline(const std::string& layer, const std::vector<TDPoint>& vertices, bool closed);
    // `rotation` in degrees, counter-clockwise.
    void text(const std::string& layer, TDPoint at, double height, double rotation, DxfTextAnchor anchor,
              const std::string& utf8);

    // The whole file. The drawing's extents span every point written, so that a reader's
    // "zoom to extents" finds the drawing.
    std::string bytes() const;

private:
    void widen(TDPoint p);

    struct Layer {
        std::string name;
        int colour;
    };
    std::vector<Layer> layers_;
    std::string entities_;  // UTF-8 until bytes() converts the whole file
    bool empty_ = true;
    TDPoint min_{}, max_{};
};

// The angle a text along a line of `degrees` is turned by so that it reads from left to
// right: in (-90, 90], a line running to the left gets its text turned half a turn.
double DxfUpright(double degrees);

// A coordinate or size as written: at most six decimals, trailing zeros dropped but one
// decimal kept ("1024.0", "-0.5", "0.333333"), never "-0.0".
std::string DxfNumber(double v);

// A text value as one DXF line: control characters (a line break would end the value and
// shift every group after it) become spaces, and a run of two or more '%' is written as
// "%%%" each, so that no "%%d"-style control code arises from a name.
std::string DxfTextValue(const std::string& utf8);

}  // namespace vmd
