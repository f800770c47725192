// Kept labels must read as labels made afresh after any change to what they show.
#include "view/overlay/plane_labels.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "view/overlay/overlay_test_scene.h"

namespace vmd {
namespace {

using namespace overlay_test;

// A document and the regional formats its labels are drawn in.
struct Scene {
    Document doc;
    RegionalFormats fmt = RegionalFormats::Japanese();
};

Scene Survey() {
    Scene s;
    s.doc = SmallSurvey();
    return s;
}

// Reads the labels in a fixed order; the survey's four distances and two areas give 8 texts. The
// loops end at the counts, not at the list sizes, so lowering DistanceCount alone drops a text.
std::vector<QString> Texts(PlaneLabels& labels, const Scene& s, LabelTypesetter& typesetter) {
    const MeasureContext m = s.doc.measure();
    labels.Use(m, s.fmt, typesetter);
    std::vector<QString> texts;
    for (int32_t i = 1; i <= m.plane.DistanceCount; ++i) texts.push_back(labels.Distance(i).text);
    for (int32_t i = 1; i <= m.plane.SpaceCount; ++i) {
        texts.push_back(labels.AreaValue(i).text);
        texts.push_back(labels.AreaName(i).text);
    }
    return texts;
}

struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
};

// The changes add up in one scene, so their order matters: altering k1 shows in the labels only
// because the case before it has set Choice to Applied.
TEST(PlaneLabels, KeptLabelsFollowEveryChangeOfWhatTheyShow) {
    const Change changes[] = {
        {"nothing", [](Scene&) {}},
        {"an end of a chained distance moved", [](Scene& s) { s.doc.Plane.DistanceList[2].P2.x += 20; }},
        {"a chain broken",
         [](Scene& s) {
             // Both sides of the link are cut. Distance 2 now has Prev set and Next 0 and takes
             // over a chain total, while distance 3 has Prev 0 and shows its length alone.
             s.doc.Plane.DistanceList[2].Next = 0;
             s.doc.Plane.DistanceList[3].Prev = 0;
         }},
        {"an area's corner moved", [](Scene& s) { s.doc.Plane.SpaceList[1].Points[2].y += 15; }},
        {"an area slanted", [](Scene& s) { s.doc.Plane.SpaceList[2].SlantV = 30; }},
        {"an area renamed", [](Scene& s) { s.doc.Plane.SpaceList[1].Name = "軒天"; }},
        {"a reference corner moved",
         [](Scene& s) {
             s.doc.Plane.Base.BasePoint[2] = {310, 104};
             s.doc.Recalculate();
         }},
        {"W typed", [](Scene& s) { s.doc.WidthText = "1200"; }},
        {"H typed", [](Scene& s) { s.doc.HeightText = "450"; }},
        {"a lens applied",
         [](Scene& s) {
             s.doc.Lens.Choice = LensUse::Applied;
             s.doc.Lens.Profile = LensProfile{"Maker", "Cam", 640, 480, 600, 600, 320, 240, -0.1, 0.02, 0, 0, 0};
         }},
        {"another lens", [](Scene& s) { s.doc.Lens.Profile.k1 = -0.05; }},
        {"the lens declined", [](Scene& s) { s.doc.Lens.Choice = LensUse::Declined; }},
        {"another decimal separator",
         [](Scene& s) {
             // Both separators change together, so that the decimal and the thousands mark stay
             // different.
             s.fmt.DecimalSeparator = ",";
             s.fmt.ThousandSeparator = ".";
         }},
        {"a distance removed", [](Scene& s) { --s.doc.Plane.DistanceCount; }},
    };
    Scene scene = Survey();
    QImage device(1, 1, QImage::Format_RGB32);
    // One typesetter serves fresh and kept labels, so its id stays the same and only a change in
    // the scene can make the kept texts be laid out again.
    LabelTypesetter typesetter(LabelFont(), &device, true);
    PlaneLabels kept;
    std::vector<QString> before = Texts(kept, scene, typesetter);
    for (const Change& change : changes) {
        change.apply(scene);
        PlaneLabels fresh(false);
        const std::vector<QString> expected = Texts(fresh, scene, typesetter);
        const std::vector<QString> shown = Texts(kept, scene, typesetter);
        EXPECT_EQ(shown, expected) << change.what;
        // Guards the check above: a change that left the texts as they were would let stale labels
        // pass. The std::string makes this compare characters, not pointers.
        if (std::string(change.what) != "nothing") {
            EXPECT_NE(shown, before) << change.what << " changes a label";
        }
        before = shown;
    }
}

TEST(PlaneLabels, AnotherTypesetterLaysTheLabelsAgain) {
    const Scene scene = Survey();
    const MeasureContext m = scene.doc.measure();
    QImage device(1, 1, QImage::Format_RGB32);
    PlaneLabels kept;
    LabelTypesetter small(LabelFont(12), &device, true);
    kept.Use(m, scene.fmt, small);
    // Copied by value, because the next Use empties the slot the returned reference points into.
    const QSize smallSize = kept.Distance(1).size;
    EXPECT_EQ(&kept.Distance(1), &kept.Distance(1)) << "kept, not made again";
    LabelTypesetter large(LabelFont(24), &device, true);
    // Measure and formats are the same as before, so the typesetter's id alone must cause the new
    // layout.
    kept.Use(m, scene.fmt, large);
    EXPECT_GT(kept.Distance(1).size.height(), smallSize.height());
}

}  // namespace
}  // namespace vmd
