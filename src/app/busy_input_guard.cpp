/*
 * Installs itself on the application object, so one guard sees events before the window or a child
 * widget receives them, from construction to destruction. Returning true swallows an event; false
 * lets it go on, as for paints and timers.
 */
#include "app/busy_input_guard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vmd {

BusyInputGuard::BusyInputGuard(QWidget& window, std::function<void()> onEscape)
    : window_(window), onEscape_(std::move(onEscape)) {
    qApp->installEventFilter(this);
}

BusyInputGuard::~BusyInputGuard() { qApp->removeEventFilter(this); }

bool BusyInputGuard::aimedAtWindow(QObject* watched) const {
    // A dialog is its own window(), so it fails this comparison even when the guarded window is
    // its parent.
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == &window_;
    // The menu commands' actions belong to the window itself.
    return qobject_cast<QAction*>(watched) && watched->parent() == &window_;
}

bool BusyInputGuard::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
        if (!aimedAtWindow(watched)) return false;
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape && onEscape_) onEscape_();
        return true;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return aimedAtWindow(watched);
    case QEvent::Close:
        if (watched != &window_) return false;
        // A close event starts out accepted; swallowing it without ignore() would still let the
        // close go through.
        e->ignore();
        return true;
    default:
        return false;
    }
}

}  // namespace vmd
