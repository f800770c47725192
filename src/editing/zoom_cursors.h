#pragma once
// The zoom-in and zoom-out cursors: a magnifier with a plus or a minus, drawn in code.
#include <QCursor>

namespace vmd {

const QCursor& ZoomInCursor();
const QCursor& ZoomOutCursor();

}  // namespace vmd
