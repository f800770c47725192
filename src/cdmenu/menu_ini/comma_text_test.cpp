#include "cdmenu/menu_ini/comma_text.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitCommaText, CommasBlanksAndQuotes) {
    const struct {
        std::string_view text;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b,c", {"a", "b", "c"}},
        {"Install setup.exe", {"Install", "setup.exe"}},       // a blank ends a field
        {"a , b ,\tc", {"a", "b", "c"}},                       // blanks around commas go
        {"a,,b", {"a", "", "b"}},                              // an empty field between commas
        {"a, ,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},                                     // a comma at the end adds one
        {"a, ", {"a"}},                                        // unless blanks follow it
        {"\"Setup A, B\",x", {"Setup A, B", "x"}},             // quotes keep blanks and commas
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},         // "" is one quote
        {"\"\",x", {"", "x"}},
        {"\"ab\"cd", {"ab", "cd"}},                            // text after a closing quote starts a field
        {"\"open ended", {"open ended"}},                      // an open quote runs to the end
        {"\"", {""}},
        {"説明書,読む　全角", {"説明書", "読む　全角"}},        // a full-width space is not a blank
        {std::string_view("a,b\0,c", 6), {"a", "b"}},          // text after a NUL is ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(SplitCommaText(c.text), c.fields);
    }
}

TEST(TrimBlanks, SpacesAndTabsAtBothEndsOnly) {
    EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
    EXPECT_EQ(TrimBlanks("\t\t"), "");
    EXPECT_EQ(TrimBlanks("　x　"), "　x　");
}

}  // namespace
}  // namespace vmd
