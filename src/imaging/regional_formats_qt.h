#pragma once
// The regional number and money formats taken from a Qt locale.
#include <QLocale>

#include "geometry/number_format.h"

namespace vmd {

// Separators, currency symbol, currency decimals and the positive and negative money
// forms of the locale. The C/POSIX locale gives the Japanese formats.
RegionalFormats RegionalFormatsFrom(const QLocale& locale);

// RegionalFormatsFrom(QLocale::system()).
RegionalFormats SystemRegionalFormats();

}  // namespace vmd
