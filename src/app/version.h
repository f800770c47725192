#pragma once
// The program's version as compiled in from the project version, and the window title.
#include <QString>

namespace vmd {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int flag = 0;  // 1 pre-release (β), 2 debug build (α), 0 release
};

ProgramVersion CompiledVersion();

// "1.0.0β": major.minor.release, then β for a pre-release or else α for a debug build.
QString VersionText(const ProgramVersion& v);

// "Vermada [Version 1.0.0β]  [/path/picture.jpg]"; empty brackets before the first picture.
QString WindowTitle(const ProgramVersion& v, const QString& imageFileName);

}  // namespace vmd
