// The lens choice of a picture: kept in its setting files in a tail older readers never
// reach, and applied to the values while the clicks stay as they are.
#include "document/lens_use.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/document.h"
#include "document/file_test_support.h"
#include "document/setting_file.h"
#include "document/work_files.h"
#include "geometry/errors.h"
#include "geometry/lens_model.h"
#include "geometry/measure.h"
#include "geometry/uncertainty.h"

namespace vmd {
namespace {

using testing_files::P;
using testing_files::SampleEffects;
using testing_files::SamplePlane;
using testing_files::ScratchFolder;
using testing_files::ScriptedPrompter;

LensProfile Barrel() {
    LensProfile p;
    p.Make = "Acme";
    p.Model = "Phone 1";
    p.Width = 1600;
    p.Height = 1200;
    p.fx = p.fy = 1300;
    p.cx = 800;
    p.cy = 600;
    p.k1 = -0.1;
    p.k2 = 0.01;
    return p;
}

LensUse Applied() { return LensUse{LensUse::Applied, Barrel()}; }

std::string Encode(const TPlane& p, const LensUse& lens = {}) {
    return EncodeSettingFile(p, p.ReferenceW, p.ReferenceH, SampleEffects(), lens);
}

TEST(LensTail, IsLeftOutWithoutAChoiceAndFollowsTheOldBytesWithOne) {
    const TPlane plane = SamplePlane();
    const std::string old = Encode(plane);
    EXPECT_EQ(Encode(plane, LensUse{}), old);
    for (const LensUse& lens : {Applied(), LensUse{LensUse::Declined, Barrel()}}) {
        const std::string withTail = Encode(plane, lens);
        // A reader that stops after the image processing reads the very same file.
        ASSERT_GT(withTail.size(), old.size());
        EXPECT_EQ(withTail.substr(0, old.size()), old);
        const std::optional<SettingFileContent> back = DecodeSettingFile(withTail, "1.tmp");
        ASSERT_TRUE(back && back->Lens);
        EXPECT_EQ(*back->Lens, lens);
        EXPECT_EQ(back->Plane.DistanceList, plane.DistanceList);
    }
    EXPECT_FALSE(DecodeSettingFile(old, "1.tmp")->Lens);
}

TEST(LensTail, ForeignBytesAreIgnoredAndADamagedTailIsAnError) {
    const std::string old = Encode(SamplePlane());
    const std::string tail = Encode(SamplePlane(), Applied()).substr(old.size());
    // Not ours (a later writer's) or a later form of ours: read as if absent.
    EXPECT_FALSE(DecodeSettingFile(old + "something else", "1.tmp")->Lens);
    std::string later = tail;
    later[7] = 2;
    EXPECT_FALSE(DecodeSettingFile(old + later, "1.tmp")->Lens);
    // Ours, cut short at every length, or with an impossible choice or profile.
    for (size_t n = 9; n < tail.size(); ++n)
        EXPECT_THROW(DecodeSettingFile(old + tail.substr(0, n), "1.tmp"), FileError) << n;
    std::string choice = tail;
    choice[8] = 7;
    EXPECT_THROW(DecodeSettingFile(old + choice, "1.tmp"), FileError);
    LensUse zeroFocal = Applied();
    zeroFocal.Profile.fx = 0;
    EXPECT_THROW(DecodeSettingFile(Encode(SamplePlane(), zeroFocal), "1.tmp"), FileError);
}

TEST(LensTail, TheChoiceIsThePicturesAndSurvivesSettingsSavedWithoutIt) {
    ScratchFolder temp;
    ScriptedPrompter prompter;
    Document doc;
    doc.Plane = SamplePlane();
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 2, prompter));  // before the choice: no tail
    doc.Lens = Applied();
    ASSERT_TRUE(SaveTemp(doc, temp.path(), 1, prompter));

    Document loaded;
    LoadTemp(loaded, temp.path(), 1);
    EXPECT_EQ(loaded.Lens, Applied());
    LoadTemp(loaded, temp.path(), 2);
    EXPECT_EQ(loaded.Lens, Applied());
    loaded.Init();  // another picture
    EXPECT_EQ(loaded.Lens, LensUse{});
}

// A plane of a 1600 x 1200 picture from a lens with barrel distortion: the reference
// rectangle and a distance near the edge, given where a pinhole camera would see them.
struct Scene {
    TDPoint reference[4] = {{500, 400}, {1100, 400}, {1100, 800}, {500, 800}};  // 1000 x 666.67 mm
    TDPoint edge[2] = {{60, 80}, {60, 1120}};
};

Document SceneDocument(const Scene& s, const LensProfile* lens) {
    auto seen = [&](TDPoint p) { return lens ? DistortPoint(*lens, p) : p; };
    Document doc;
    doc.WidthText = "1000";
    doc.HeightText = "666.6667";
    TDPoint corners[5];
    for (int i = 0; i < 4; ++i) corners[i + 1] = seen(s.reference[i]);
    EXPECT_TRUE(doc.SetReferenceRectangle(corners));
    doc.AddDistance(seen(s.edge[0]), seen(s.edge[1]), false);
    return doc;
}

double LengthOf(const Document& doc) {
    TDistanceValue v;
    CalcuDistance(doc.measure(), 1, v);
    return v.Length;
}

