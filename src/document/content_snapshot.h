#pragma once
// A frozen copy of the measurement content (both planes of the two-plane setting), as the
// edit history keeps it: the distance and area lists in shared chunks, so that snapshots
// of one document taken one edit apart share everything the edit did not touch.
#include <cstddef>
#include <functional>

#include "document/document.h"
#include "document/shared_chunks.h"

namespace vmd {

struct ContentSnapshot {
    DocumentContent head;  // everything but the two planes' distance and area lists
    SharedChunks<TDistance> distances[2];  // of Plane and OtherPlane
    SharedChunks<TSpace> spaces[2];

    friend bool operator==(const ContentSnapshot&, const ContentSnapshot&) = default;
};

// Freezes `content`. A link prepared for a continuous distance not yet stored is no part
// of it. Chunks equal to those of `like` (either plane, as a plane change exchanges them)
// are shared with it. The distance and area lists of `head` are left empty, without a
// buffer: the chunks hold them.
ContentSnapshot Freeze(DocumentContent content, const ContentSnapshot* like);

// The content the snapshot was frozen from.
DocumentContent Thaw(const ContentSnapshot& snapshot);

// Bytes a snapshot holds on the heap and in itself. A chunk for which `firstSeen` returns
// false (already counted with another snapshot) is left out.
size_t SnapshotBytes(const ContentSnapshot& snapshot, const std::function<bool(const void*)>& firstSeen);

}  // namespace vmd
