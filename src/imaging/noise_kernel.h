#pragma once
// The inner work of noise removal, shared by the plain and the AVX2 build of the row loop:
// the median of a 3 x 3 neighbourhood by a fixed network of exchanges, which works the
// same on single values and on vector registers of values.
#include <cstdint>

namespace vmd::filters::noise {

// Three rows of the picture around one row of the result.
struct Rows {
    const uint8_t* above;
    const uint8_t* here;
    const uint8_t* below;
    uint8_t* out;
};

// The median of nine values with 19 exchanges (the known optimal network for nine).
// Ops::Order(a, b) leaves the smaller value in a and the larger in b; each build gives
// its own for the values it works on.
template <typename Ops, typename T>
inline T Median9(T p0, T p1, T p2, T p3, T p4, T p5, T p6, T p7, T p8) {
    Ops::Order(p1, p2); Ops::Order(p4, p5); Ops::Order(p7, p8);
    Ops::Order(p0, p1); Ops::Order(p3, p4); Ops::Order(p6, p7);
    Ops::Order(p1, p2); Ops::Order(p4, p5); Ops::Order(p7, p8);
    Ops::Order(p0, p3); Ops::Order(p5, p8); Ops::Order(p4, p7);
    Ops::Order(p3, p6); Ops::Order(p1, p4); Ops::Order(p2, p5);
    Ops::Order(p4, p7); Ops::Order(p4, p2); Ops::Order(p6, p4);
    Ops::Order(p4, p2);
    return p4;
}

// The AVX2 build of the inner loop: bytes [begin, ...) of the row in steps of 32 while
// both neighbours (4 bytes away) lie before `end`; returns the first byte it left. Only
// to be called when the processor has AVX2.
int InnerBytesAvx2(const Rows& rows, int begin, int end, uint8_t threshold);
// The same with 64 bytes at a time, for processors with AVX-512BW.
int InnerBytesAvx512(const Rows& rows, int begin, int end, uint8_t threshold);

}  // namespace vmd::filters::noise
