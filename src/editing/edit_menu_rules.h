#pragma once
// What the Edit menu's commands do to the document itself; the window asks the questions
// and shows the result.
#include "document/mode_table.h"
#include "geometry/records.h"

namespace vmd {

class Document;

// A new reference rectangle would throw away work built on the old one.
bool NewReferenceLosesWork(const Document& doc);
// The reference input the command starts: in the two-plane setting the one-point input
// or the six-point one, else the four corners.
Mode ReferenceInputMode(const Document& doc, bool onePoint);
bool ReferenceSet(const Document& doc);
bool BaseLinesSet(const Document& doc);
// Where the cross line's trace starts from: the second vanishing point.
TDPoint CrossLineAnchor(const Document& doc);
// What deleting every distance or every area asks first.
inline constexpr const char* kDistanceAllDelQuestion = "現在設定されている２点間の距離をすべて消去します。よろしいですか？";
inline constexpr const char* kSpaceAllDelQuestion = "現在設定されている面積範囲をすべて消去します。よろしいですか？";
// All groups. The selection goes too, so the result line never names a deleted item.
void DeleteAllDistances(Document& doc);
void DeleteAllAreas(Document& doc);
// SHIFT + double click on the status bar shows or hides the picture's corner marks.
void ToggleImageCorners(Document& doc);

// What the window shows of the document's state besides its measurements.
struct ShownState {
    Mode mode = Mode::Idle;
    int setting = 1;  // 1..4
    int group = 0;    // 0..5
    int plane = 0;    // 0 one plane; 1 or 2 in the two-plane setting
    int step = 0;     // points accepted in the operation in progress
};
ShownState ShownStateOf(const Document& doc);

}  // namespace vmd
