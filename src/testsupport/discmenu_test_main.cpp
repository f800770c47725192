#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cdmenu/menu_fonts.h"
#include "testsupport/offscreen_test_env.h"

// main() for the disc menu's Qt tests: offscreen by default, a private runtime folder,
// the menu's fonts.
int main(int argc, char** argv) {
    QTemporaryDir runtime;
    vmd::UseOffscreenTestEnvironment(runtime);
    QApplication app(argc, argv);
    vmd::InstallMenuFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
