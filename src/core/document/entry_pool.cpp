#include "core/document/entry_pool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer every entry is a heap block of its own, so that a use of an
// entry after its deletion is caught; a pool would hand its block out again unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define BRANCHWISE_ENTRIES_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRANCHWISE_ENTRIES_ON_THE_HEAP 1
#endif
#endif

namespace bw {
#ifndef BRANCHWISE_ENTRIES_ON_THE_HEAP
namespace {

// About a hundred kilobytes per slab: large next to an entry, small next to an outline.
constexpr std::size_t kBlocksPerSlab = 1024;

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
        if (freeBlocks) {
            FreeBlock *block = freeBlocks;
            freeBlocks = block->next;
            return block;
        }
        const std::size_t blockSize = roundedUp(size);
        if (slabs.empty() || used == kBlocksPerSlab) {
            slabs.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize * kBlocksPerSlab));
            used = 0;
        }
        return slabs.back().get() + blockSize * used++;
    }

    void release(void *block) noexcept
    {
        const std::lock_guard lock(mutex);
        auto *freed = ::new (block) FreeBlock{freeBlocks};
        freeBlocks = freed;
    }

private:
    // Every block keeps the alignment `new` gives, and can hold a free-list link.
    static std::size_t roundedUp(std::size_t size)
    {
        constexpr std::size_t alignment = alignof(std::max_align_t);
        const std::size_t atLeast = size < sizeof(FreeBlock) ? sizeof(FreeBlock) : size;
        return (atLeast + alignment - 1) / alignment * alignment;
    }

    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> slabs;
    std::size_t used = 0; // blocks handed out from the last slab
    FreeBlock *freeBlocks = nullptr;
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
#ifdef BRANCHWISE_ENTRIES_ON_THE_HEAP
    return ::operator new(size);
#else
    return slabs().allocate(size);
#endif
}

void EntryPool::release(void *block) noexcept
{
#ifdef BRANCHWISE_ENTRIES_ON_THE_HEAP
    ::operator delete(block);
#else
    if (block)
        slabs().release(block);
#endif
}

} // namespace bw
