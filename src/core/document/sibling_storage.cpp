#include "core/document/sibling_storage.h"

#include <memory_resource>
#include <new>

// Under AddressSanitizer every list is a heap block of its own, so that a read past
// its end is caught; a pool would hand out the neighbouring block unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define BRANCHWISE_SIBLINGS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRANCHWISE_SIBLINGS_ON_THE_HEAP 1
#endif
#endif

namespace bw::sibling_storage {
#ifndef BRANCHWISE_SIBLINGS_ON_THE_HEAP
namespace {

// Never destroyed: an outline that is itself a static may give its lists back after
// every other static of the program is gone. Lists longer than a thousand children are
// few and are read whole once reached, so they come from the heap.
std::pmr::synchronized_pool_resource &pools()
{
    static auto *const instance = new std::pmr::synchronized_pool_resource(
        std::pmr::pool_options{.max_blocks_per_chunk = 0, .largest_required_pool_block = 8192});
    return *instance;
}

} // namespace
#endif

void *allocate(std::size_t bytes, std::size_t alignment)
{
#ifdef BRANCHWISE_SIBLINGS_ON_THE_HEAP
    return ::operator new(bytes, std::align_val_t(alignment));
#else
    return pools().allocate(bytes, alignment);
#endif
}

void release(void *block, std::size_t bytes, std::size_t alignment) noexcept
{
#ifdef BRANCHWISE_SIBLINGS_ON_THE_HEAP
    static_cast<void>(bytes);
    ::operator delete(block, std::align_val_t(alignment));
#else
    pools().deallocate(block, bytes, alignment);
#endif
}

} // namespace bw::sibling_storage
