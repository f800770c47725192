/*
 * Turns the version macros set by the build into a ProgramVersion, and formats it for display and
 * the window title.
 */
#include "app/version.h"

namespace vmd {

ProgramVersion CompiledVersion() {
    return ProgramVersion{VMD_VERSION_MAJOR, VMD_VERSION_MINOR, VMD_VERSION_PATCH, VMD_VERSION_FLAG};
}

QString VersionText(const ProgramVersion& v) {
    QString text = QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.release);
    // Flag 1 turns 1.2.3 into 1.2.3β; values other than 1 and 2 add nothing.
    if (v.flag == 1) text += QStringLiteral("β");
    else if (v.flag == 2) text += QStringLiteral("α");
    return text;
}

QString WindowTitle(const ProgramVersion& v, const QString& imageFileName) {
    return QStringLiteral("Vermada [Version ") + VersionText(v) + QStringLiteral("]  [") + imageFileName +
           QStringLiteral("]");
}

}  // namespace vmd
