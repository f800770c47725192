#include "output/pdf_number.h"

#include <charconv>
#include <cmath>

#include "geometry/errors.h"

namespace vmd {

std::string PdfNumber(double v) {
    if (!std::isfinite(v)) throw RangeError("PDFに書けない数値です");
    // Fixed digits well past the fifth decimal: a double's exact expansion cannot carry
    // a run of nines from the sixth to the 25th decimal, so rounding there never
    // changes the fifth decimal, which alone decides the rounding to four.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, 25);
    std::string s(buf, r.ptr);
    const size_t point = s.find('.');
    const bool up = s[point + 5] >= '5';
    s.resize(point + 5);  // four decimals kept, the rest dropped
    if (up) {
        size_t i = s.size();
        while (i-- > 0) {
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(s.begin(), '1');
        }
    }
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "0") return s;
    return v < 0 ? "-" + s : s;
}

}  // namespace vmd
