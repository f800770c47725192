// The inner loop of noise removal with 64 bytes at a time, for processors with AVX-512BW.
// Built like the AVX2 file: alone for that instruction set, with nothing but the
// processor's own vector functions in it; the caller asks the processor first.
#include "imaging/noise_kernel.h"

#if defined(__AVX512BW__)
#include <immintrin.h>

namespace vmd::filters::noise {

namespace {

struct Avx512 {
    static void Order(__m512i& a, __m512i& b) {
        const __m512i lo = _mm512_min_epu8(a, b);
        b = _mm512_max_epu8(a, b);
        a = lo;
    }
};

inline __m512i Load(const uint8_t* p) { return _mm512_loadu_si512(p); }

}  // namespace

int InnerBytesAvx512(const Rows& r, int begin, int end, uint8_t threshold) {
    const __m512i limit = _mm512_set1_epi8(char(threshold));
    int i = begin;
    for (; i + 64 <= end; i += 64) {
        const __m512i v = Load(r.here + i);
        const __m512i m = Median9<Avx512>(Load(r.above + i - 4), Load(r.above + i), Load(r.above + i + 4),
                                          Load(r.here + i - 4), v, Load(r.here + i + 4), Load(r.below + i - 4),
                                          Load(r.below + i), Load(r.below + i + 4));
        const __m512i diff = _mm512_or_si512(_mm512_subs_epu8(v, m), _mm512_subs_epu8(m, v));
        const __mmask64 take = _mm512_cmpge_epu8_mask(diff, limit);
        _mm512_storeu_si512(r.out + i, _mm512_mask_blend_epi8(take, v, m));
    }
    return i;
}

}  // namespace vmd::filters::noise

#endif
