/*
 * Compares whole tokens, covering escapes, the switch from literal to hexadecimal and a character
 * beyond U+FFFF.
 */
#include "output/pdf_strings.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

struct TextCase {
    const char* utf8;
    const char* token;
};

TEST(PdfShiftJisText, DoubleByteTextsAreHexAndOthersEscapedLiterals) {
    // One double-byte character such as ㎡ turns the whole text to hexadecimal, so its parentheses
    // appear as 28 and 29.
    const TextCase cases[] = {
        {"1,500", "(1,500)"},
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"12.345㎡(14,000)", "<31322E33343587752831342C30303029>"},
        {"名称(1)\\", "<96BC8FCC2831295C>"},
        {"ｶﾅ", "(\xB6\xC5)"},  // half-width katakana are single bytes
        {"a\rb\nc", "(a\\015b\\012c)"},
        {"", "()"},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfShiftJisText(c.utf8), c.token) << c.utf8;
}

TEST(PdfInfoText, IsUtf16BigEndianWithByteOrderMarkAndLanguageEscape) {
    EXPECT_EQ(PdfInfoText(""), "<FEFF001B6A61001B>");
    EXPECT_EQ(PdfInfoText("Aｱ𠀋"), "<FEFF001B6A61001B0041FF71D840DC0B>");
}

TEST(PdfHexName, WritesEveryByteEscaped) {
    // The literal is split because "A" would otherwise be read as another digit of \x20.
    EXPECT_EQ(PdfHexName("\x82\x6C\x20" "A"), "/#82#6C#20#41");
}

}  // namespace
}  // namespace vmd
