/*
 * Turns lens profiles into YAML text and back, and searches a folder for the one that fits a
 * picture. Decoding runs in two stages: Parse walks the lines and gathers raw values in a Parsed
 * without judging whether they are complete, then DecodeLensProfile checks shapes and ranges and
 * fills the profile. The search decodes each candidate in name order and stops at the first that
 * fits. Reasons for a refusal travel through the optional `why` string, which the search leaves
 * out.
 */
#include "document/lens_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/atomic_file.h"
#include "geometry/errors.h"

namespace vmd {

namespace {

// to_chars without a precision gives the shortest text that reads back as the same double, which
// makes the round trip exact. 3190 comes out as "3190" and gets its point below; the n in the
// searched set keeps "nan" and "inf" from getting one.
std::string Number(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // FileStorage reads "1" as an integer; a double keeps its point.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".";
    return s;
}

// Escapes quotes and backslashes with a backslash, which Unquoted takes off again.
std::string Quoted(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        // A line break would end the value; cameras write none.
        r += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return r + "\"";
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one finite number. from_chars takes no leading plus, so it is
// removed first; it does accept "nan" and "inf", which isfinite turns away. v may have been
// written even when the result is false.
bool ParseNumber(std::string_view s, double& v) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

// Text without a pair of quotes is returned trimmed but otherwise as it stands, so both Canon and
// "EOS 5" are read.
std::string Unquoted(std::string_view s) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    std::string r;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        // The bound keeps the closing quote from being taken as an escaped character: a backslash
        // right before it is kept as itself.
        if (s[i] == '\\' && i + 2 < s.size()) ++i;
        r += s[i];
    }
    return r;
}

struct Matrix {
    // -1 means the attribute has not been read. Two unread sizes multiply to 1, which the count
    // check in DecodeLensProfile cannot mistake for four or more values.
    int rows = -1, cols = -1;
    std::vector<double> data;
    bool seen = false;
    bool ignored = false;  // a matrix of OpenCV's sample that a profile does not use
};

struct Parsed {
    std::string make, model;
    double width = 0, height = 0, error = 0;
    Matrix camera, distortion;
};

// The result is false in both cases, so a caller can report and leave in one return statement. A
// null `why` drops the reason.
bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

// Reads the numbers of a matrix's data up to a closing ']'; `closed` tells whether it came.
bool ReadNumbers(std::string_view part, Matrix& m, bool& closed) {
    const size_t close = part.find(']');
    closed = close != std::string_view::npos;
    // Without a bracket close is npos and the whole part is taken; text after a bracket is
    // dropped.
    std::string_view numbers = part.substr(0, close);
    while (!numbers.empty()) {
        const size_t comma = numbers.find(',');
        const std::string_view item = Trim(numbers.substr(0, comma));
        // The values of an ignored matrix are not read, whatever they are.
        if (!item.empty() && !m.ignored) {
            double v;
            // No profile has more than 3 x 3 or 14 values; a longer list is not one.
            if (!ParseNumber(item, v) || m.data.size() >= 16) return false;
            m.data.push_back(v);
        }
        numbers = comma == std::string_view::npos ? std::string_view() : numbers.substr(comma + 1);
    }
    return true;
}

// Reads line by line with two pieces of state: the matrix that indented lines belong to, and
// whether a data list is still open. It returns false at the first line it cannot read, and out
// may then be partly filled.
bool Parse(std::string_view text, Parsed& out, std::string* why) {
    Matrix* matrix = nullptr;  // the matrix whose attributes follow
    Matrix ignored;
    ignored.ignored = true;
    bool inData = false;       // inside data: [ ... ] across lines
    size_t lineNo = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNo;
        const std::string where = std::to_string(lineNo) + " 行目";
        bool closed = false;
        // Lines inside an open list carry no key, so they must be taken before the tests for
        // comments and colons. inData is set only while matrix points somewhere, which makes the
        // dereference valid.
        if (inData) {
            if (!ReadNumbers(line, *matrix, closed)) return Fail(why, where + "の行列の値が読めません");
            inData = !closed;
            continue;
        }
        const std::string_view t = Trim(line);
        if (t.empty() || t.front() == '%' || t.front() == '#' || t.substr(0, 3) == "---") continue;
        const size_t colon = t.find(':');
        if (colon == std::string_view::npos) return Fail(why, where + "が読めません");
        const std::string_view key = Trim(t.substr(0, colon));
        const std::string_view value = Trim(t.substr(colon + 1));
        // t is not empty here, so line has a first character.
        const bool indented = line.front() == ' ' || line.front() == '\t';
        if (indented && matrix) {
            double v = 0;
            if (matrix->ignored) {
                if (key == "data" && !value.empty() && value.front() == '[') {
                    // Called only to find the closing bracket; it cannot fail for an ignored
                    // matrix.
                    ReadNumbers(value.substr(1), *matrix, closed);
                    inData = !closed;
                }
            } else if (key == "rows" || key == "cols") {
                // The range and whole-number tests come before the cast to int and also keep rows
                // * cols at 256 or less.
                if (!ParseNumber(value, v) || v < 1 || v > 16 || v != std::floor(v))
                    return Fail(why, where + "の行列の大きさが正しくありません");
                (key == "rows" ? matrix->rows : matrix->cols) = static_cast<int>(v);
            } else if (key == "data") {
                // A second data attribute replaces the first instead of adding to it.
                matrix->data.clear();
                if (value.empty() || value.front() != '[' || !ReadNumbers(value.substr(1), *matrix, closed))
                    return Fail(why, where + "の行列の値が読めません");
                inData = !closed;
            }
            continue;
        }
        // A key at the left margin ends the matrix before it.
        matrix = nullptr;
        if (key == "camera_matrix") matrix = &out.camera;
        else if (key == "distortion_coefficients") matrix = &out.distortion;
        else if (value.substr(0, 15) == "!!opencv-matrix") matrix = &ignored;
        if (matrix) {
            matrix->seen = true;
            continue;
        }
        double v = 0;
        if (key == "camera_make") out.make = Unquoted(value);
        else if (key == "camera_model") out.model = Unquoted(value);
        else if (key == "image_width" || key == "image_height" || key == "avg_reprojection_error") {
            if (!ParseNumber(value, v)) return Fail(why, where + "の数値が読めません");
            (key == "image_width" ? out.width : key == "image_height" ? out.height : out.error) = v;
        }
        // Other keys (the calibration's time, flags, the board) belong to OpenCV's sample.
    }
    if (inData) return Fail(why, "行列の値が閉じられていません");
    return true;
}

}  // namespace

