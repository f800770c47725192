#pragma once
// The image-to-real results PlaneFromImage keeps for one calibration: a table from the exact
// bits of an image point to its real point. Open addressing with linear probing, so a
// lookup costs one memory access in the common case; a repaint of a large document looks
// up thousands of points.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/records.h"

namespace vmd {

class KeptPoints {
public:
    // Bounds the memory a document of very many points can take (about 2.6 MB): a full
    // table starts afresh.
    static constexpr size_t kMaxPoints = size_t{1} << 15;

    const TDPoint* find(TDPoint p) const {
        if (slots_.empty()) return nullptr;
        const Bits key = BitsOf(p);
        for (size_t i = Index(key);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }

    void add(TDPoint p, TDPoint value) {
        if (count_ >= kMaxPoints) clear();
        if (2 * (count_ + 1) > slots_.size()) Grow();
        Insert(BitsOf(p), value);
    }

    void clear() {
        slots_.clear();
        count_ = 0;
    }

private:
    struct Bits {
        uint64_t x = 0, y = 0;
        bool operator==(const Bits&) const = default;
    };
    struct Slot {
        Bits key;
        TDPoint value;
        bool used = false;
    };

    static Bits BitsOf(TDPoint p) { return {std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y)}; }

    size_t Index(const Bits& k) const {
        uint64_t h = k.x * 0x9E3779B97F4A7C15ull ^ (k.y + 0x632BE59BD9B4E019ull);
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<size_t>(h) & (slots_.size() - 1);
    }

    void Insert(const Bits& key, TDPoint value) {
        size_t i = Index(key);
        while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & (slots_.size() - 1);
        if (!slots_[i].used) ++count_;
        slots_[i] = {key, value, true};
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.used) Insert(s.key, s.value);
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t count_ = 0;
};

}  // namespace vmd
