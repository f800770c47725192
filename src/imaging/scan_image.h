#pragma once
// The picture of a scanned page from the bytes SANE delivered: one frame for grey or
// colour, three for a device that scans red, green and blue in turn.
#include <QByteArray>
#include <QImage>
#include <sane/sane.h>
#include <vector>

namespace vmd {

struct ScanFrame {
    SANE_Parameters params;
    QByteArray data;
};

// An RGB picture of the page. Rows that did not arrive whole are left off (a device
// that does not know the length beforehand says so with lines < 0). Throws
// ScannerError for a layout it cannot read.
QImage ImageFromFrames(const std::vector<ScanFrame>& frames);

}  // namespace vmd
