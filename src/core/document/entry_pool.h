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
// Slabs are kept for the next document once their entries are gone. Safe to use from
// any thread.
class EntryPool
{
public:
    // A block of `size` bytes, which must be the same on every call.
    static void *allocate(std::size_t size);
    static void release(void *block) noexcept;
};

} // namespace bw
