#pragma once
// The version line of the disc menu's information box.
#include <string>

namespace vmd {

struct MenuVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
    bool preRelease = false;
};

// major.minor, " B" for a pre-release or " R" otherwise, release, " build " and the build:
// "1.1 R0 build 5" for the released version 1.1.0.5.
std::string MenuVersionText(const MenuVersion& v);

}  // namespace vmd
