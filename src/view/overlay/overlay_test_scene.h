#pragma once
// Test support for the overlay drawing tests: small documents, rendering into a
// QImage, and checks of what a user would see. Not part of the library's interface.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "document/document.h"
#include "view/overlay/draw_base.h"
#include "view/overlay/overlay_canvas.h"
#include "view/print_info.h"

namespace vmd::overlay_test {

inline const QColor kPaper(255, 255, 255);
inline const QColor kGreen(0, 128, 0);    // Distance
inline const QColor kGrey(128, 128, 128);  // every role of the second set
inline const QColor kBlack(0, 0, 0);       // Base

// Reference rectangle (100,100)-(300,100)-(300,200)-(100,200), W 1000 and H 500: one
// image pixel is 5 mm on both axes, the origin is at (200,150), real y grows upwards.
inline Document AxisDocument() {
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "500";
    const TDPoint corners[5] = {{}, {100, 100}, {300, 100}, {300, 200}, {100, 200}};
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    return doc;
}

// AxisDocument with a chain of three distances, a loose one and two areas, one named.
inline Document SmallSurvey() {
    Document doc = AxisDocument();
    doc.AddDistance({120, 250}, {200, 260}, true);
    doc.AddDistance({200, 260}, {260, 330}, true);
    doc.AddDistance({260, 330}, {400, 300}, false);
    doc.AddDistance({420, 80}, {600, 120}, false);
    doc.AddSpace({{350, 200}, {450, 210}, {440, 280}, {360, 270}, {350, 200}}, true, "外壁");
    doc.AddSpace({{380, 220}, {420, 220}, {420, 250}, {380, 250}, {380, 220}}, false, "");
    doc.DropPendingLink();
    return doc;
}

inline OverlayState DefaultState() {
    OverlayState s;
    s.Formats = RegionalFormats::Japanese();
    s.ImageWidth = 960;
    s.ImageHeight = 400;
    return s;
}

inline QImage Render(const Document& doc, const OverlayState& state, QSize size = QSize(960, 400),
                     const ViewMapping& view = ViewMapping{}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    DrawOverlays(p, doc, view, state);
    p.end();
    return img;
}

inline QFont LabelFont(int size = 12) {
    PrintInfo info;
    ClearPrintInfo(info);
    info.FontSize = size;
    return ToQFont(info);
}

// The box of a label as the drawing lays it out.
inline QRect LabelBox(const QString& text, QPoint topLeft, int size = 12) {
    QImage device(1, 1, QImage::Format_RGB32);
    LabelTypesetter typesetter(LabelFont(size), &device);
    return QRect(topLeft, typesetter.Lay(text).size);
}

// The text, drawn by itself at topLeft over the picture without texts, must give the
// very pixels of the picture with texts in its box. Pixels within 3 of an excluded
// point (end marks drawn over a neighbour's label) are not compared.
inline testing::AssertionResult LabelDrawn(const QImage& actual, const QImage& withoutText, const QString& text,
                                           QPoint topLeft, const QColor& color,
                                           const std::vector<QPoint>& exclude = {}) {
    QImage expected = withoutText.copy();
    QPainter p(&expected);
    DrawLabel(p, LabelFont(), color, topLeft, text);
    p.end();
    const QRect box = LabelBox(text, topLeft).intersected(actual.rect());
    int inked = 0;
    int wrong = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            bool skip = false;
            for (QPoint e : exclude) skip = skip || (std::abs(e.x() - x) <= 3 && std::abs(e.y() - y) <= 3);
            if (skip) continue;
            if (expected.pixel(x, y) != withoutText.pixel(x, y)) ++inked;
            if (expected.pixel(x, y) != actual.pixel(x, y)) ++wrong;
        }
    }
    if (inked == 0) return testing::AssertionFailure() << "the text leaves no mark in its box";
    if (wrong > 0)
        return testing::AssertionFailure() << wrong << " pixels differ from \"" << text.toStdString() << "\" at ("
                                           << topLeft.x() << ", " << topLeft.y() << ")";
    return testing::AssertionSuccess();
}

// Lengths of the runs of `color` along row y from x0 to x1, and of the gaps between.
struct Runs {
    std::vector<int> on;
    std::vector<int> off;
};

inline Runs RowRuns(const QImage& img, int y, int x0, int x1, const QColor& color) {
    Runs r;
    bool inRun = false;
    int length = 0;
    for (int x = x0; x <= x1; ++x) {
        const bool on = QColor(img.pixel(x, y)) == color;
        if (x > x0 && on != inRun) {
            (inRun ? r.on : r.off).push_back(length);
            length = 0;
        }
        inRun = on;
        ++length;
    }
    (inRun ? r.on : r.off).push_back(length);
    return r;
}

inline int CountColor(const QImage& img, const QRect& area, const QColor& color) {
    int n = 0;
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) n += QColor(img.pixel(x, y)) == color;
    return n;
}

}  // namespace vmd::overlay_test
