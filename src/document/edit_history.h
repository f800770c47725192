#pragma once
// Undo and redo of the completed edits of the picture and setting on screen. Each step
// keeps the measurement content from before and after its edit (both planes of the
// two-plane setting), never the picture; unchanged parts are shared between steps, so a
// step of a large document costs about what its edit changed. The oldest steps go beyond
// kMaxSteps; a new edit drops the steps undone before it. Each content is kept with the
// items chosen on it (the selected distance and area), so that a step taken back or done
// again shows the values of an item, as the edit itself did.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/content_snapshot.h"
#include "document/document.h"

namespace vmd {

// The distance and the area whose values the result line shows (0: none).
struct ChosenItems {
    int32_t distance = 0;
    int32_t space = 0;
    friend bool operator==(const ChosenItems&, const ChosenItems&) = default;
};

class EditHistory {
public:
    static constexpr size_t kMaxSteps = 500;

    EditHistory() { Reset(Document{}); }

    // Forgets every step: `now` is what the next edit starts from (another picture, another
    // setting).
    void Reset(const Document& now);

    // A completed edit named `name` left the document as `now`. A step is made only when
    // the measurements changed; true when one was. The items chosen are kept either way.
    bool Record(const std::string& name, const Document& now);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }
    // The name of the step Undo or Redo would take; empty when there is none.
    std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
    std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

    // Takes back the last step: `doc` gets the content from before it, with the plane the
    // edit was made on in front, and counts as changed. The picture, its processing and the
    // operation state stay, but for the items chosen: the item the edit was made on when
    // it is still there (an edit that added or removed none leaves every number naming
    // the same item), else those chosen before the edit; only items of the current group.
    // False, with nothing changed, when there is no step.
    bool Undo(Document& doc);
    // Does the step taken back last again, the same way, with the items chosen after it.
    bool Redo(Document& doc);

    // Bytes the history holds, shared parts counted once.
    size_t MemoryBytes() const;

private:
    // The items chosen on a content, with what their numbers refer to: the plane in front
    // and how many distances and areas it held.
    struct Choice {
        ChosenItems items;
        int32_t plane = 0;
        int32_t distanceCount = 0;
        int32_t spaceCount = 0;
    };
    static Choice ChoiceOf(const Document& doc);
    // Chooses on the restored `doc` the first candidate that names an item of its plane
    // and current group, per list; none when no candidate does.
    static void Choose(Document& doc, std::initializer_list<const Choice*> candidates);

    struct Step {
        std::string name;
        int32_t plane = 0;  // the plane the edit was made on (0 outside the two-plane setting)
        ContentSnapshot content;
        Choice chosen;  // on `content`
    };

    void Restore(Document& doc, int32_t plane) const;

    std::deque<Step> undo_;   // oldest first; each with the content before its edit
    std::vector<Step> redo_;  // last undone last; each with the content after its edit
    ContentSnapshot now_;     // the content after the last step, or as reset
    Choice nowChosen_;        // the items chosen on it when last recorded
};

}  // namespace vmd
