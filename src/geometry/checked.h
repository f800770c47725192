/*
 * Index expressions are built from the arithmetic helpers, which throw before a wrapped result can
 * be used, and the finished index goes through an At overload that compares it with the real
 * length of the vector or array. OneBasedLength sizes lists with the same checked addition.
 * Nothing here keeps state.
 */
#pragma once
// Checked 32-bit index arithmetic and checked list access: an overflow or an index
// outside a list is a RangeError, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/errors.h"

namespace vmd {

inline int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) throw RangeError("整数のオーバーフローが発生しました");
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) throw RangeError("整数のオーバーフローが発生しました");
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r)) throw RangeError("整数のオーバーフローが発生しました");
    return r;
}

[[noreturn]] inline void ThrowIndexError(long long index, size_t size) {
    throw RangeError("範囲外のインデックスです (" + std::to_string(index) + " / " + std::to_string(size) + ")");
}

template <typename T>
T& At(std::vector<T>& v, long long index) {
    // After the sign test the cast keeps the value, so both sides of the comparison are unsigned.
    // An index equal to size() is refused, and an empty vector refuses every index.
    if (index < 0 || static_cast<unsigned long long>(index) >= v.size()) ThrowIndexError(index, v.size());
    return v[static_cast<size_t>(index)];
}

template <typename T>
const T& At(const std::vector<T>& v, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= v.size()) ThrowIndexError(index, v.size());
    return v[static_cast<size_t>(index)];
}

template <typename T, size_t N>
T& At(T (&a)[N], long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= N) ThrowIndexError(index, N);
    return a[index];
}

template <typename T, size_t N>
const T& At(const T (&a)[N], long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= N) ThrowIndexError(index, N);
    return a[index];
}

// Length for a list that holds elements 1..count (element 0 unused).
inline size_t OneBasedLength(int32_t count, int32_t extra = 1) {
    // A count of 5 with the default extra gives length 6, so index 5 is valid; 0 gives 1, -1 gives
    // 0, and -2 throws.
    int32_t n = CheckedAdd(count, extra);
    if (n < 0) throw RangeError("負の要素数です");
    return static_cast<size_t>(n);
}

}  // namespace vmd
