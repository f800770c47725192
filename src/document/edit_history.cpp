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

void EditHistory::Reset(const DocumentContent& now) {
    undo_.clear();
    redo_.clear();
    now_ = FreezeMeasurements(now, nullptr);
}

bool EditHistory::Record(const std::string& name, const DocumentContent& now) {
    ContentSnapshot after = FreezeMeasurements(now, &now_);
    if (after == now_) return false;
    undo_.push_back(Step{name, now.CurrentPlane, std::move(now_)});
    now_ = std::move(after);
    redo_.clear();
    while (undo_.size() > kMaxSteps) undo_.pop_front();
    return true;
}

bool EditHistory::Undo(Document& doc) {
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    std::swap(step.content, now_);
    const int32_t plane = step.plane;
    redo_.push_back(std::move(step));
    Restore(doc, plane);
    return true;
}

bool EditHistory::Redo(Document& doc) {
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::swap(step.content, now_);
    const int32_t plane = step.plane;
    undo_.push_back(std::move(step));
    Restore(doc, plane);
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
    if (doc.SelDistanceNo > doc.Plane.DistanceCount) doc.SelDistanceNo = 0;
    if (doc.SelSpaceNo > doc.Plane.SpaceCount) doc.SelSpaceNo = 0;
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
