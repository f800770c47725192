#pragma once
// The error trail: each routine that an exception leaves appends its name, so the
// trail reads from the innermost routine outwards. Nothing removes lines during a run.
#include <exception>
#include <string>
#include <vector>

namespace vmd {

class ErrorTrail {
public:
    static ErrorTrail& instance();

    void add(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

    // For tests only: a fresh trail per test case.
    void clearForTest() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// One guard per routine, first line of the body. When the routine is left by an
// exception the guard appends its entry; the exception travels on unchanged.
// The formatted form keeps a reference to a step counter and formats it with the
// value it has when the exception passes ("PlaneFromImage  [process = %d]").
class ErrorFrame {
public:
    explicit ErrorFrame(const char* name) : name_(name), counter_(nullptr), uncaught_(std::uncaught_exceptions()) {}
    ErrorFrame(const char* format, const int& counter)
        : name_(format), counter_(&counter), uncaught_(std::uncaught_exceptions()) {}
    ErrorFrame(const ErrorFrame&) = delete;
    ErrorFrame& operator=(const ErrorFrame&) = delete;
    ~ErrorFrame();

private:
    const char* name_;
    const int* counter_;
    int uncaught_;
};

}  // namespace vmd

// The zero-cost form of the guard for small helpers called thousands of times per
// repaint: a function-try-block costs nothing until an exception passes.
//   double RoundTo4Decimals(long double x) try { ... } VMD_TRAIL("RoundTo4Decimals")
#define VMD_TRAIL(name)                           \
    catch (...) {                                 \
        ::vmd::ErrorTrail::instance().add(name);  \
        throw;                                    \
    }
