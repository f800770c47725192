#pragma once
// Little-endian building blocks of the binary work files. The writer appends to a
// byte string; the reader walks a byte string and never reads past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "geometry/records.h"

namespace vmd {

class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void I32(int32_t v);
    void F64(double v);
    void Point(TDPoint p) {
        F64(p.x);
        F64(p.y);
    }
    void Zeros(size_t n) { bytes_.append(n, '\0'); }
    void Raw(std::string_view b) { bytes_.append(b); }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Every read checks the bytes that remain first; running out calls the damage
// handler of the file being read, which throws.
class ByteReader {
public:
    // `damaged` is called with a short description and must throw.
    using DamageHandler = void (*)(const std::string& fileLabel, const std::string& detail);

    ByteReader(std::string_view bytes, std::string fileLabel, DamageHandler damaged)
        : bytes_(bytes), label_(std::move(fileLabel)), damaged_(damaged) {}

    uint8_t U8();
    int32_t I32();
    double F64();
    TDPoint Point() {
        TDPoint p;
        p.x = F64();
        p.y = F64();
        return p;
    }
    std::string_view Raw(size_t n);
    void Skip(size_t n) { Raw(n); }

    size_t remaining() const { return bytes_.size() - pos_; }
    // True when `count` records of `recordSize` bytes can still be read; a negative
    // count never fits. Use before allocating anything sized by a stored count.
    bool fits(int64_t count, size_t recordSize) const;

    [[noreturn]] void Fail(const std::string& detail) const;
    const std::string& label() const { return label_; }

private:
    void Need(size_t n) const;

    std::string_view bytes_;
    size_t pos_ = 0;
    std::string label_;
    DamageHandler damaged_;
};

}  // namespace vmd
