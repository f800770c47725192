/*
 * Converts between UTF-8 and CP932 through iconv, and cuts and checks strings by their lead bytes.
 * Both directions share Converter::run, which never fails on bad input: it puts in a replacement
 * and asks the caller's skip function how far to move on. Only a conversion that iconv does not
 * offer throws.
 */
#include "document/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace vmd {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("iconv: ") + from + " -> " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, replacing each input unit that cannot be converted by `replacement`
    // and skipping `skip(in)` bytes of it.
    template <typename SkipFn>
    std::string run(const std::string& input, const std::string& replacement, SkipFn skip) {
        // Puts the descriptor back into its initial state, as one converter serves many runs.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[256];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* o = buf;
            size_t oLeft = sizeof buf;
            size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buf, static_cast<size_t>(o - buf));
            if (r == static_cast<size_t>(-1)) {
                // The 256-byte buffer is full. iconv has already advanced in and inLeft, so the
                // loop just goes on with an empty buffer.
                if (errno == E2BIG) continue;
                out += replacement;
                // skip must return at least 1 and at most inLeft; with 0 the loop would never end.
                size_t n = skip(reinterpret_cast<const unsigned char*>(in), inLeft);
                in += n;
                inLeft -= n;
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Stops at the first byte that does not continue the sequence, so that byte is kept. For E5
// followed by z the lead byte asks for 3, but the result is 1 and z is converted normally.
size_t Utf8SeqLength(const unsigned char* p, size_t left) {
    size_t n = 1;
    if (p[0] >= 0xF0) n = 4;
    else if (p[0] >= 0xE0) n = 3;
    else if (p[0] >= 0xC0) n = 2;
    if (n > left) n = left;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return i;
    return n;
}

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        // Steps over the text just put in, so a replacement containing the searched text is not
        // replaced again.
        pos += to.size();
    }
    return s;
}

std::string RoundTripForms(std::string s) {
    s = ReplaceAll(s, "\u301C", "\uFF5E");  // wave dash -> fullwidth tilde
    s = ReplaceAll(s, "\u2212", "\uFF0D");  // minus sign -> fullwidth hyphen-minus
    s = ReplaceAll(s, "\u2016", "\u2225");  // double vertical line -> parallel to
    s = ReplaceAll(s, "\u00A5", "\uFFE5");  // yen sign -> fullwidth yen sign
    s = ReplaceAll(s, "\u00AC", "\uFFE2");  // not sign -> fullwidth not sign
    return s;
}

}  // namespace

// ASCII is the same in both, so only the runs of other characters go through iconv:
// an export of many numbers and a few names stays fast.
std::string Utf8ToCp932(const std::string& utf8) {
    Converter c("CP932", "UTF-8");
    const auto isAscii = [](char ch) { return static_cast<unsigned char>(ch) < 0x80; };
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        size_t j = i;
        while (j < utf8.size() && isAscii(utf8[j])) ++j;
        out.append(utf8, i, j - i);
        // In UTF-8 every byte of a multi-byte character is 0x80 or above, so a run never cuts
        // through a valid one.
        size_t k = j;
        while (k < utf8.size() && !isAscii(utf8[k])) ++k;
        if (k > j) out += c.run(RoundTripForms(utf8.substr(j, k - j)), "?", Utf8SeqLength);
        i = k;
    }
    return out;
}

std::string Cp932ToUtf8(const std::string& cp932) {
    Converter c("UTF-8", "CP932");
    return c.run(cp932, "\uFFFD", [](const unsigned char* p, size_t left) {
        return (IsLeadByte(p[0]) && left >= 2) ? size_t{2} : size_t{1};
    });
}

// For the bytes 61 8B 97 and a limit of 2, the a fits but the pair would end at 3, so one byte
// remains. A lead byte without its partner at the end is dropped too.
std::string CutCp932(const std::string& cp932, size_t maxBytes) {
    size_t i = 0;
    while (i < cp932.size()) {
        size_t len = IsLeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        if (i + len > maxBytes || i + len > cp932.size()) break;
        i += len;
    }
    return cp932.substr(0, i);
}

bool IsValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = p[i];
        // The high bits of the first byte give the length; 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) return false;
        for (size_t k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        // C0 and C1 could only encode ASCII in two bytes, which UTF-8 forbids.
        if (len == 2 && c < 0xC2) return false;
        i += len;
    }
    return true;
}

}  // namespace vmd
