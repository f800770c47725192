// The document's number texts under a locale whose decimal point is a comma (a German
// or French desktop): W and H keep their values through plane swaps and work files.
#include <gtest/gtest.h>

#include "document/file_test_support.h"
#include "document/work_files.h"
#include "geometry/comma_locale.h"

namespace vmd {
namespace {

using DocumentCommaLocaleTest = CommaLocaleTest;

TEST_F(DocumentCommaLocaleTest, TwoPlaneSwapsKeepWAndH) {
    Document doc;
    doc.CurrentSetting = 4;
    doc.CurrentPlane = 1;
    doc.WidthText = "900.5";
    doc.HeightText = "1234.25";
    doc.SwapBDS();
    doc.SwapBDS();
    EXPECT_EQ(doc.WidthText, "900.5");
    EXPECT_EQ(doc.HeightText, "1234.25");
    EXPECT_EQ(doc.Plane.ReferenceW, 900.5);
}

TEST_F(DocumentCommaLocaleTest, WorkFilesKeepWAndH) {
    testing_files::ScratchFolder temp;
    testing_files::ScriptedPrompter prompter;
    Document doc;
    doc.WidthText = "900.5";
    doc.HeightText = "0.125";
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));
    Document back;
    ASSERT_TRUE(LoadTemp(back, temp.path(), 1));
    EXPECT_EQ(back.WidthText, "900.5");
    EXPECT_EQ(back.HeightText, "0.125");
    EXPECT_EQ(back.Plane.ReferenceW, 900.5);
}

}  // namespace
}  // namespace vmd
