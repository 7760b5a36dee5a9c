#include "core/document/entry_pool.h"
#include "core/document/address_sanitizer.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace bw {
#ifndef BRANCHWISE_ADDRESS_SANITIZER
namespace {

// About a hundred kilobytes per slab: large next to an entry, small next to an outline.
constexpr std::size_t kBlocksPerSlab = 1024;
constexpr std::size_t kLine = 64; // bytes in a cache line

struct FreeBlock
{
    FreeBlock *next;
};

class Slabs
{
public:
    void *allocate(std::size_t size)
    {
        const std::lock_guard lock(mutex);
        ++live;
        if (freeBlocks) {
            FreeBlock *block = freeBlocks;
            freeBlocks = block->next;
            return block;
        }
        const std::size_t blockSize = roundedUp(size);
        if (slabs.empty() || used == kBlocksPerSlab)
            startNextSlab(blockSize);
        return slabStart + blockSize * used++;
    }

    void release(void *block) noexcept
    {
        const std::lock_guard lock(mutex);
        if (--live == 0) {
            // Every entry is gone (a document closed before the next one is read): the
            // blocks are cut from the first slab again, in order, instead of from the
            // free list in the order the old outline happened to give them back.
            freeBlocks = nullptr;
            slab = 0;
            slabStart = alignedToLine(slabs.front().get());
            used = 0;
            return;
        }
        auto *freed = ::new (block) FreeBlock{freeBlocks};
        freeBlocks = freed;
    }

private:
    // Blocks start on cache lines, so the fields an entry puts first share one line; every
    // block can hold a free-list link.
    static std::size_t roundedUp(std::size_t size)
    {
        const std::size_t atLeast = size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size;
        return (atLeast + kLine - 1) / kLine * kLine;
    }

    // The slab after the current one, kept from an earlier document or made now.
    void startNextSlab(std::size_t blockSize)
    {
        if (!slabs.empty() && slab + 1 < slabs.size()) {
            ++slab;
        } else {
            slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize * kBlocksPerSlab + kLine));
            slab = slabs.size() - 1;
        }
        slabStart = alignedToLine(slabs[slab].get());
        used = 0;
    }

    static std::byte *alignedToLine(std::byte *at)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        return at + (kLine - address % kLine) % kLine;
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> slabs;
    std::size_t slab = 0;           // the slab blocks are cut from
    std::byte *slabStart = nullptr; // its first block
    std::size_t used = 0;           // blocks handed out from it
    FreeBlock *freeBlocks = nullptr;
    std::size_t live = 0;           // blocks handed out and not given back
};

// Never destroyed: an outline that is itself a static may give its entries back after
// every other static of the program is gone.
Slabs &slabs()
{
    static Slabs *const instance = new Slabs;
    return *instance;
}

} // namespace
#endif

void *EntryPool::allocate(std::size_t size)
{
#ifdef BRANCHWISE_ADDRESS_SANITIZER
    return ::operator new(size);
#else
    return slabs().allocate(size);
#endif
}

bool EntryPool::fromSlabs()
{
#ifdef BRANCHWISE_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

void EntryPool::release(void *block) noexcept
{
#ifdef BRANCHWISE_ADDRESS_SANITIZER
    ::operator delete(block);
#else
    if (block)
        slabs().release(block);
#endif
}

} // namespace bw
