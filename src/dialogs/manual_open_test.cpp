#include "dialogs/manual_open.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "dialogs/desktop_open.h"
#include "dialogs/test_prompter.h"

namespace vmd {
namespace {

TEST(OpenWithDesktop, MissingFileIsCodeTwo) {
    QTemporaryDir dir;
    EXPECT_EQ(OpenWithDesktop(dir.filePath(QStringLiteral("Manual/操作マニュアル.pdf"))), kDesktopOpenFileNotFound);
}

// No opener is passed, so the default one runs; the empty folder makes it fail before a viewer
// could start.
TEST(OpenManual, WithoutAManualFolderTheManualIsNotFound) {
    QTemporaryDir dir;
    TestPrompter prompter;
    OpenManual(dir.path(), prompter);
    ASSERT_EQ(prompter.warnings.size(), 1u);
    EXPECT_EQ(prompter.warnings[0], "'操作マニュアル.pdf' が見つかりません.");
}

TEST(OpenManual, ShellResultsAndTheirMessages) {
    struct Case {
        int result;
        const char* warning;  // nullptr: no message
    } cases[] = {
        {kDesktopOpenFileNotFound, "'操作マニュアル.pdf' が見つかりません."},
        {kDesktopOpenNoAssociation, "'操作マニュアル.pdf' を開くアプリケーションが見つかりません."},
        {kDesktopOpenDone, nullptr},
        {5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        TestPrompter prompter;
        QString asked;
        OpenManual(QStringLiteral("/opt/vmd"), prompter, [&](const QString& path) {
            asked = path;
            return c.result;
        });
        EXPECT_EQ(asked, QStringLiteral("/opt/vmd/Manual/操作マニュアル.pdf"));
        if (c.warning) {
            ASSERT_EQ(prompter.warnings.size(), 1u);
            EXPECT_EQ(prompter.warnings[0], c.warning);
        } else {
            EXPECT_TRUE(prompter.warnings.empty());
        }
    }
}

}  // namespace
}  // namespace vmd
