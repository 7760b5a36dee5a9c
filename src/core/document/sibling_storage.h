#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace bw {

class Entry;

// Storage for the lists of an outline's children, the entries' and the top level's.
//
// The tree view walks the outline whole after every move, delete or sort, and reads
// each list of children as it goes down. Made by plain `new`, each list lies somewhere
// among the titles and bodies read with it, tens of megabytes apart in a large outline,
// and nearly every list read misses the cache. From pools of their own, the lists of a
// hundred thousand entries fit in a megabyte or two. Safe to use from any thread.
namespace sibling_storage {
void *allocate(std::size_t bytes, std::size_t alignment);
void release(void *block, std::size_t bytes, std::size_t alignment) noexcept;
} // namespace sibling_storage

// A stateless allocator over that storage, so lists move and swap between entries and
// outlines as freely as with the default one.
template <class T>
struct SiblingAllocator
{
    using value_type = T;

    SiblingAllocator() = default;
    template <class U>
    SiblingAllocator(const SiblingAllocator<U> &) noexcept
    {
    }

    T *allocate(std::size_t count)
    {
        return static_cast<T *>(sibling_storage::allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T *block, std::size_t count) noexcept
    {
        sibling_storage::release(block, count * sizeof(T), alignof(T));
    }

    friend bool operator==(const SiblingAllocator &, const SiblingAllocator &) { return true; }
};

using Siblings = std::vector<std::unique_ptr<Entry>, SiblingAllocator<std::unique_ptr<Entry>>>;

} // namespace bw
