#pragma once
// The fonts the disc menu asks for by their usual names on the other platform, and the
// installed fonts that stand in for them.
#include <QFont>
#include <QString>

namespace vmd {

inline const QString kMenuGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMenuPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMenuArialBlack = QStringLiteral("Arial Black");

// Gothic names to the IPA Gothic fonts, Arial Black to a heavy sans serif.
void InstallMenuFontSubstitutions();

QFont MenuFont(const QString& family, int pixelSize, bool bold = false);

}  // namespace vmd
