#include "document/edit_history.h"

#include <unordered_set>
#include <utility>

namespace vmd {

namespace {

// The measurements of `now` in one form whichever plane is in front and whatever picture
// processing is applied, so that showing the other plane or processing the picture is
// never taken for an edit: the picture fields are left out (a restore keeps those of the
// picture shown) and plane 1 is in front.
ContentSnapshot FreezeMeasurements(const DocumentContent& now, const ContentSnapshot* like) {
    DocumentContent c = now;
    if (c.CurrentPlane == 2) c.SwapBDS();
    c.ImageFileName.clear();
    c.ImageCheckSum = 0;
    c.EffectSettings = TEffectSettings{};
    return Freeze(std::move(c), like);
}

}  // namespace

EditHistory::Choice EditHistory::ChoiceOf(const Document& doc) {
    return Choice{{doc.SelDistanceNo, doc.SelSpaceNo}, doc.CurrentPlane, doc.Plane.DistanceCount, doc.Plane.SpaceCount};
}

void EditHistory::Choose(Document& doc, std::initializer_list<const Choice*> candidates) {
    const TPlane& plane = doc.Plane;
    const auto ofGroup = [&doc](int32_t group) { return group == doc.CurrentGroup; };
    int32_t distance = 0, space = 0;
    for (const Choice* c : candidates) {
        if (!c || c->plane != doc.CurrentPlane) continue;
        const int32_t d = c->items.distance, s = c->items.space;
        if (distance == 0 && d >= 1 && d <= plane.DistanceCount && ofGroup(plane.DistanceList[size_t(d)].Group))
            distance = d;
        if (space == 0 && s >= 1 && s <= plane.SpaceCount && ofGroup(plane.SpaceList[size_t(s)].Group)) space = s;
    }
    doc.SelDistanceNo = distance;
    doc.SelSpaceNo = space;
}

void EditHistory::Reset(const Document& now) {
    undo_.clear();
    redo_.clear();
    now_ = FreezeMeasurements(now, nullptr);
    nowChosen_ = ChoiceOf(now);
}

bool EditHistory::Record(const std::string& name, const Document& now) {
    ContentSnapshot after = FreezeMeasurements(now, &now_);
    if (after == now_) {
        nowChosen_ = ChoiceOf(now);
        return false;
    }
    undo_.push_back(Step{name, now.CurrentPlane, std::move(now_), nowChosen_});
    now_ = std::move(after);
    nowChosen_ = ChoiceOf(now);
    redo_.clear();
    while (undo_.size() > kMaxSteps) undo_.pop_front();
    return true;
}

bool EditHistory::Undo(Document& doc) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    std::swap(step.content, now_);
    std::swap(step.chosen, nowChosen_);
    const int32_t plane = step.plane;
    const Choice after = step.chosen, before = nowChosen_;
    redo_.push_back(std::move(step));
    Restore(doc, plane);
    // The numbers chosen after the edit name the same items before it unless the edit
    // added or removed some of their kind.
    Choice edited = after;
    if (after.distanceCount != doc.Plane.DistanceCount) edited.items.distance = 0;
    if (after.spaceCount != doc.Plane.SpaceCount) edited.items.space = 0;
    Choose(doc, {&edited, &before});
    nowChosen_ = ChoiceOf(doc);
    return true;
}

bool EditHistory::Redo(Document& doc) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::swap(step.content, now_);
    std::swap(step.chosen, nowChosen_);
    const int32_t plane = step.plane;
    undo_.push_back(std::move(step));
    Restore(doc, plane);
    Choose(doc, {&nowChosen_});
    nowChosen_ = ChoiceOf(doc);
    return true;
}

void EditHistory::Restore(Document& doc, int32_t plane) const {
    DocumentContent content = Thaw(now_);
    // The picture and how it was processed belong to the picture shown, not to the history.
    content.ImageFileName = doc.ImageFileName;
    content.ImageCheckSum = doc.ImageCheckSum;
    content.EffectSettings = doc.EffectSettings;
    doc.content() = std::move(content);
    const bool twoPlanes = doc.CurrentPlane == 1 || doc.CurrentPlane == 2;
    if (twoPlanes && (plane == 1 || plane == 2) && doc.CurrentPlane != plane) doc.SwapBDS();
    doc.MarkChanged();
}

size_t EditHistory::MemoryBytes() const {
    std::unordered_set<const void*> seen;
    const auto firstSeen = [&seen](const void* chunk) { return seen.insert(chunk).second; };
    size_t bytes = sizeof(*this) - sizeof(now_) + SnapshotBytes(now_, firstSeen);
    const size_t stepOwn = sizeof(Step) - sizeof(ContentSnapshot);
    for (const Step& s : undo_) bytes += stepOwn + s.name.capacity() + SnapshotBytes(s.content, firstSeen);
    for (const Step& s : redo_) bytes += stepOwn + s.name.capacity() + SnapshotBytes(s.content, firstSeen);
    return bytes;
}

}  // namespace vmd