std::string EncodeLensProfile(const LensProfile& p) {
    std::string s = "%YAML:1.0\n---\n";
    s += "camera_make: " + Quoted(p.Make) + "\n";
    s += "camera_model: " + Quoted(p.Model) + "\n";
    s += "image_width: " + std::to_string(p.Width) + "\n";
    s += "image_height: " + std::to_string(p.Height) + "\n";
    // The matrix is written row by row: fx, 0, cx, then 0, fy, cy, then 0, 0, 1. DecodeLensProfile
    // picks the values by these positions.
    s += "camera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n   data: [ " + Number(p.fx) + ", 0., " +
         Number(p.cx) + ", 0., " + Number(p.fy) + ", " + Number(p.cy) + ", 0., 0., 1. ]\n";
    // k3 stands last, after p1 and p2, as OpenCV orders its coefficients.
    s += "distortion_coefficients: !!opencv-matrix\n   rows: 1\n   cols: 5\n   dt: d\n   data: [ " + Number(p.k1) +
         ", " + Number(p.k2) + ", " + Number(p.p1) + ", " + Number(p.p2) + ", " + Number(p.k3) + " ]\n";
    s += "avg_reprojection_error: " + Number(p.ReprojectionError) + "\n";
    return s;
}

std::optional<LensProfile> DecodeLensProfile(std::string_view text, std::string* why) {
    Parsed d;
    if (text.size() > kMaxLensFileBytes) {
        Fail(why, "ファイルが大きすぎます");
        return std::nullopt;
    }
    if (!Parse(text, d, why)) return std::nullopt;
    auto fail = [&](const char* reason) -> std::optional<LensProfile> {
        Fail(why, reason);
        return std::nullopt;
    };
    const Matrix& k = d.camera;
    if (!k.seen || k.rows != 3 || k.cols != 3 || k.data.size() != 9) return fail("カメラ行列 (3×3) がありません");
    const Matrix& c = d.distortion;
    const size_t n = c.data.size();
    // A single row or column is accepted, so 1 x 5 and 4 x 1 both pass, but the values read must
    // match the stated size.
    if (!c.seen || n < 4 || static_cast<int>(n) != c.rows * c.cols || (c.rows != 1 && c.cols != 1))
        return fail("歪み係数がありません");
    // Further coefficients are accepted when they are zero, since they then change nothing.
    for (size_t i = 5; i < n; ++i)
        if (c.data[i] != 0) return fail("k1, k2, p1, p2, k3 以外の歪み係数には対応していません");
    // A skewed or scaled last row is not a camera of this model.
    if (k.data[1] != 0 || k.data[3] != 0 || k.data[6] != 0 || k.data[7] != 0 || k.data[8] != 1)
        return fail("カメラ行列の形が正しくありません");
    // A size missing from the text is still 0 and is refused here. The upper limit also keeps the
    // casts to int32_t below in range.
    if (!(d.width >= 1 && d.width <= 1e6 && d.height >= 1 && d.height <= 1e6) || d.width != std::floor(d.width) ||
        d.height != std::floor(d.height))
        return fail("画像の大きさがありません");
    LensProfile p;
    p.Make = d.make;
    p.Model = d.model;
    p.Width = static_cast<int32_t>(d.width);
    p.Height = static_cast<int32_t>(d.height);
    p.fx = k.data[0];
    p.cx = k.data[2];
    p.fy = k.data[4];
    p.cy = k.data[5];
    p.k1 = c.data[0];
    p.k2 = c.data[1];
    p.p1 = c.data[2];
    p.p2 = c.data[3];
    p.k3 = n > 4 ? c.data[4] : 0;
    p.ReprojectionError = d.error;
    if (!UsableProfile(p)) return fail("焦点距離が正しくありません");
    return p;
}

