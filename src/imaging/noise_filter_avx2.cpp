// The inner loop of noise removal with 32 bytes at a time. This file alone is built for
// AVX2; it uses nothing but the processor's own vector functions, so no code compiled
// for AVX2 can stand in for the plain code elsewhere. The caller asks the processor first.
#include "imaging/noise_kernel.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace vmd::filters::noise {

namespace {

struct Avx2 {
    static void Order(__m256i& a, __m256i& b) {
        const __m256i lo = _mm256_min_epu8(a, b);
        b = _mm256_max_epu8(a, b);
        a = lo;
    }
};

inline __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

}  // namespace

int InnerBytesAvx2(const Rows& r, int begin, int end, uint8_t threshold) {
    const __m256i limit = _mm256_set1_epi8(char(threshold));
    int i = begin;
    for (; i + 32 <= end; i += 32) {
        const __m256i v = Load(r.here + i);
        const __m256i m = Median9<Avx2>(Load(r.above + i - 4), Load(r.above + i), Load(r.above + i + 4),
                                        Load(r.here + i - 4), v, Load(r.here + i + 4), Load(r.below + i - 4),
                                        Load(r.below + i), Load(r.below + i + 4));
        // |v - m| >= limit exactly when max(|v - m|, limit) is |v - m|.
        const __m256i diff = _mm256_or_si256(_mm256_subs_epu8(v, m), _mm256_subs_epu8(m, v));
        const __m256i take = _mm256_cmpeq_epi8(_mm256_max_epu8(diff, limit), diff);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r.out + i), _mm256_blendv_epi8(v, m, take));
    }
    return i;
}

}  // namespace vmd::filters::noise

#endif
