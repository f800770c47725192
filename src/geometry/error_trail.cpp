#include "geometry/error_trail.h"

#include <cstdio>

namespace vmd {

ErrorTrail& ErrorTrail::instance() {
    static ErrorTrail trail;
    return trail;
}

void ErrorTrail::add(std::string line) {
    // Adding a line is the only work done on the way out; it must not throw further.
    try {
        lines_.push_back(std::move(line));
    } catch (...) {
    }
}

ErrorFrame::~ErrorFrame() {
    if (std::uncaught_exceptions() <= uncaught_) return;
    if (counter_ == nullptr) {
        ErrorTrail::instance().add(name_);
        return;
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, name_, *counter_);
    ErrorTrail::instance().add(buf);
}

}  // namespace vmd
