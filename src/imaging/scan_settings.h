#pragma once
// What a scan asks of the device. Each value is set only where the device has the
// option; a device without it scans with its own setting.
#include <QString>

namespace vmd {

struct ScanSettings {
    double widthMm = 210.0;   // the area, from the top-left corner of the bed
    double heightMm = 290.0;
    int dpi = 72;
    bool colour = true;
    double gamma = 2.2;
    QString source;           // the device's paper source by its name; empty keeps the device's
};

}  // namespace vmd
