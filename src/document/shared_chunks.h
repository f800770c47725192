#pragma once
// A list held in fixed-size chunks that copies of it share as long as a chunk is the same,
// so that keeping many versions of a long list costs about the chunks that changed.
// Chunks are immutable once made; a version is rebuilt from them when it is needed.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace vmd {

template <class T>
class SharedChunks {
public:
    static constexpr size_t kChunkSize = 32;
    using Chunk = std::vector<T>;

    SharedChunks() = default;

    // Takes `items` over. Each chunk equal to the chunk at the same position of one of the
    // `likely` versions is that chunk, shared.
    SharedChunks(std::vector<T>&& items, std::initializer_list<const SharedChunks*> likely) : size_(items.size()) {
        chunks_.reserve((size_ + kChunkSize - 1) / kChunkSize);
        for (size_t first = 0; first < size_; first += kChunkSize) {
            const auto begin = items.begin() + static_cast<std::ptrdiff_t>(first);
            const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(size_, first + kChunkSize));
            std::shared_ptr<const Chunk> chunk = FindEqual(first / kChunkSize, begin, end, likely);
            if (!chunk) chunk = std::make_shared<const Chunk>(std::make_move_iterator(begin), std::make_move_iterator(end));
            chunks_.push_back(std::move(chunk));
        }
    }

    size_t size() const { return size_; }

    std::vector<T> ToVector() const {
        std::vector<T> items;
        items.reserve(size_);
        for (const auto& chunk : chunks_) items.insert(items.end(), chunk->begin(), chunk->end());
        return items;
    }

    // Calls f(const Chunk&) for every chunk, shared or not.
    template <class F>
    void ForEachChunk(F&& f) const {
        for (const auto& chunk : chunks_) f(*chunk);
    }

    // Bytes of the version itself, without its chunks.
    size_t OwnBytes() const { return chunks_.capacity() * sizeof(std::shared_ptr<const Chunk>); }

    friend bool operator==(const SharedChunks& a, const SharedChunks& b) {
        if (a.size_ != b.size_) return false;
        for (size_t i = 0; i < a.chunks_.size(); ++i)
            if (a.chunks_[i] != b.chunks_[i] && *a.chunks_[i] != *b.chunks_[i]) return false;
        return true;
    }

private:
    using Iterator = typename std::vector<T>::iterator;

    static std::shared_ptr<const Chunk> FindEqual(size_t index, Iterator begin, Iterator end,
                                                  std::initializer_list<const SharedChunks*> likely) {
        for (const SharedChunks* version : likely) {
            if (!version || index >= version->chunks_.size()) continue;
            const std::shared_ptr<const Chunk>& chunk = version->chunks_[index];
            if (std::equal(begin, end, chunk->begin(), chunk->end())) return chunk;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<const Chunk>> chunks_;
    size_t size_ = 0;
};

}  // namespace vmd
