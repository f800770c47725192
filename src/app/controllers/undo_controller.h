#pragma once
// Undo and redo of the completed edits and cancelling the operation in progress: the two
// commands at the top of the Edit menu with their keys, and Esc. The history itself is the
// session's (document/edit_history.h); here it is shown. What is typed into the W, H and
// unit-price boxes becomes one step when the entry is finished.
#include <QObject>
#include <functional>
#include <string>

class QLineEdit;
class QStatusBar;

namespace vmd {

class CommandTable;
class ModeDisplay;
class MainStatusBar;
class PointerInput;
class WorkSession;
struct ShownPicture;

class UndoController : public QObject {
    Q_OBJECT
public:
    UndoController(WorkSession& session, CommandTable& commands, ModeDisplay& display, MainStatusBar& status,
                   const ShownPicture& picture, QObject* parent);
    void setPointer(PointerInput& pointer) { pointer_ = &pointer; }
    // The boxes whose typing is one step: the window's undo keys win over their own.
    void watchEntryBoxes(const std::vector<QLineEdit*>& boxes);

    // A completed edit, kept for undo under its name.
    void recordEdit(const std::string& name);
    // A key typed into a box: shown as an edit, kept as the step `entry` once finished.
    void entryTyped(const char* entry, const std::function<void()>& show);
    // The text typed into a box so far becomes one step (Enter, Tab, the focus leaving
    // the box, or a command).
    void finishEntry();
    // Enables undo and redo and names their steps; undo also cancels an operation in progress.
    void updateCommands();

    void undo();
    void redo();

signals:
    // An edit completed (also each key typed into a box).
    void editCompleted();
    // Undo or redo replaced the measurements; whatever shows them besides the picture
    // follows from here (the picture itself is already repainted).
    void measurementsRestored();

private:
    bool operationInProgress() const;
    void showRestored(const QString& statusText);

    WorkSession& session_;
    CommandTable& commands_;
    ModeDisplay& display_;
    MainStatusBar& status_;
    const ShownPicture& picture_;
    PointerInput* pointer_ = nullptr;
    const char* entryName_ = nullptr;  // the box entry being typed, one step once finished
    bool typing_ = false;              // a key of the entry is being handled
};

}  // namespace vmd
