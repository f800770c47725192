// What a frozen snapshot holds on the heap: its chunks, and nothing of the size of the
// whole list besides. This program counts every allocation of operator new, so the test
// sees the heap itself, not only what SnapshotBytes adds up.
#include "document/content_snapshot.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <unordered_set>

#include <gtest/gtest.h>

#include "document/edit_history.h"

namespace {

std::atomic<long long> gLiveBytes{0};

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    gLiveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    gLiveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace vmd {
namespace {

constexpr int kDistances = 1000;
constexpr int kAreas = 100;
// The bytes one copy of the whole distance list takes.
constexpr long long kListBytes = (kDistances + 1) * static_cast<long long>(sizeof(TDistance));

// Two planes with long lists, as the two-plane setting has them.
DocumentContent LongLists() {
    DocumentContent c;
    for (TPlane* p : {&c.Plane, &c.OtherPlane}) {
        p->DistanceList.resize(kDistances + 1);
        p->DistanceCount = kDistances;
        for (int i = 1; i <= kDistances; ++i) p->DistanceList[i].P1 = {double(i), 2.0 * i};
        p->SpaceList.resize(kAreas + 1);
        p->SpaceCount = kAreas;
        for (int i = 1; i <= kAreas; ++i) p->SpaceList[i].Points = {{0, 0}, {double(i), 0}, {0, 1}, {0, 0}};
    }
    return c;
}

size_t Bytes(const ContentSnapshot& s) {
    std::unordered_set<const void*> seen;
    return SnapshotBytes(s, [&seen](const void* chunk) { return seen.insert(chunk).second; });
}

TEST(ContentSnapshot, ListsLiveInTheChunksOnlyAndThawAsTheyWere) {
    const DocumentContent content = LongLists();
    const ContentSnapshot s = Freeze(content, nullptr);
    for (const TPlane* p : {&s.head.Plane, &s.head.OtherPlane}) {
        EXPECT_EQ(p->DistanceList.capacity(), 0u);
        EXPECT_EQ(p->SpaceList.capacity(), 0u);
    }
    EXPECT_TRUE(Thaw(s) == content);
}

// A snapshot taken one edit after another shares all chunks but the changed one: the heap
// grows by about a chunk, not by a copy of the list, and SnapshotBytes says what it grew.
TEST(ContentSnapshot, NextSnapshotCostsTheChangedChunkOnTheHeap) {
    DocumentContent content = LongLists();
    const ContentSnapshot first = Freeze(content, nullptr);
    content.Plane.DistanceList[500].P2.x += 3;

    const long long before = gLiveBytes;
    const ContentSnapshot next = Freeze(content, &first);
    const long long grown = gLiveBytes - before;

    EXPECT_LT(grown, kListBytes / 4);
    std::unordered_set<const void*> seen;
    const auto firstSeen = [&seen](const void* chunk) { return seen.insert(chunk).second; };
    SnapshotBytes(first, firstSeen);
    const long long counted = static_cast<long long>(SnapshotBytes(next, firstSeen) - sizeof(next));
    EXPECT_LE(grown, 2 * counted);
    EXPECT_GT(Bytes(next), static_cast<size_t>(kListBytes));  // alone it holds the whole list
}

// The history as the window keeps it: many small edits of a long list.
TEST(ContentSnapshot, HistoryStepsOfALongListCostAboutWhatTheyChanged) {
    Document doc;
    doc.content() = LongLists();
    EditHistory history;
    history.Reset(doc);
    constexpr int kSteps = 40;
    const long long before = gLiveBytes;
    const size_t countedBefore = history.MemoryBytes();
    for (int i = 0; i < kSteps; ++i) {
        doc.Plane.DistanceList[1 + (i * 37) % kDistances].P2.y += 1;
        ASSERT_TRUE(history.Record("move", doc));
    }
    const long long perStep = (gLiveBytes - before) / kSteps;
    EXPECT_LT(perStep, kListBytes / 4);
    EXPECT_LE(perStep, 2 * static_cast<long long>(history.MemoryBytes() - countedBefore) / kSteps);
}

}  // namespace
}  // namespace vmd
