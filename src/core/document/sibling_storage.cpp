#include "core/document/sibling_storage.h"
#include "core/document/address_sanitizer.h"

#include <memory_resource>
#include <new>

namespace bw::sibling_storage {
#ifndef BRANCHWISE_ADDRESS_SANITIZER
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
#ifdef BRANCHWISE_ADDRESS_SANITIZER
    return ::operator new(bytes, std::align_val_t(alignment));
#else
    return pools().allocate(bytes, alignment);
#endif
}

void release(void *block, std::size_t bytes, std::size_t alignment) noexcept
{
#ifdef BRANCHWISE_ADDRESS_SANITIZER
    static_cast<void>(bytes);
    ::operator delete(block, std::align_val_t(alignment));
#else
    pools().deallocate(block, bytes, alignment);
#endif
}

} // namespace bw::sibling_storage
