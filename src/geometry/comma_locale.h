#pragma once
// For tests: switches the process's C locale to one whose decimal point is a comma,
// as a German or French desktop does through Qt, and back at the end of the scope.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace vmd {

class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        old_ = current ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, old_.c_str());
    }
    ~CommaDecimalLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    // Empty when no such locale is installed (scripts/install-deps generates de_DE.UTF-8).
    const std::string& name() const { return name_; }

private:
    std::string old_;
    std::string name_;
};

// Tests that run under such a locale; skipped where none is installed.
class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (locale.name().empty()) GTEST_SKIP() << "no locale with a decimal comma is installed";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 900.5);
        ASSERT_STREQ(buf, "900,5") << "the C library must see the comma locale " << locale.name();
    }
    CommaDecimalLocale locale;
};

}  // namespace vmd
