#pragma once
// Test support for the PDF tests: a private temporary folder, the external PDF tools
// run on files inside it, and pictures read back from the renderers. Only paths this
// code creates reach the shell. Not part of the library's interface.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vmd::pdf_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vmd-pdf-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        if (std::getenv("VMD_KEEP_TEST_FILES") != nullptr) return;  // for a look at the files by hand
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Single-quoted for the shell; only our own temporary paths come here.
inline std::string Quote(const std::string& path) {
    if (path.find('\'') != std::string::npos) throw std::runtime_error("quote in path");
    return "'" + path + "'";
}

struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and standard error together
};

// Runs `command` (program and quoted arguments) with its output captured in the folder.
inline ToolRun RunTool(const TempDir& dir, const std::string& command) {
    const std::string log = dir / "tool.log";
    const int status = std::system((command + " >" + Quote(log) + " 2>&1").c_str());
    ToolRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadBytes(log);
    return r;
}

// A binary PPM (P6, maxval 255) as pdftoppm and mutool write it.
struct Ppm {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline Ppm ReadPpm(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    Ppm p;
    in >> magic >> p.width >> p.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || p.width <= 0 || p.height <= 0) return Ppm{};
    const size_t start = static_cast<size_t>(in.tellg());
    const size_t size = static_cast<size_t>(p.width) * p.height * 3;
    if (bytes.size() < start + size) return Ppm{};
    p.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
    return p;
}

// The decompressed content of the first stream after `after` in a PDF file.
inline std::string InflateStreamAfter(const std::string& pdf, const std::string& after) {
    size_t at = pdf.find(after);
    if (at == std::string::npos) return {};
    at = pdf.find("stream\r\n", at);
    if (at == std::string::npos) return {};
    at += 8;
    const size_t end = pdf.find("\r\nendstream", at);
    std::string out;
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + at));
    z.avail_in = static_cast<uInt>(end - at);
    char buf[65536];
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
    }
    inflateEnd(&z);
    return r == Z_STREAM_END ? out : std::string{};
}

// qpdf's verdict on a file: exit code 0 and no warning.
inline testing::AssertionResult QpdfClean(const TempDir& dir, const std::string& pdfPath) {
    const ToolRun r = RunTool(dir, "qpdf --check " + Quote(pdfPath));
    if (r.exitCode != 0 || r.out.find("WARNING") != std::string::npos ||
        r.out.find("No syntax or stream encoding errors found") == std::string::npos)
        return testing::AssertionFailure() << "qpdf exit " << r.exitCode << ":\n" << r.out;
    return testing::AssertionSuccess();
}

}  // namespace vmd::pdf_test
