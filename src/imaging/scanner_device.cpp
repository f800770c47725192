/*
 * Drives scanners through the SANE C API, from listing them to handing over a finished page. A
 * counted session keeps SANE initialised while a list is made or a device is open, and one mutex
 * guards that count and the name of the last device opened. Settings go to the device by option
 * name: each is looked up, fitted to the limits in its descriptor and packed into the raw buffer
 * SANE expects. Reading a page collects one or more frames until the device marks the last, then
 * turns them into one image. Settings have to be applied before a page is read.
 */
#include "imaging/scanner_device.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "imaging/scan_image.h"

namespace vmd {

namespace {

// Held for the count, the name, sane_init and sane_exit, but not for calls on an opened device. It
// is not recursive, so no session may be created or destroyed while it is held.
std::mutex& SaneMutex() {
    static std::mutex m;
    return m;
}
int sessions = 0;       // guarded by SaneMutex
// Outlives the sessions, so a device that has been closed again can still become the default.
// Empty until a device has been opened.
QString& LastOpened() { // guarded by SaneMutex
    static QString name;
    return name;
}

SANE_Handle Handle(void* h) { return static_cast<SANE_Handle>(h); }

// The three texts go in with a single arg call, so a "%2" inside a device name is not taken for a
// placeholder.
std::string StatusText(const QString& device, const char* what, SANE_Status status) {
    return QStringLiteral("スキャナ '%1' : %2 (%3)")
        .arg(device, QLatin1String(what), QString::fromUtf8(sane_strstatus(status)))
        .toStdString();
}

bool IsFrameOfOneColour(SANE_Frame f) { return f == SANE_FRAME_RED || f == SANE_FRAME_GREEN || f == SANE_FRAME_BLUE; }

// The allowed value nearest to v: held to a range (on its steps), or the closest entry
// of a list.
double Nearest(const SANE_Option_Descriptor* d, double v) {
    // Fixed-point words have to become real numbers before they are compared with v; integer words
    // are only widened.
    const auto unfix = [d](SANE_Word w) { return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w); };
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        const double lo = unfix(d->constraint.range->min), hi = unfix(d->constraint.range->max);
        const double quant = unfix(d->constraint.range->quant);
        v = std::clamp(v, lo, hi);
        // Steps count from the lower end: with 50..1200 in steps of 50, 80 gives 50 + round(0.6) *
        // 50 = 100. The min matters where the range is no whole number of steps: 10 in 0..10 by 4
        // rounds to 12 and is held to 10.
        if (quant > 0) v = std::min(hi, lo + std::round((v - lo) / quant) * quant);
        return v;
    }
    // Entry 0 of a word list is the number of values, which follow from entry 1. For 75, 150, 300
    // a wish of 100 gives 75; on a tie the earlier entry stays.
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
        double best = unfix(d->constraint.word_list[1]);
        for (SANE_Word i = 2; i <= d->constraint.word_list[0]; ++i)
            if (std::abs(unfix(d->constraint.word_list[i]) - v) < std::abs(best - v)) best = unfix(d->constraint.word_list[i]);
        return best;
    }
    return v;
}

// The smallest allowed value; 0 for an option without limits.
double Lowest(const SANE_Option_Descriptor* d) {
    const bool limited = d->constraint_type == SANE_CONSTRAINT_RANGE ||
                         (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0);
    return limited ? Nearest(d, -1e300) : 0.0;
}

// The device's name for colour among its modes: "Color" itself, else the first that
// says colour.
QString ColourMode(const SANE_Option_Descriptor* d) {
    if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return {};
    QString found;
    for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s) {
        const QString mode = QString::fromUtf8(*s);
        if (mode == QLatin1String(SANE_VALUE_SCAN_MODE_COLOR)) return mode;
        // Only the first partial match is kept, but the loop goes on because an exact match later
        // in the list still wins.
        if (found.isEmpty() && mode.contains(QLatin1String("color"), Qt::CaseInsensitive)) found = mode;
    }
    return found;
}

}  // namespace

