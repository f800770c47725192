#pragma once
// What a scan run reads its pages from: an opened scanner (ScannerDevice), or in tests a
// stand-in that behaves as a device may.
#include <QImage>
#include <atomic>
#include <functional>
#include <optional>

namespace vmd {

class PageSource {
public:
    virtual ~PageSource() = default;

    // True when one run may give several pages (a sheet feeder).
    virtual bool feedsPages() const = 0;
    // One page. nullopt when no document is left; a null image when `cancel` became true
    // while reading. Throws on failure. `progress` gets 0..100 of the page.
    virtual std::optional<QImage> readPage(const std::function<void(int)>& progress, const std::atomic<bool>& cancel) = 0;
};

}  // namespace vmd
