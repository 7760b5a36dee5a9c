#pragma once

#include <cstddef>

namespace bw {

// Storage for the entries of every outline: blocks of one size cut from large slabs,
// handed out in the order they are asked for and reused when given back.
//
// An outline of a hundred thousand entries is walked whole whenever the tree view lays
// out its rows (after a move, a delete or a sort). Made by plain `new`, each entry lies
// between its own title and body text, a page or so from the next one, and the walk
// misses the cache on nearly every entry. Read from a file, entries are made in outline
// order, so from a slab they lie side by side in the order the walk visits them.
//
// Slabs are kept for the next document once their entries are gone; once every entry is
// gone, blocks are handed out from the first slab on again, so the next document read
// lies in order too. Safe to use from any thread.
class EntryPool
{
public:
    // A block of `size` bytes, which must be the same on every call.
    static void *allocate(std::size_t size);
    static void release(void *block) noexcept;

    // False under AddressSanitizer, where every entry is a heap block of its own so that
    // a use of a deleted entry is caught.
    static bool fromSlabs();
};

} // namespace bw
