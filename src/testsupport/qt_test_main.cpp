/*
 * Runs Qt tests with a Japanese default locale and test-mode standard paths; the environment is
 * prepared before QApplication is constructed, because that is when the platform is chosen.
 */
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/offscreen_test_env.h"
#include "view/print_info.h"

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    vmd::UseOffscreenTestEnvironment(runtime);
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QApplication app(argc, argv);
    vmd::InstallJapaneseFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
