#pragma once
// Deleting the items selected in the list of measurements: several at once, as one edit.
// Each goes as the picture's delete removes one (later distances move down, the last area
// moves into the place of a deleted one), and the chosen items keep naming theirs.
#include <cstdint>
#include <vector>

#include "document/mode_table.h"

namespace vmd {

class Document;

struct ListedDeletion {
    std::vector<int32_t> distances;  // indices into the lists, counted from 1, any order
    std::vector<int32_t> areas;
};

// What to ask before: deleting every distance or every area asks as the Edit menu's
// 全て削除する does; fewer items go without a question, as the picture's delete of one.
std::vector<const char*> ListedDeletionQuestions(const Document& doc, const ListedDeletion& items);
// The name of the step, as undo shows it.
const char* ListedDeletionName(const Document& doc, const ListedDeletion& items);
// Deletes the items that exist; true when any did.
bool DeleteListedItems(Document& doc, const ListedDeletion& items);

// The mode to go on in after a delete: a delete mode with nothing left to delete ends, as
// after the picture's delete.
Mode ModeAfterListedDelete(const Document& doc);

}  // namespace vmd