TEST(LensCorrectedMeasure, ValuesAreThoseOfThePinholePictureAndClicksStayPut) {
    const Scene scene;
    const LensProfile lens = Barrel();
    const double truth = LengthOf(SceneDocument(scene, nullptr));
    Document doc = SceneDocument(scene, &lens);
    const TDistance clicked = doc.Plane.DistanceList[1];
    const double uncorrected = LengthOf(doc);
    EXPECT_GT(std::fabs(uncorrected - truth) / truth, 0.02);
    doc.Lens = Applied();
    EXPECT_NEAR(LengthOf(doc), truth, truth * 1e-5);
    EXPECT_EQ(doc.Plane.DistanceList[1], clicked);
    EXPECT_EQ(doc.asClicked().plane.DistanceList[1], clicked);
    // The values follow an edit made after they were last asked for.
    doc.Plane.DistanceList[1].P2 = doc.Plane.DistanceList[1].P1;
    EXPECT_EQ(LengthOf(doc), 0);
    doc.Lens.Choice = LensUse::Declined;
    EXPECT_EQ(&doc.measure().plane, &doc.Plane);
}

// The parked plane of the two-plane setting is measured through the same lens, and kept
// corrected until it changes, as the current plane is.
TEST(LensCorrectedMeasure, AnotherPlaneIsMeasuredThroughTheLensToo) {
    const Scene scene;
    const LensProfile lens = Barrel();
    const double truth = LengthOf(SceneDocument(scene, nullptr));
    Document doc = SceneDocument(scene, &lens);
    const TPlane other = doc.Plane;
    auto otherLength = [&] {
        TDistanceValue v;
        CalcuDistance(doc.measureOther(other, doc.Cross, doc.WidthText, doc.HeightText), 1, v);
        return v.Length;
    };
    EXPECT_EQ(otherLength(), LengthOf(doc));
    EXPECT_EQ(&doc.measureOther(other, doc.Cross, doc.WidthText, doc.HeightText).plane, &other);
    doc.Lens = Applied();
    EXPECT_NEAR(otherLength(), truth, truth * 1e-5);
    const TPlane* kept = &doc.measureOther(other, doc.Cross, doc.WidthText, doc.HeightText).plane;
    EXPECT_EQ(&doc.measureOther(other, doc.Cross, doc.WidthText, doc.HeightText).plane, kept) << "made once";
    EXPECT_EQ(otherLength(), LengthOf(doc));
}

// The image processing turns the picture a quarter turn: the clicks are points of the turned
// picture, and the profile turns with it.
TEST(LensCorrectedMeasure, APictureTurnedByTheImageProcessingMeasuresAlike) {
    const Scene scene;
    const LensProfile lens = Barrel();
    Document upright = SceneDocument(scene, &lens);
    upright.Lens = Applied();
    const double expected = LengthOf(upright);
    for (const int rotate : {1, 2}) {
        const auto turn = [&](TDPoint p) {
            return rotate == 1 ? TDPoint{lens.Height - 1 - p.y, p.x} : TDPoint{p.y, lens.Width - 1 - p.x};
        };
        Document turned;
        // The rectangle stands on its side now: its width on the screen is its height.
        turned.WidthText = upright.HeightText;
        turned.HeightText = upright.WidthText;
        // The corners in screen order again: top left, top right, bottom right, bottom left.
        TDPoint c[5];
        for (int i = 1; i <= 4; ++i) c[i] = turn(upright.Plane.Base.BasePoint[i]);
        ASSERT_TRUE(turned.SetReferenceRectangle(c));
        turned.AddDistance(turn(upright.Plane.DistanceList[1].P1), turn(upright.Plane.DistanceList[1].P2), false);
        turned.Lens = Applied();
        turned.EffectSettings.Rotate = rotate;
        EXPECT_NEAR(LengthOf(turned), expected, expected * 1e-6) << rotate;
        // The profile not turned: its centre lies elsewhere on the turned picture.
        turned.EffectSettings.Rotate = 0;
        EXPECT_GT(std::fabs(LengthOf(turned) - expected), expected * 2e-4) << rotate;
    }
}

TEST(LensCorrectedMeasure, TheSpreadCarriesTheClicksThroughTheUndistortion) {
    const Scene scene;
    const LensProfile lens = Barrel();
    Document doc = SceneDocument(scene, &lens);
    doc.Lens = Applied();
    // Clicks of 5 pixels: their spread, not the grid's steps, makes the half-width.
    const double withJacobian = MeasureUncertainty(doc.measure(), 5).Distance(1).Length;
    // The same undistorted plane, its clicks taken as if made on it: near the edge the
    // undistortion stretches the picture, so the clicks' spread grows on the way.
    const MeasureContext m = doc.measure();
    const MeasureContext plain{m.plane, m.cross, m.wText, m.hText};
    const double without = MeasureUncertainty(plain, 5).Distance(1).Length;
    // Most of the spread comes from the reference near the middle, where the lens hardly
    // stretches; the end points near the corner add their stretched part.
    EXPECT_GT(withJacobian, without * 1.01);
    EXPECT_LT(withJacobian, without * 1.2);
}

TEST(LensCorrectedMeasure, OrthogonalSnapIsMadeOnThePlaneAndShownWhereTheLensPutsIt) {
    const Scene scene;
    const LensProfile lens = Barrel();
    Document doc = SceneDocument(scene, &lens);
    doc.Lens = Applied();
    // From a clicked anchor near the corner towards a point almost straight below it.
    const TDPoint anchor = DistortPoint(lens, {100, 100});
    const TDPoint near = DistortPoint(lens, {108, 700});
    TDPoint r;
    GetOrthPoint(doc.measure(), anchor, near, r);
    const TDPoint u = *UndistortPoint(lens, r);
    // Undistorted, the snapped point lies straight below the undistorted anchor (the
    // reference's verticals are upright in the pinhole picture).
    EXPECT_NEAR(u.x, 100, 0.01);
    // Made on the clicks as they are, the snap misses the upright by pixels.
    GetOrthPoint(doc.asClicked(), anchor, near, r);
    EXPECT_GT(std::fabs(UndistortPoint(lens, r)->x - 100), 1);
}

}  // namespace
}  // namespace vmd