std::string LensFolder(const std::string& dataFolder) { return dataFolder + "/lenses"; }

std::optional<LensProfile> FindLensProfile(const std::string& folder, const std::string& make,
                                           const std::string& model, int32_t storedWidth, int32_t storedHeight,
                                           int quarterTurns) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // A folder that is missing or cannot be opened sets ec, so the loop does not run and the
    // result is nullopt instead of an exception.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (ext == ".yml" || ext == ".yaml") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the choice the same on each run when several
    // profiles fit.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::optional<std::string> bytes;
        try {
            bytes = ReadWholeFile(f.string(), kMaxLensFileBytes);
        } catch (const FileError&) {
            continue;
        }
        if (!bytes) continue;
        const std::optional<LensProfile> p = DecodeLensProfile(*bytes);
        // The fit is tested against the size as stored, so the profile is turned only afterwards.
        if (!p || !ProfileFitsPicture(*p, make, model, storedWidth, storedHeight)) continue;
        return TurnedProfile(*p, quarterTurns);
    }
    return std::nullopt;
}

std::string LensFileName(const LensProfile& p) {
    std::string name = p.Make + "_" + p.Model;
    for (char& ch : name) {
        const unsigned char u = static_cast<unsigned char>(ch);
        // isalnum needs a value in the unsigned char range, and the 0x80 limit keeps its answer
        // independent of the locale. Bytes are replaced one by one, so a three-byte UTF-8
        // character becomes three underscores.
        if (!(std::isalnum(u) && u < 0x80) && ch != '-' && ch != '_') ch = '_';
    }
    // The joining underscore is there even when make and model are both empty, which leaves
    // exactly "_".
    if (name.empty() || name == "_") name = "lens";
    return name + ".yml";
}

}  // namespace vmd
