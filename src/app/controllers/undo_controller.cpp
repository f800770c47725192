#include "app/controllers/undo_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <utility>

#include "app/controllers/command_table.h"
#include "app/controllers/mode_display.h"
#include "app/controllers/shown_picture.h"
#include "app/status_bar.h"
#include "document/work_session.h"
#include "editing/pointer_input.h"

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

UndoController::UndoController(WorkSession& session, CommandTable& commands, ModeDisplay& display,
                               MainStatusBar& status, const ShownPicture& picture, QObject* parent)
    : QObject(parent), session_(session), commands_(commands), display_(display), status_(status), picture_(picture) {
    QAction* undoAction = commands_.action(QStringLiteral("undo"));
    QAction* redoAction = commands_.action(QStringLiteral("redo"));
    undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    commands_.bind(QStringLiteral("undo"), "mnUndoClick", [this] { undo(); });
    commands_.bind(QStringLiteral("redo"), "mnRedoClick", [this] { redo(); });

    auto* cancel = new QAction(&commands_.window());
    cancel->setObjectName(QStringLiteral("cancelOperation"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    commands_.window().addAction(cancel);  // no menu item: Esc alone
    commands_.bind(cancel->objectName(), nullptr, [this] {
        if (picture_.has()) pointer_->CancelOperation();
    });
    // What was typed into a box before is a step of its own, before the command's.
    commands_.setBeforeCommand([this] { finishEntry(); });
    connect(&display_, &ModeDisplay::guidanceShown, this, [this] { updateCommands(); });
}

void UndoController::watchEntryBoxes(const std::vector<QLineEdit*>& boxes) {
    auto* keys =
        new WindowKeysFirst({commands_.action(QStringLiteral("undo")), commands_.action(QStringLiteral("redo"))}, this);
    for (QLineEdit* box : boxes) {
        box->installEventFilter(keys);
        connect(box, &QLineEdit::editingFinished, this, [this] { commands_.runGuarded([this] { finishEntry(); }); });
    }
}

bool UndoController::operationInProgress() const { return picture_.has() && pointer_->OperationInProgress(); }

void UndoController::recordEdit(const std::string& name) {
    // Every completed edit passes here, so whatever lists the measurements follows it
    // without listening to repaints, which zooming and panning cause by the dozen.
    emit editCompleted();
    // While a box is typed into, each key is shown as an edit; the entry is one step,
    // kept when it is finished.
    if (typing_) return;
    // An entry still open when another edit completes goes into that edit's step.
    entryName_ = nullptr;
    session_.history().Record(name, session_.document());
    updateCommands();
}

void UndoController::entryTyped(const char* entry, const std::function<void()>& show) {
    // Undo takes the whole entry back, not key by key.
    entryName_ = entry;
    const QScopedValueRollback typing(typing_, true);
    commands_.runGuarded(show);
}

void UndoController::finishEntry() {
    if (!entryName_) return;
    const char* name = std::exchange(entryName_, nullptr);
    session_.history().Record(name, session_.document());
    updateCommands();
}

// The first undo during an operation in progress cancels only the operation.
void UndoController::undo() {
    if (operationInProgress()) {
        pointer_->CancelOperation();
        return;
    }
    EditHistory& history = session_.history();
    const QString name = QString::fromStdString(history.UndoName());
    if (history.Undo(session_.document())) showRestored(kUndoPrefix + name);
}

void UndoController::redo() {
    if (operationInProgress()) pointer_->CancelOperation();
    EditHistory& history = session_.history();
    const QString name = QString::fromStdString(history.RedoName());
    if (history.Redo(session_.document())) showRestored(kRedoPrefix + name);
}

// The mode starts afresh on the restored measurements; the boxes, the plane, the result
// line and the picture show them.
void UndoController::showRestored(const QString& statusText) {
    display_.showPlane();
    display_.restartMode();
    display_.repaintView();
    status_.panel(2)->setText(statusText);
    emit measurementsRestored();
}

void UndoController::updateCommands() {
    const EditHistory& history = session_.history();
    QAction* undoAction = commands_.action(QStringLiteral("undo"));
    QAction* redoAction = commands_.action(QStringLiteral("redo"));
    undoAction->setEnabled(history.CanUndo() || operationInProgress());
    redoAction->setEnabled(history.CanRedo());
    undoAction->setStatusTip(history.CanUndo() ? kUndoPrefix + QString::fromStdString(history.UndoName()) : QString());
    redoAction->setStatusTip(history.CanRedo() ? kRedoPrefix + QString::fromStdString(history.RedoName()) : QString());
}

}  // namespace vmd
