/*
 * Builds and takes apart numbers by shifting, so the bytes are the same whatever the byte order of
 * the machine. U8, I32, F64 and Raw call Need before they move pos_, so a read that fails leaves
 * the position where it was.
 */
#include "document/binary_file_codec.h"

#include <cstring>
#include <stdexcept>

namespace vmd {

void ByteWriter::I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void ByteWriter::F64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void ByteReader::Need(size_t n) const {
    if (n > remaining()) Fail("ファイルが途中で終わっています");
}

void ByteReader::Fail(const std::string& detail) const {
    damaged_(label_, detail);
    // The handler must throw; a handler that returns would let a damaged read go on.
    throw std::logic_error("ByteReader damage handler returned");
}

// Divides instead of multiplying, as count * recordSize could overflow. With 20 bytes left and
// records of 8, 20 / 8 = 2, so 3 records do not fit.
bool ByteReader::fits(int64_t count, size_t recordSize) const {
    if (count < 0) return false;
    if (recordSize == 0) return true;
    return static_cast<uint64_t>(count) <= remaining() / recordSize;
}

uint8_t ByteReader::U8() {
    Need(1);
    return static_cast<uint8_t>(bytes_[pos_++]);
}

int32_t ByteReader::I32() {
    Need(4);
    uint32_t u = 0;
    // The inner cast to uint8_t stops a negative char from spreading its sign bit over the higher
    // bytes.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
}

double ByteReader::F64() {
    Need(8);
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 8;
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

std::string_view ByteReader::Raw(size_t n) {
    Need(n);
    std::string_view r = bytes_.substr(pos_, n);
    pos_ += n;
    return r;
}

}  // namespace vmd
