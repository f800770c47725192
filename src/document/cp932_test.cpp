#include "document/cp932.h"

#include <gtest/gtest.h>

namespace vmd {
namespace {

TEST(Utf8ToCp932, AsciiStaysAndTheRestIsConverted) {
    struct Case {
        const char* utf8;
        std::string cp932;
    } cases[] = {
        {"", ""},
        {" 1500, 1200, 900, 36.870, 1500\r\n", " 1500, 1200, 900, 36.870, 1500\r\n"},
        {"C:\\data~1", "C:\\data~1"},  // backslash and tilde keep their bytes
        {"[距離]\r\n", "[\x8b\x97\x97\xa3]\r\n"},
        {" +2.000, 6000,外壁１階南面\r\n", " +2.000, 6000,\x8a\x4f\x95\xc7\x82\x50\x8a\x4b\x93\xec\x96\xca\r\n"},
        {"a\u301Cb", "a\x81\x60" "b"},  // wave dash as the fullwidth tilde that round-trips
        {"x\u00A5y", "x\x81\x8fy"},      // yen sign as the fullwidth yen sign
        {"1€2", "1?2"},                   // no such character in CP932
        {"a\xE5z", "a?z"},                // a broken sequence, then ASCII again
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(Utf8ToCp932, RoundTripsThroughCp932ToUtf8) {
    const std::string text = "[面積]\r\n0, 1\r\n +1.000, 4000,窓（北）～２\r\n";
    EXPECT_EQ(Cp932ToUtf8(Utf8ToCp932(text)), text);
}

}  // namespace
}  // namespace vmd