SaneSession::SaneSession() {
    std::lock_guard lock(SaneMutex());
    if (sessions == 0) {
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        // Thrown before the count goes up, so a failed start leaves it at 0 and the next session
        // tries again.
        if (status != SANE_STATUS_GOOD) throw ScannerError(StatusText(QStringLiteral("SANE"), "init", status));
    }
    ++sessions;
}

SaneSession::~SaneSession() {
    std::lock_guard lock(SaneMutex());
    // sane_exit runs under the lock, so a session starting on another thread waits and then
    // initialises SANE afresh.
    if (--sessions == 0) sane_exit();
}

ScannerList ListScanners() {
    SaneSession session;
    ScannerList list;
    const SANE_Device** devices = nullptr;
    // A failed query gives an empty list, whereas a failed SANE start throws from the session
    // above.
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices) return list;
    // The array belongs to SANE and ends with a null pointer; the names are copied out while the
    // session still lives.
    for (const SANE_Device** d = devices; *d; ++d) list.names << QString::fromUtf8((*d)->name);
    // Declared after the session and so released before it. The session's destructor takes the
    // same mutex and would otherwise deadlock.
    std::lock_guard lock(SaneMutex());
    if (list.names.contains(LastOpened())) list.defaultName = LastOpened();
    else if (!list.names.isEmpty()) list.defaultName = list.names.front();
    return list;
}

// The session_ member is built before this body, so SANE is up when the device is opened. If
// opening throws, that member is destroyed again and its count given back; the remembered name
// changes only after success.
ScannerDevice::ScannerDevice(const QString& name) : name_(name) {
    SANE_Handle h = nullptr;
    const SANE_Status status = sane_open(name.toUtf8().constData(), &h);
    if (status != SANE_STATUS_GOOD) throw ScannerError(StatusText(name, "open", status));
    handle_ = h;
    std::lock_guard lock(SaneMutex());
    LastOpened() = name;
}

ScannerDevice::~ScannerDevice() {
    // Ends a scan still under way before the handle is closed. session_ goes after this body, so
    // SANE is still up for both calls.
    sane_cancel(Handle(handle_));
    sane_close(Handle(handle_));
}

int ScannerDevice::optionIndex(const QString& name) const {
    const QByteArray wanted = name.toUtf8();
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included, which is why the search starts at 1.
    if (sane_control_option(Handle(handle_), 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(Handle(handle_), i);
        if (d && d->name && wanted == d->name) return i;
    }
    return -1;
}

bool ScannerDevice::setOption(const QString& name, const QVariant& value) {
    const int i = optionIndex(name);
    if (i < 0) return false;
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(Handle(handle_), i);
    // Some options become active only after another is set, so the same call can fail first and
    // succeed later.
    if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap) || d->size <= 0) return false;
    // The spare zero byte keeps text terminated.
    std::vector<char> buffer(static_cast<size_t>(d->size) + 1, 0);
    switch (d->type) {
    case SANE_TYPE_BOOL: {
        const SANE_Bool b = value.toBool() ? SANE_TRUE : SANE_FALSE;
        std::memcpy(buffer.data(), &b, sizeof b);
        break;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        // A single number is treated as a list of one. If the list is shorter than the option's
        // array, its last value fills the rest: 0, 128 for four words becomes 0, 128, 128, 128.
        // Surplus values are ignored.
        const QVariantList values = value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList{value};
        if (values.isEmpty()) return false;
        auto* words = reinterpret_cast<SANE_Word*>(buffer.data());
        const size_t count = static_cast<size_t>(d->size) / sizeof(SANE_Word);
        for (size_t k = 0; k < count; ++k) {
            const double v = values[static_cast<qsizetype>(std::min(k, size_t(values.size() - 1)))].toDouble();
            words[k] = d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v));
        }
        break;
    }
    case SANE_TYPE_STRING: {
        const QByteArray text = value.toString().toUtf8();
        // The option's size includes the terminator, so a size of 8 takes at most 7 bytes of
        // UTF-8. Longer text is refused rather than cut.
        if (text.size() >= d->size) return false;
        std::memcpy(buffer.data(), text.constData(), static_cast<size_t>(text.size()));
        break;
    }
    default:
        return false;
    }
    SANE_Int info = 0;
    // A device may round a value and still report success; read it back with option() where the
    // exact value matters.
    return sane_control_option(Handle(handle_), i, SANE_ACTION_SET_VALUE, buffer.data(), &info) == SANE_STATUS_GOOD;
}

