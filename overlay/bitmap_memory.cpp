#include "overlay/bitmap_memory.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

namespace zelmar::overlay {
namespace {

constexpr std::size_t kAlignment = 64;
// Blocks are made a quarter larger than asked, so that the route bitmap, which grows by each
// drag's offset, fits into the block it gave up a few drags before.
constexpr std::size_t kGrowthRoom = 4;
constexpr std::size_t kBlockStep = std::size_t{2} << 20;

struct Block {
    void* data = nullptr;
    std::size_t capacity = 0;
};

class Recycler {
public:
    // Never destroyed: bitmaps may outlive every other static object.
    static Recycler& instance() {
        static Recycler* recycler = new Recycler;
        return *recycler;
    }

    Block take(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            // The smallest block that fits, unless it would waste most of itself.
            auto best = free_.end();
            for (auto it = free_.begin(); it != free_.end(); ++it) {
                if (it->capacity >= bytes && it->capacity / 4 <= bytes &&
                    (best == free_.end() || it->capacity < best->capacity))
                    best = it;
            }
            if (best != free_.end()) {
                const Block b = *best;
                free_.erase(best);
                return b;
            }
        }
        std::size_t capacity = bytes + bytes / kGrowthRoom;
        capacity = (capacity + kBlockStep - 1) / kBlockStep * kBlockStep;
        return Block{std::aligned_alloc(kAlignment, capacity), capacity};
    }

    void give(Block b) {
        std::lock_guard lock(mutex_);
        free_.push_back(b);
        // The block given back longest ago goes first.
        while (free_.size() > kKeptBitmapBlocks) {
            std::free(free_.front().data);
            free_.erase(free_.begin());
        }
    }

    std::size_t kept() {
        std::lock_guard lock(mutex_);
        return free_.size();
    }

private:
    Recycler() = default;
    std::mutex mutex_;
    std::vector<Block> free_;
};

void giveBack(void* info) {
    auto* block = static_cast<Block*>(info);
    Recycler::instance().give(*block);
    delete block;
}

} // namespace

QImage NewUninitialisedBitmap(int w, int h, QImage::Format format) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const std::size_t bytesPerLine = std::size_t(w) * 4;
    const std::size_t bytes = bytesPerLine * std::size_t(h);
    const bool recyclable = QImage::toPixelFormat(format).bitsPerPixel() == 32 &&
                            bytes >= kRecycledBitmapBytes &&
                            bytes <= std::size_t(std::numeric_limits<int>::max());
    if (!recyclable)
        return QImage(w, h, format);
    const Block b = Recycler::instance().take(bytes);
    if (!b.data)
        return QImage(w, h, format);
    return QImage(static_cast<uchar*>(b.data), w, h, qsizetype(bytesPerLine), format, giveBack,
                  new Block(b));
}

std::size_t KeptBitmapBlocks() {
    return Recycler::instance().kept();
}

} // namespace zelmar::overlay
