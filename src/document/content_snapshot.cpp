#include "document/content_snapshot.h"

#include <string>
#include <utility>

namespace vmd {

namespace {

// Heap bytes of a string beyond its own object (short strings live inside it).
size_t StringHeap(const std::string& s) { return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0; }

size_t HeapBytes(const TDistance&) { return 0; }

size_t HeapBytes(const TSpace& s) {
    return (s.Points.capacity() + s.CorrectedPoints.capacity()) * sizeof(TDPoint) + StringHeap(s.Name);
}

template <class T>
size_t ChunkBytes(const SharedChunks<T>& list, const std::function<bool(const void*)>& firstSeen) {
    size_t bytes = list.OwnBytes();
    list.ForEachChunk([&](const typename SharedChunks<T>::Chunk& chunk) {
        if (!firstSeen(&chunk)) return;
        // The chunk object with its shared-pointer control block, and its elements.
        bytes += sizeof(chunk) + 2 * sizeof(long) + chunk.capacity() * sizeof(T);
        for (const T& item : chunk) bytes += HeapBytes(item);
    });
    return bytes;
}

}  // namespace

ContentSnapshot Freeze(DocumentContent content, const ContentSnapshot* like) {
    ContentSnapshot s;
    TPlane* planes[2] = {&content.Plane, &content.OtherPlane};
    for (int i = 0; i < 2; ++i) {
        DropPendingLink(*planes[i]);
        const int other = 1 - i;
        // The lists are taken out whole (std::exchange leaves them without a buffer): a
        // list merely cleared would keep its buffer in `head`, and every step of the
        // history would hold a dead buffer the size of the whole list.
        s.distances[i] = SharedChunks<TDistance>(std::exchange(planes[i]->DistanceList, {}),
                                                 {like ? &like->distances[i] : nullptr,
                                                  like ? &like->distances[other] : nullptr});
        s.spaces[i] = SharedChunks<TSpace>(std::exchange(planes[i]->SpaceList, {}),
                                           {like ? &like->spaces[i] : nullptr, like ? &like->spaces[other] : nullptr});
    }
    s.head = std::move(content);
    return s;
}

DocumentContent Thaw(const ContentSnapshot& snapshot) {
    DocumentContent content = snapshot.head;
    TPlane* planes[2] = {&content.Plane, &content.OtherPlane};
    for (int i = 0; i < 2; ++i) {
        planes[i]->DistanceList = snapshot.distances[i].ToVector();
        planes[i]->SpaceList = snapshot.spaces[i].ToVector();
    }
    return content;
}

size_t SnapshotBytes(const ContentSnapshot& snapshot, const std::function<bool(const void*)>& firstSeen) {
    const DocumentContent& h = snapshot.head;
    size_t bytes = sizeof(snapshot);
    for (const std::string* s : {&h.WidthText, &h.HeightText, &h.UnitPriceText, &h.ImageFileName}) bytes += StringHeap(*s);
    // Empty in a frozen snapshot; counted so that a buffer left there shows.
    for (const TPlane* p : {&h.Plane, &h.OtherPlane})
        bytes += p->DistanceList.capacity() * sizeof(TDistance) + p->SpaceList.capacity() * sizeof(TSpace);
    for (int i = 0; i < 2; ++i) {
        bytes += ChunkBytes(snapshot.distances[i], firstSeen);
        bytes += ChunkBytes(snapshot.spaces[i], firstSeen);
    }
    return bytes;
}

}  // namespace vmd
