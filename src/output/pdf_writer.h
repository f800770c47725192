#pragma once
// Our PDF 1.4 writer: one page with pictures, stroked lines and Bézier segments, and
// texts in the Shift-JIS CID font. Everything is kept in memory and EndDoc hands back
// the whole file, so the caller decides how it reaches the disk.
#include <ctime>
#include <string>
#include <vector>

#include "geometry/records.h"
#include "output/rgb_image.h"

namespace vmd {

// The fonts a text can be drawn in.
enum class PdfFont {
    MsGothic,  // "ＭＳ ゴシック", resource /F0
};

class PdfWriter {
public:
    // zlibLevel: 0..9 or -1 for zlib's default, used for every stream.
    explicit PdfWriter(int zlibLevel = -1);

    // Page size in points. Refused once the document has begun.
    void SetPageSize(double width, double height);
    void SetTitle(const std::string& utf8);
    void SetCreator(const std::string& utf8);
    // The creation date written to the document information, as local time; the
    // moment BeginDoc runs when not set.
    void SetCreationTime(std::time_t t);

    void BeginDoc();
    bool Begun() const { return begun_; }

    // Adds a picture (compressed now) and returns its index for DrawImage.
    int AddImage(const RgbImage& image);
    // Draws picture `index` into the box with lower-left corner (x, y), turned by
    // `angle` degrees anticlockwise about that corner.
    void DrawImage(int index, double x, double y, double width, double height, double angle);

    // Pen for the following strokes. A width <= 0 becomes 1. A dash of 0, 0, 0 is
    // solid; a gap of 0 repeats the dash length as the gap.
    void SetLineWidth(double width);
    void SetDash(double dash, double gap, double phase);
    void SetStrokeColor(double r, double g, double b);  // components 0..1
    void Line(TDPoint a, TDPoint b);
    void Bezier(TDPoint p0, TDPoint p1, TDPoint p2, TDPoint p3);
    // A rectangle filled in the fill colour, its lower-left corner at (x, y).
    void FillRect(double x, double y, double width, double height);

    // Texts: font, size and fill colour, then the UTF-8 text with its baseline
    // starting at (x, y), turned by `angle` degrees.
    void SetFont(PdfFont font);
    void SetFontSize(double size);
    void SetFillColor(double r, double g, double b);
    void DrawText(double x, double y, const std::string& utf8, double angle);

    // Writes every object, the cross-reference table and the trailer and returns the
    // file. The writer is not begun afterwards.
    std::string EndDoc();

private:
    struct Image {
        int width;
        int height;
        std::string deflated;
    };

    void RequireBegun() const;
    void Op(const std::string& line);  // one line of the content stream

    int zlibLevel_;
    double pageWidth_ = 595;
    double pageHeight_ = 842;
    std::string title_;
    std::string creator_;
    bool creationTimeSet_ = false;
    std::time_t creationTime_ = 0;
    bool begun_ = false;

    std::string content_;
    std::vector<Image> images_;
    // The graphics state the content stream has set, so unchanged values are not
    // written again.
    std::string lineWidth_;
    std::string dash_;
    std::string strokeColor_;
    std::string fillColor_;
    double fontSize_ = 12;
};

}  // namespace vmd
