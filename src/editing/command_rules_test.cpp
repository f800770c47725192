/*
 * Checks the enabling rules, the button of a mode and the guidance texts on documents whose fields
 * are mostly set by hand. Enabled evaluates the rule anew on every call, so a test changes a field
 * and asks again to see the effect of that field alone.
 */
#include "editing/command_rules.h"

#include <gtest/gtest.h>

#include "editing/status_guidance.h"

namespace vmd {
namespace {

// An unknown name is reported as a failure besides returning false; otherwise an EXPECT_FALSE on a
// misspelt or removed control would pass unnoticed.
bool Enabled(const char* name, const Document& doc, bool image) {
    for (const CommandRule& r : CommandRules())
        if (r.name == QLatin1String(name)) return r.holds(doc, image);
    ADD_FAILURE() << "no rule for " << name;
    return false;
}

// The flag alone makes a reference here: the rules read BaseState, not the corners, which keep
// their defaults.
Document WithReference() {
    Document doc;
    doc.Plane.Base.BaseState = 1;
    return doc;
}

TEST(CommandRules, FollowThePictureTheReferenceAndTheLists) {
    Document empty;
    EXPECT_FALSE(Enabled("zoomAll", empty, false));
    EXPECT_TRUE(Enabled("zoomAll", empty, true));
    EXPECT_FALSE(Enabled("measureDistance", empty, true));
    EXPECT_TRUE(Enabled("measureDistance", WithReference(), true));
    EXPECT_FALSE(Enabled("measureDistance", WithReference(), false));

    Document distances = WithReference();
    distances.AddDistance({1, 1}, {5, 5}, false);
    EXPECT_TRUE(Enabled("deleteDistance", distances, true));
    EXPECT_FALSE(Enabled("correctDistance", distances, true)) << "no cross line";
    EXPECT_FALSE(Enabled("removeDistanceCorrection", distances, true));
    // Group 3 differs from the document's current group, which shows that the removal rule ignores
    // groups.
    distances.Plane.DistanceList[1].Group = 3;
    distances.Plane.DistanceList[1].CorrectionOn = 1;
    EXPECT_TRUE(Enabled("removeDistanceCorrection", distances, true)) << "a corrected distance of any group";
    // Set last on purpose of the order: the checks above show that removing a correction needs no
    // cross line, while making one does.
    distances.Cross.CrossLineSet = 1;
    EXPECT_TRUE(Enabled("correctDistance", distances, true));
}

// A fresh document is in the one-plane setting, so the reference alone does not enable these
// controls; CurrentPlane 2 does, and the lock waits for mode code 4, which is
// Mode::ReferenceAdjust.
TEST(CommandRules, TwoPlaneControlsNeedTheTwoPlaneSettingAndTheLockAlsoModeFour) {
    Document doc = WithReference();
    EXPECT_FALSE(Enabled("referenceOnePointButton", doc, true));
    EXPECT_FALSE(Enabled("switchPlane", doc, true));
    doc.CurrentPlane = 2;
    EXPECT_TRUE(Enabled("referenceOnePointButton", doc, true));
    EXPECT_TRUE(Enabled("autoPlaneSwitchCheck", doc, true));
    EXPECT_FALSE(Enabled("lockBaseLinesCheck", doc, true));
    doc.ModeCode = 4;
    EXPECT_TRUE(Enabled("lockBaseLinesCheck", doc, true));
}

// Modes 1 and 3 share one button, so a button name cannot be turned back into a mode. Modes 0 and
// 13 have none.
TEST(ModeButtonName, NamesTheButtonShownPressed) {
    EXPECT_EQ(ModeButtonName(1), QStringLiteral("referenceButton"));
    EXPECT_EQ(ModeButtonName(3), QStringLiteral("referenceButton"));
    EXPECT_EQ(ModeButtonName(11), QStringLiteral("deleteDistanceButton"));
    EXPECT_EQ(ModeButtonName(25), QStringLiteral("zoomInButton"));
    EXPECT_TRUE(ModeButtonName(0).isEmpty());
    EXPECT_TRUE(ModeButtonName(13).isEmpty());
}

// The step counts the points already accepted, so the text speaks of the next one: mode 1 at step
// 2 asks for the third corner.
TEST(StatusGuidance, TextsOfTheModesAndTheirProgress) {
    struct Case {
        uint8_t mode;
        int32_t step;
        bool polygon;
        const char* text;
    } cases[] = {
        {0, 0, false, ""},
        {1, 2, false, "[基準矩形を設定する]　基準となる矩形をマウス㊧ボタンで指示[3点目]。㊨ボタンで前点のやり直し"},
        {3, 4, false, "[基準（６点入力）を設定する]　基準となる右基準線（上）をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
        {10, 1, false,
         "[距離を求める・２点間の距離を求める]　求めたい距離のもう一方の端点の位置をマウス㊧ボタンで指示([SHIFT]=直交)。㊨ボタンで１点目のやり直し"},
        {15, 0, true, "[面積を求める・加算]　求めたい面積の範囲をマウス㊧ボタンで指示"},
        {16, 1, false, "[面積を求める・減算]　求めたい面積矩形の対角をマウス㊧ボタンで指示。㊨ボタンで前点のやり直し"},
        {24, 1, false, "[画像範囲]　必要とする画像の範囲をマウス㊧ボタンで指示。㊨ボタンで１点目のやり直し"},
    };
    // The mode's own text whole, the keys that place a point after it while one is awaited.
    const QString keys = QStringLiteral("　（矢印キーで移動・Spaceで決定）");
    // The ASSERT guards the dereference below it. Mode 0 awaits no point, so its text is expected
    // without the key hint.
    for (const Case& c : cases) {
        const auto text = StatusGuidance(c.mode, c.step, c.polygon);
        ASSERT_TRUE(text.has_value()) << int(c.mode);
        EXPECT_EQ(*text, QString::fromUtf8(c.text) + (c.mode == 0 ? QString() : keys)) << int(c.mode);
    }
    // No value differs from the empty text of mode 0: these modes supply no guidance at all.
    for (uint8_t keeps : {22, 25, 26}) EXPECT_FALSE(StatusGuidance(keeps, 0, false).has_value()) << int(keeps);
}

}  // namespace
}  // namespace vmd
