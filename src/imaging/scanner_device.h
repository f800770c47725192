#pragma once
// Scanners through SANE: the list of devices, and one opened device that takes the
// program's scan settings and delivers pages. The system's SANE configuration decides
// which devices there are.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <optional>

#include "geometry/errors.h"
#include "imaging/page_source.h"
#include "imaging/scan_settings.h"

namespace vmd {

// A scanner that could not be opened, set up or read.
class ScannerError : public VmdError {
public:
    using VmdError::VmdError;
};

struct ScannerList {
    QStringList names;    // as SANE reports them
    QString defaultName;  // the device opened last in this run when still there, else the first; empty without devices
};

// Asks SANE for every device, the ones reached over the network too. Hourglass work:
// SANE may look for scanners on the network first.
ScannerList ListScanners();

// SANE is set up while at least one of these lives; the last one takes it down again.
class SaneSession {
public:
    SaneSession();
    ~SaneSession();
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;
};

// One opened device; it is closed when this goes. Used from one thread at a time.
class ScannerDevice : public PageSource {
public:
    explicit ScannerDevice(const QString& name);  // throws ScannerError
    ~ScannerDevice() override;
    ScannerDevice(const ScannerDevice&) = delete;
    ScannerDevice& operator=(const ScannerDevice&) = delete;

    // The settings, each where the device offers it: mode colour, depth 8, the
    // resolution, the area from the top-left (held to the bed), the gamma, the source.
    void apply(const ScanSettings& settings);
    // Sets an active, settable option: bool, int, double, text, or a list of numbers for
    // an array. False when the device has no such option or refuses the value.
    bool setOption(const QString& name, const QVariant& value);
    // The option's value as setOption takes it; invalid when there is no such option.
    QVariant option(const QString& name) const;
    // True when the chosen source feeds sheets, so one run may give several pages.
    bool feedsPages() const override;

    // Scans one page. nullopt when the device has no document left; a null image when
    // `cancel` became true while reading (the device is then stopped). Throws
    // ScannerError on failure. `progress` gets 0..100 of the page.
    std::optional<QImage> readPage(const std::function<void(int)>& progress, const std::atomic<bool>& cancel) override;

private:
    int optionIndex(const QString& name) const;

    SaneSession session_;
    QString name_;
    void* handle_ = nullptr;
};

}  // namespace vmd
