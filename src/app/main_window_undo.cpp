// Undo and redo of the completed edits and cancelling the operation in progress: the two
// commands at the top of the Edit menu with their keys, and Esc. The history itself is the
// session's (document/edit_history.h); here it is shown. All keys of this feature are bound
// here, as window shortcuts.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

#include "app/header_bar.h"
#include "app/main_window.h"
#include "app/measure_list_panel.h"
#include "app/numeric_edit.h"
#include "app/status_bar.h"
#include "document/edit_history.h"
#include "editing/pointer_input.h"
#include "geometry/error_trail.h"

namespace vmd {

namespace {

const QString kUndoPrefix = QStringLiteral("元に戻す: ");
const QString kRedoPrefix = QStringLiteral("やり直し: ");

// A line edit takes Ctrl+Z for its own typing. In the length and price boxes the
// window's undo gets the keys instead: it takes the entry being typed back as a whole, and
// the steps before it as everywhere else.
class WindowKeysFirst : public QObject {
public:
    WindowKeysFirst(QList<QAction*> actions, QObject* parent) : QObject(parent), actions_(std::move(actions)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, e);
        const QKeySequence pressed(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* a : actions_)
            if (a->shortcuts().contains(pressed)) return true;  // not overridden: the shortcut fires
        return QObject::eventFilter(watched, e);
    }

private:
    QList<QAction*> actions_;
};

}  // namespace

void MainWindow::bindUndoCommands() {
    QAction* undo = action(QStringLiteral("undo"));
    QAction* redo = action(QStringLiteral("redo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    bind(QStringLiteral("undo"), "mnUndoClick", [this] { undo(); });
    bind(QStringLiteral("redo"), "mnRedoClick", [this] { redo(); });

    auto* cancel = new QAction(this);
    cancel->setObjectName(QStringLiteral("cancelOperation"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(cancel);  // no menu item: Esc alone
    bind(cancel->objectName(), nullptr, [this] {
        if (hasPicture()) pointer_->CancelOperation();
    });

    auto* keys = new WindowKeysFirst({undo, redo}, this);
    for (NumericEdit* box : {header_->widthBox(), header_->heightBox(), header_->unitPriceBox()}) {
        box->installEventFilter(keys);
        connect(box, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { finishEntry(); }); });
    }
}

void MainWindow::recordEdit(const std::string& name) {
    // Every completed edit passes here, so the list follows it without listening to
    // repaints, which zooming and panning cause by the dozen.
    if (measureList_) measureList_->scheduleRefresh();
    // While a box is typed into, each key is shown as an edit; the entry is one step,
    // kept when it is finished.
    if (typing_) return;
    // An entry still open when another edit completes goes into that edit's step.
    entryName_ = nullptr;
    session_.history().Record(name, doc_);
    updateUndoCommands();
}

void MainWindow::finishEntry() {
    if (!entryName_) return;
    const char* name = std::exchange(entryName_, nullptr);
    session_.history().Record(name, doc_);
    updateUndoCommands();
}

// The first undo during an operation in progress cancels only the operation.
void MainWindow::undo() {
    if (hasPicture() && pointer_->OperationInProgress()) {
        pointer_->CancelOperation();
        return;
    }
    EditHistory& history = session_.history();
    const QString name = QString::fromStdString(history.UndoName());
    if (history.Undo(doc_)) showRestored(kUndoPrefix + name);
}

void MainWindow::redo() {
    if (hasPicture() && pointer_->OperationInProgress()) pointer_->CancelOperation();
    EditHistory& history = session_.history();
    const QString name = QString::fromStdString(history.RedoName());
    if (history.Redo(doc_)) showRestored(kRedoPrefix + name);
}

// The mode starts afresh on the restored measurements; the boxes, the plane, the result
// line and the picture show them.
void MainWindow::showRestored(const QString& statusText) {
    showPlane();
    setMode(doc_.mode());
    repaintView();
    status_->panel(2)->setText(statusText);
    emit measurementsRestored();
}

void MainWindow::updateUndoCommands() {
    const EditHistory& history = session_.history();
    QAction* undo = action(QStringLiteral("undo"));
    QAction* redo = action(QStringLiteral("redo"));
    undo->setEnabled(history.CanUndo() || (hasPicture() && pointer_->OperationInProgress()));
    redo->setEnabled(history.CanRedo());
    undo->setStatusTip(history.CanUndo() ? kUndoPrefix + QString::fromStdString(history.UndoName()) : QString());
    redo->setStatusTip(history.CanRedo() ? kRedoPrefix + QString::fromStdString(history.RedoName()) : QString());
}

}  // namespace vmd
