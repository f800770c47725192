/*
 * Reports a left click when the button is released inside the widget.
 */
#include "cdmenu/click_area.h"

#include <QMouseEvent>

namespace vmd {

void ClickArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

}  // namespace vmd
