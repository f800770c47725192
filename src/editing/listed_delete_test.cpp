// Deleting the items selected in the list: what is left, what stays chosen, what is asked
// and what the step is called.
#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "editing/listed_delete.h"

namespace vmd {
namespace {

std::vector<TDPoint> Square(double x) { return {{x, 40}, {x + 30, 40}, {x + 30, 70}, {x, 70}, {x, 40}}; }

// Four distances, the first three chained, and four areas; each item tells itself by
// its first point's x (distances 10, 20, 30, 40; areas 100, 200, 300, 400).
Document Measured() {
    Document doc;
    doc.Init();
    for (int i = 1; i <= 4; ++i) doc.AddDistance({10.0 * i, 10}, {10.0 * i + 5, 90}, i < 3);
    doc.DropPendingLink();
    for (int i = 1; i <= 4; ++i) doc.AddSpace(Square(100.0 * i), i % 2 == 1, "");
    return doc;
}

std::string Left(const Document& doc) {
    std::string out;
    for (int i = 1; i <= doc.Plane.DistanceCount; ++i) out += std::to_string(int(doc.Plane.DistanceList[i].P1.x)) + " ";
    out += "|";
    for (int i = 1; i <= doc.Plane.SpaceCount; ++i) out += " " + std::to_string(int(doc.Plane.SpaceList[i].Points[0].x));
    return out;
}

TEST(DeleteListedItems, EachGoesAsThePicturesDeleteRemovesItAndTheChosenOnesFollow) {
    struct Case {
        const char* name;
        ListedDeletion items;
        int chosenDistance, chosenArea;  // before
        const char* left;
        int chosenDistanceAfter, chosenAreaAfter;
    } cases[] = {
        {"one distance", {{2}, {}}, 3, 0, "10 30 40 | 100 200 300 400", 2, 0},
        {"distances in any order, twice", {{3, 1, 3}, {}}, 4, 0, "20 40 | 100 200 300 400", 2, 0},
        {"the chosen one goes", {{4}, {}}, 4, 0, "10 20 30 | 100 200 300 400", 0, 0},
        // The last area moves into the place of a deleted one, as on the picture.
        {"areas", {{}, {1, 2}}, 0, 4, "10 20 30 40 | 300 400", 0, 2},
        {"both kinds", {{1}, {4}}, 2, 3, "20 30 40 | 100 200 300", 1, 3},
        {"numbers that name no item", {{0, 9}, {-1, 5}}, 1, 1, "10 20 30 40 | 100 200 300 400", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = Measured();
        doc.SelDistanceNo = c.chosenDistance;
        doc.SelSpaceNo = c.chosenArea;
        const bool any = DeleteListedItems(doc, c.items);
        EXPECT_EQ(any, std::string(c.left) != "10 20 30 40 | 100 200 300 400");
        EXPECT_EQ(Left(doc), c.left);
        EXPECT_EQ(doc.SelDistanceNo, c.chosenDistanceAfter);
        EXPECT_EQ(doc.SelSpaceNo, c.chosenAreaAfter);
    }
}

TEST(DeleteListedItems, TheChainIsCutWhereADistanceWent) {
    Document doc = Measured();
    ASSERT_EQ(doc.Plane.DistanceList[1].Next, 2);
    DeleteListedItems(doc, {{2}, {}});
    EXPECT_EQ(doc.Plane.DistanceList[1].Next, 0);
    EXPECT_EQ(doc.Plane.DistanceList[2].Prev, 0);  // the old third
}

TEST(ListedDeletion, EveryItemOfAKindAsksAsDeletingAllDoesAndNamesTheStep) {
    const char* distancesAll = "現在設定されている２点間の距離をすべて消去します。よろしいですか？";
    const char* areasAll = "現在設定されている面積範囲をすべて消去します。よろしいですか？";
    struct Case {
        ListedDeletion items;
        std::vector<std::string> questions;
        std::string name;
    } cases[] = {
        {{{1}, {}}, {}, "距離削除"},
        {{{}, {2, 3}}, {}, "面積削除"},
        {{{1}, {2}}, {}, "距離・面積削除"},
        {{{1, 2, 3, 4}, {}}, {distancesAll}, "距離全削除"},
        {{{}, {4, 3, 2, 1}}, {areasAll}, "面積全削除"},
        {{{1, 2, 3, 4}, {1, 2, 3, 4}}, {distancesAll, areasAll}, "距離・面積削除"},
        {{{1, 1, 2, 3}, {}}, {}, "距離削除"},  // the same row twice is still three distances
    };
    const Document doc = Measured();
    for (const Case& c : cases) {
        const std::vector<const char*> asked = ListedDeletionQuestions(doc, c.items);
        EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.end()), c.questions) << c.name;
        EXPECT_EQ(ListedDeletionName(doc, c.items), c.name);
    }
}

}  // namespace
}  // namespace vmd
