#pragma once
// An item chosen in the list of measurements: where it is and which group it is in, and
// choosing it as a right click on it does.
#include <vector>

#include "geometry/records.h"

namespace vmd {

class Document;

struct ListedItem {
    bool exists = false;
    int group = 0;               // the item's own group
    std::vector<TDPoint> points;  // its clicked points, in picture pixels
};

// distance: a distance, else an area; index counts from 1 as the lists do.
ListedItem ListedItemAt(const Document& doc, bool distance, int index);
// Selects the item (its group must be the current one by then).
void SelectListedItem(Document& doc, bool distance, int index);

}  // namespace vmd
