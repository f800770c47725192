#include "imaging/regional_formats_qt.h"

#include <array>

namespace vmd {

namespace {

// The money text of a locale with the number replaced by "1", the symbol by "$" and
// every kind of space by one plain space, so that it can be compared with the forms.
QString MoneyPattern(const QLocale& locale, double value, const QString& symbol) {
    QString text = locale.toCurrencyString(value);
    text.replace(symbol, QStringLiteral("$"));
    QString out;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool numberChar = c.isDigit() || c == locale.groupSeparator().front() ||
                                c == locale.decimalPoint().front();
        if (numberChar) {
            if (!inNumber) out += QLatin1Char('1');
            inNumber = true;
            continue;
        }
        inNumber = false;
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F)) out += QLatin1Char(' ');
        else if (c == locale.negativeSign().front() || c == QChar(0x2212)) out += QLatin1Char('-');
        else out += c;
    }
    return out;
}

int CurrencyDecimalsOf(const QLocale& locale, const QString& symbol) {
    QString text = locale.toCurrencyString(1.0);
    text.remove(symbol);
    const int point = text.indexOf(locale.decimalPoint());
    if (point < 0) return 0;
    int decimals = 0;
    for (int i = point + 1; i < text.size() && text[i].isDigit(); ++i) ++decimals;
    return decimals;
}

}  // namespace

RegionalFormats RegionalFormatsFrom(const QLocale& locale) {
    if (locale.language() == QLocale::C) return RegionalFormats::Japanese();
    RegionalFormats f;
    f.ThousandSeparator = locale.groupSeparator().toStdString();
    f.DecimalSeparator = locale.decimalPoint().toStdString();
    const QString symbol = locale.currencySymbol();
    f.CurrencyString = symbol.toStdString();
    f.CurrencyDecimals = CurrencyDecimalsOf(locale, symbol);

    static const std::array<const char*, 4> positive = {"$1", "1$", "$ 1", "1 $"};
    static const std::array<const char*, 16> negative = {"($1)", "-$1", "$-1",  "$1-",  "(1$)",  "-1$",
                                                         "1-$",  "1$-", "-1 $", "-$ 1", "1 $-",  "$ 1-",
                                                         "$ -1", "1- $", "($ 1)", "(1 $)"};
    const QString pos = MoneyPattern(locale, 1.0, symbol);
    for (size_t i = 0; i < positive.size(); ++i)
        if (pos == QLatin1String(positive[i])) f.CurrencyFormat = static_cast<int>(i);
    // Qt's negative amounts follow the bookkeeping pattern of the locale data, which puts
    // them in parentheses in Japan and elsewhere; for amounts shown to the user a minus
    // sign in front of the positive form is meant there.
    static const std::array<int, 4> minusForm = {1, 5, 9, 8};
    f.NegCurrFormat = minusForm[static_cast<size_t>(f.CurrencyFormat)];
    const QString neg = MoneyPattern(locale, -1.0, symbol);
    if (!neg.startsWith(QLatin1Char('(')))
        for (size_t i = 0; i < negative.size(); ++i)
            if (neg == QLatin1String(negative[i])) f.NegCurrFormat = static_cast<int>(i);
    return f;
}

RegionalFormats SystemRegionalFormats() { return RegionalFormatsFrom(QLocale::system()); }

}  // namespace vmd