QVariant ScannerDevice::option(const QString& name) const {
    const int i = optionIndex(name);
    if (i < 0) return {};
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(Handle(handle_), i);
    if (!SANE_OPTION_IS_ACTIVE(d->cap) || d->size <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(d->size) + 1, 0);
    if (sane_control_option(Handle(handle_), i, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    switch (d->type) {
    case SANE_TYPE_BOOL: return *reinterpret_cast<const SANE_Bool*>(buffer.data()) == SANE_TRUE;
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        const auto* words = reinterpret_cast<const SANE_Word*>(buffer.data());
        const size_t count = static_cast<size_t>(d->size) / sizeof(SANE_Word);
        QVariantList values;
        for (size_t k = 0; k < count; ++k)
            values << (d->type == SANE_TYPE_FIXED ? QVariant(SANE_UNFIX(words[k])) : QVariant(int(words[k])));
        // One word comes back as a plain number, several as a list, matching what setOption
        // accepts.
        return count == 1 ? values.front() : QVariant(values);
    }
    case SANE_TYPE_STRING: return QString::fromUtf8(buffer.data());
    default: return {};
    }
}

void ScannerDevice::apply(const ScanSettings& s) {
    // Looked up anew for each use, because setting one option can change the limits or the
    // presence of others.
    const auto descriptor = [this](const char* name) -> const SANE_Option_Descriptor* {
        const int i = optionIndex(QLatin1String(name));
        return i < 0 ? nullptr : sane_get_option_descriptor(Handle(handle_), i);
    };
    // The mode first: it decides which of the other options a device has.
    if (s.colour)
        if (const auto* d = descriptor(SANE_NAME_SCAN_MODE); d && !ColourMode(d).isEmpty())
            setOption(QLatin1String(SANE_NAME_SCAN_MODE), ColourMode(d));
    // Results are ignored here: a device that lacks an option or refuses the value keeps its own
    // setting.
    setOption(QLatin1String(SANE_NAME_BIT_DEPTH), 8);
    if (const auto* d = descriptor(SANE_NAME_SCAN_RESOLUTION))
        setOption(QLatin1String(SANE_NAME_SCAN_RESOLUTION), Nearest(d, s.dpi));
    if (!s.source.isEmpty()) setOption(QLatin1String(SANE_NAME_SCAN_SOURCE), s.source);

    // The area from the bed's top-left corner, as far as the bed reaches.
    const double dpi = option(QLatin1String(SANE_NAME_SCAN_RESOLUTION)).toDouble();
    const auto setEdge = [&](const char* low, const char* high, double lengthMm) {
        const auto* d = descriptor(low);
        if (!d) return;
        const bool pixels = d->unit == SANE_UNIT_PIXEL;
        if (pixels && dpi <= 0) return;
        const double start = Lowest(d);
        // 210 mm at 72 dpi is 210 / 25.4 * 72, about 595 pixels.
        const double length = pixels ? lengthMm / 25.4 * dpi : lengthMm;
        setOption(QLatin1String(low), start);
        // Nearest holds the far edge to the bed: 210 mm on a bed ending at 200 becomes 200.
        if (const auto* h = descriptor(high)) setOption(QLatin1String(high), Nearest(h, start + length));
    };
    setEdge(SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_BR_X, s.widthMm);
    setEdge(SANE_NAME_SCAN_TL_Y, SANE_NAME_SCAN_BR_Y, s.heightMm);

    // Gamma as one value where the device takes one, else as its own table.
    if (setOption(QLatin1String(SANE_NAME_ANALOG_GAMMA), s.gamma)) return;
    // Comes before the table, which may be inactive until this is on, and setOption refuses
    // inactive options.
    setOption(QLatin1String(SANE_NAME_CUSTOM_GAMMA), true);
    if (const auto* d = descriptor(SANE_NAME_GAMMA_VECTOR);
        d && d->type == SANE_TYPE_INT && d->constraint_type == SANE_CONSTRAINT_RANGE && s.gamma > 0) {
        const int n = d->size / static_cast<int>(sizeof(SANE_Word));
        // With 256 entries, a top of 255 and gamma 2.2, entry 64 becomes 255 * (64 / 255)^(1 /
        // 2.2), about 136; the ends stay 0 and 255.
        const double top = d->constraint.range->max;
        QVariantList table;
        for (int k = 0; k < n; ++k)
            table << static_cast<int>(std::lround(top * std::pow(n > 1 ? double(k) / (n - 1) : 1.0, 1.0 / s.gamma)));
        setOption(QLatin1String(SANE_NAME_GAMMA_VECTOR), table);
    }
}

bool ScannerDevice::feedsPages() const {
    // Asks the device, not the settings, so a refused source does not count. Without a source
    // option the text is empty and the answer false.
    const QString source = option(QLatin1String(SANE_NAME_SCAN_SOURCE)).toString();
    for (const char* word : {"adf", "feeder", "duplex"})
        if (source.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

std::optional<QImage> ScannerDevice::readPage(const std::function<void(int)>& progress,
                                              const std::atomic<bool>& cancel) {
    SANE_Handle h = Handle(handle_);
    SANE_Status status = sane_start(h);
    // Only the first start of a page can mean an empty feeder; the same status between frames is
    // an error.
    if (status == SANE_STATUS_NO_DOCS) return std::nullopt;
    if (status != SANE_STATUS_GOOD) throw ScannerError(StatusText(name_, "start", status));
    std::vector<ScanFrame> frames;
    std::vector<SANE_Byte> buffer(64 * 1024);
    int shown = -1;
    for (;;) {
        ScanFrame frame{};
        status = sane_get_parameters(h, &frame.params);
        if (status != SANE_STATUS_GOOD) throw ScannerError(StatusText(name_, "parameters", status));
        const SANE_Parameters& p = frame.params;
        // A device that can't tell the height in advance reports no positive line count; such a
        // frame is read without progress.
        const double expected = p.lines > 0 ? double(p.bytes_per_line) * p.lines : 0.0;
        const int framesExpected = IsFrameOfOneColour(p.format) ? 3 : 1;
        // Frames of one colour share the percentage: half-way through the second of three gives (1
        // + 0.5) * 100 / 3 = 50.
        const int framesDone = static_cast<int>(frames.size()) % framesExpected;
        for (;;) {
            // Checked before each read, so a cancel takes effect once the current read returns.
            if (cancel) {
                sane_cancel(h);
                // A filled optional holding a null image, so callers must check isNull as well to
                // tell a cancel from a page.
                return QImage();
            }
            SANE_Int length = 0;
            status = sane_read(h, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
            // Ends this frame only; last_frame tells whether the page is complete.
            if (status == SANE_STATUS_EOF) break;
            if (status != SANE_STATUS_GOOD) {
                sane_cancel(h);
                throw ScannerError(StatusText(name_, "read", status));
            }
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
            if (expected > 0 && progress) {
                const double part = std::min(1.0, frame.data.size() / expected);
                const int percent = static_cast<int>((framesDone + part) * 100 / framesExpected);
                if (percent != shown) progress(shown = percent);
            }
        }
        const bool last = p.last_frame;
        frames.push_back(std::move(frame));
        if (last) break;
        status = sane_start(h);
        if (status != SANE_STATUS_GOOD) throw ScannerError(StatusText(name_, "start", status));
    }
    QImage page = ImageFromFrames(frames);
    // Reported as an error because a null image returned from here means cancelled.
    if (page.isNull()) throw ScannerError(StatusText(name_, "read", SANE_STATUS_EOF));
    return page;
}

}  // namespace vmd
