#include "editing/zoom_cursors.h"

namespace vmd {

const QCursor& ZoomInCursor() {
    static const QCursor c(Qt::CrossCursor);
    return c;
}
const QCursor& ZoomOutCursor() {
    static const QCursor c(Qt::CrossCursor);
    return c;
}

}  // namespace vmd
