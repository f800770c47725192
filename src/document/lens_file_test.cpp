/*
 * Checks that lens profiles survive encoding and decoding, that unusable text is refused with a
 * reason, and that the folder search picks the right profile. Most tests start from the profile
 * made by Sample, whose encoded text is either read back, altered in one place, or written to a
 * scratch folder under several names.
 */
#include "document/lens_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "document/file_test_support.h"

namespace vmd {
namespace {

using testing_files::ScratchFolder;

// The values cover the cases of the number and string writing: quotes inside the make, a whole
// number in fy, negative values and small ones such as 1e-4.
LensProfile Sample() {
    LensProfile p;
    p.Make = "Acme \"Pro\"";
    p.Model = "Phone 1";
    p.Width = 4000;
    p.Height = 3000;
    p.fx = 3200.125;
    p.fy = 3190;
    p.cx = 2010.5;
    p.cy = 1495.25;
    p.k1 = -0.1;
    p.k2 = 0.0213;
    p.p1 = 1e-4;
    p.p2 = -7.5e-4;
    p.k3 = 0;
    p.ReprojectionError = 0.173;
    return p;
}

// Binary mode keeps the line ends as given. The temporary stream closes at the end of the
// statement, so the text is on disk before a search reads it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(LensFile, RoundTripsEveryValueExactly) {
    const LensProfile p = Sample();
    const std::optional<LensProfile> back = DecodeLensProfile(EncodeLensProfile(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, p);
}

// The form OpenCV's calibration sample writes (data over several lines, four coefficients,
// keys we do not use), with our two camera keys added.
TEST(LensFile, ReadsTheFormOfOpenCvsSample) {
    const std::string text =
        "%YAML:1.0\n---\ncalibration_time: \"Mon Dec 14 2026\"\nimage_width: 640\nimage_height: 480\n"
        "board_width: 9\nflags: 0\ncamera_make: Canon\ncamera_model: \"EOS 5\"\n"
        "camera_matrix: !!opencv-matrix\n   rows: 3\n   cols: 3\n   dt: d\n"
        "   data: [ 5.3e+02, 0., 3.4e+02, 0.,\n       5.3e+02, 2.3e+02, 0., 0., 1. ]\n"
        "distortion_coefficients: !!opencv-matrix\n   rows: 4\n   cols: 1\n   dt: d\n"
        "   data: [ -2.6e-01, 1e-01, 1e-03,\n       -2e-04 ]\navg_reprojection_error: 4.1e-01\n"
        "per_view_reprojection_errors: !!opencv-matrix\n   rows: 20\n   cols: 1\n   dt: f\n   data: [ " +
        [] {
            std::string many;
            for (int i = 0; i < 20; ++i) many += "1.5e-01,\n ";
            return many;
        }() + "0.2 ]\n";
    std::string why;
    const std::optional<LensProfile> p = DecodeLensProfile(text, &why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->Make, "Canon");
    EXPECT_EQ(p->Model, "EOS 5");
    EXPECT_EQ(p->Width, 640);
    EXPECT_EQ(p->fy, 530);
    EXPECT_EQ(p->cy, 230);
    EXPECT_EQ(p->k1, -0.26);
    EXPECT_EQ(p->p2, -2e-4);
    // Only four coefficients are given, so k3 falls back to 0.
    EXPECT_EQ(p->k3, 0);
    EXPECT_DOUBLE_EQ(p->ReprojectionError, 0.41);
}

TEST(LensFile, RefusesWhatIsNotAUsableProfile) {
    const std::string good = EncodeLensProfile(Sample());
    // Changes the first occurrence in a copy of the good text. `from` must occur there: otherwise
    // find gives npos and replace throws. "rows: 3" therefore alters the camera matrix, which is
    // written before the distortion.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no distortion", good.substr(0, good.find("distortion_coefficients"))},
        {"camera matrix 2x3", replaced("rows: 3", "rows: 2")},
        {"text in data", replaced("0., 1. ]", "zero, 1. ]")},
        {"not a number", replaced("3200.125", "nan")},
        {"zero focal length", replaced("3200.125", "0.")},
        {"skewed matrix", replaced("3200.125, 0.,", "3200.125, 3.,")},
        {"rational model", replaced("cols: 5", "cols: 6").replace(good.find(", 0. ]\navg"), 6, ", 0., 0.5 ]\navg")},
        {"unclosed data", good.substr(0, good.find(" ]\navg"))},
        {"no size", replaced("image_width: 4000", "image_width: -4")},
        {"too large a file", good + std::string(kMaxLensFileBytes, '#')},
        {"endless data", replaced("0., 1. ]", [] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += "1, ";
             return s + "1. ]";
         }())},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(DecodeLensProfile(c.text, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(LensFile, FindsTheProfileOfTheCameraAndSizeInTheFolder) {
    ScratchFolder data;
    const std::string folder = LensFolder(data.path());
    std::filesystem::create_directories(folder);
    LensProfile other = Sample();
    other.Model = "Phone 2";
    LensProfile small = Sample();
    small.Width = 2000;
    small.Height = 1500;
    small.fx = 1600;
    WriteText(folder + "/a.yml", EncodeLensProfile(other));
    WriteText(folder + "/b.yaml", EncodeLensProfile(small));
    WriteText(folder + "/c.yml", "not a profile");
    WriteText(folder + "/d.yml", EncodeLensProfile(Sample()));
    WriteText(folder + "/e.txt", EncodeLensProfile(Sample()));

    // Passes over a.yml for its model, b.yaml for its size and c.yml because it does not decode,
    // then takes d.yml. The make is given in another case and still matches.
    EXPECT_EQ(FindLensProfile(folder, "acme \"pro\"", "Phone 1", 4000, 3000), Sample());
    // The same camera at half the size gets its own profile, recognised by its halved focal
    // length.
    EXPECT_EQ(FindLensProfile(folder, "Acme \"Pro\"", "Phone 1", 2000, 1500)->fx, 1600);
    EXPECT_FALSE(FindLensProfile(folder, "Acme \"Pro\"", "Phone 3", 4000, 3000));
    EXPECT_FALSE(FindLensProfile(folder, "", "", 4000, 3000));
    EXPECT_FALSE(FindLensProfile(data.path() + "/none", "Acme \"Pro\"", "Phone 1", 4000, 3000));
    // A picture shown turned: the profile comes turned alike.
    EXPECT_EQ(FindLensProfile(folder, "Acme \"Pro\"", "Phone 1", 4000, 3000, 1), QuarterTurned(Sample(), true));
}

TEST(LensFile, FileNameKeepsOnlyPlainCharacters) {
    LensProfile p;
    p.Make = "NIKON CORP.";
    p.Model = "D/7500";
    // The space, the full stop and the slash each become an underscore. The one after CORP is
    // followed by the joining underscore, hence the double.
    EXPECT_EQ(LensFileName(p), "NIKON_CORP__D_7500.yml");
}

}  // namespace
}  // namespace vmd
