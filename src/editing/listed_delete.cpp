/*
 * Reduces a list selection to the indices that exist, and derives from them the questions to ask,
 * the step's name and the deletion itself. The questions and the name compare the selection with
 * the document's current counts, so both have to be obtained before DeleteListedItems changes
 * those counts. ModeAfterListedDelete looks at what remains and so belongs after it.
 */
#include "editing/listed_delete.h"

#include <algorithm>
#include <functional>

#include "document/document.h"
#include "document/edit_names.h"
#include "editing/edit_menu_rules.h"

namespace vmd {

namespace {

// The existing indices, each once, highest first: deleting from the end leaves the
// indices still to go where they were.
std::vector<int32_t> Existing(std::vector<int32_t> indices, int32_t count) {
    std::erase_if(indices, [count](int32_t k) { return k < 1 || k > count; });
    std::sort(indices.begin(), indices.end(), std::greater<>());
    // unique drops only adjacent repeats, so it relies on the sort: {3, 1, 3} becomes 3, 3, 1 and
    // then 3, 1.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

struct Counted {
    size_t distances = 0, areas = 0;
    bool allDistances = false, allAreas = false;
};

Counted CountOf(const Document& doc, const ListedDeletion& items) {
    Counted c;
    c.distances = Existing(items.distances, doc.Plane.DistanceCount).size();
    c.areas = Existing(items.areas, doc.Plane.SpaceCount).size();
    // Without the > 0, a document with no distances would count as deleting all of them, since 0
    // equals 0.
    c.allDistances = c.distances > 0 && c.distances == size_t(doc.Plane.DistanceCount);
    c.allAreas = c.areas > 0 && c.areas == size_t(doc.Plane.SpaceCount);
    return c;
}

}  // namespace

std::vector<const char*> ListedDeletionQuestions(const Document& doc, const ListedDeletion& items) {
    const Counted c = CountOf(doc, items);
    std::vector<const char*> questions;
    if (c.allDistances) questions.push_back(kDistanceAllDelQuestion);
    if (c.allAreas) questions.push_back(kSpaceAllDelQuestion);
    return questions;
}

const char* ListedDeletionName(const Document& doc, const ListedDeletion& items) {
    const Counted c = CountOf(doc, items);
    if (c.distances > 0 && c.areas > 0) return kEditListedDelete;
    if (c.distances > 0) return c.allDistances ? kEditDistanceAllDelete : EditNameOf(Mode::DistanceDelete);
    // Also reached when no index is valid.
    return c.allAreas ? kEditSpaceAllDelete : EditNameOf(Mode::SpaceDelete);
}

bool DeleteListedItems(Document& doc, const ListedDeletion& items) {
    const std::vector<int32_t> distances = Existing(items.distances, doc.Plane.DistanceCount);
    const std::vector<int32_t> areas = Existing(items.areas, doc.Plane.SpaceCount);
    for (const int32_t k : distances) {
        doc.RemoveDistance(k);
        // Later distances move down by one, and the choice with them: with 4 chosen, deleting 3
        // and then 1 takes it to 3 and then 2.
        if (doc.SelDistanceNo == k) doc.SelDistanceNo = 0;
        else if (doc.SelDistanceNo > k) doc.SelDistanceNo = doc.SelDistanceNo - 1;
    }
    for (const int32_t k : areas) {
        // Read before the removal lowers the count. With four areas and 4 chosen, deleting 2 moves
        // the choice to 2; deleting 1 then has last = 3 and leaves it there.
        const int32_t last = doc.Plane.SpaceCount;
        doc.RemoveSpace(k);
        if (doc.SelSpaceNo == k) doc.SelSpaceNo = 0;
        else if (doc.SelSpaceNo == last) doc.SelSpaceNo = k;
    }
    return !distances.empty() || !areas.empty();
}

Mode ModeAfterListedDelete(const Document& doc) {
    const Mode mode = doc.mode();
    if ((mode == Mode::DistanceDelete && doc.Plane.DistanceCount == 0) ||
        (mode == Mode::SpaceDelete && doc.Plane.SpaceCount == 0))
        return Mode::Idle;
    return mode;
}

}  // namespace vmd
