#pragma once
// The short names of edits that the undo and redo commands show ("元に戻す: 距離計測"),
// taken from the words of the modes and commands that make them.
#include "document/mode_table.h"

namespace vmd {

// The edit a click completes in `mode`; a general name for a mode that edits nothing.
const char* EditNameOf(Mode mode);

// Edits made by commands rather than by clicks.
inline constexpr const char* kEditReset = "最初から";
inline constexpr const char* kEditDistanceAllDelete = "距離全削除";
inline constexpr const char* kEditSpaceAllDelete = "面積全削除";
// Distances and areas deleted together from the list of measurements.
inline constexpr const char* kEditListedDelete = "距離・面積削除";
inline constexpr const char* kWidthEntry = "基準Ｗ入力";
inline constexpr const char* kHeightEntry = "基準Ｈ入力";
inline constexpr const char* kUnitPriceEntry = "単価入力";
inline constexpr const char* kEditGroup = "グループ切換";
inline constexpr const char* kEditLens = "レンズ補正";

}  // namespace vmd
