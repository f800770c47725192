#pragma once
// Undo and redo of the completed edits of the picture and setting on screen. Each step
// keeps the measurement content from before and after its edit (both planes of the
// two-plane setting), never the picture; unchanged parts are shared between steps, so a
// step of a large document costs about what its edit changed. The oldest steps go beyond
// kMaxSteps; a new edit drops the steps undone before it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "document/content_snapshot.h"
#include "document/document.h"

namespace vmd {

class EditHistory {
public:
    static constexpr size_t kMaxSteps = 500;

    EditHistory() { Reset(DocumentContent{}); }

    // Forgets every step: `now` is what the next edit starts from (another picture, another
    // setting).
    void Reset(const DocumentContent& now);

    // A completed edit named `name` left the content as `now`. A step is made only when the
    // measurements changed; true when one was.
    bool Record(const std::string& name, const DocumentContent& now);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }
    // The name of the step Undo or Redo would take; empty when there is none.
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

    // Takes back the last step: `doc` gets the content from before it, with the plane the
    // edit was made on in front, and counts as changed. The picture, its processing and the
    // operation state stay, except that a selection naming a missing item is cleared.
    // False, with nothing changed, when there is no step.
    bool Undo(Document& doc);
    // Does the step taken back last again, the same way.
    bool Redo(Document& doc);

    // Bytes the history holds, shared parts counted once.
    size_t MemoryBytes() const;

private:
    struct Step {
        std::string name;
        int32_t plane = 0;  // the plane the edit was made on (0 outside the two-plane setting)
        ContentSnapshot content;
    };

    void Restore(Document& doc, int32_t plane) const;

    std::deque<Step> undo_;   // oldest first; each with the content before its edit
    std::vector<Step> redo_;  // last undone last; each with the content after its edit
    ContentSnapshot now_;     // the content after the last step, or as reset
};

}  // namespace vmd
