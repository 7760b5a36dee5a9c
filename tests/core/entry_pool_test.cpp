#include "core/document/entry_pool.h"
#include "core/document/outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

using namespace bw;

namespace {

constexpr std::size_t kEntrySize = sizeof(Entry);

bool isAligned(const void *block)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0;
}

} // namespace

// Blocks never overlap, across slabs too: each is filled whole with a byte of its own
// and must still hold it when all have been filled.
TEST(EntryPool, BlocksAreAlignedWholeAndApart)
{
    constexpr int kBlocks = 3000; // several slabs
    std::vector<void *> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        void *block = EntryPool::allocate(kEntrySize);
        ASSERT_TRUE(isAligned(block));
        std::memset(block, i % 251, kEntrySize);
        blocks.push_back(block);
    }
    for (int i = 0; i < kBlocks; ++i) {
        const auto *bytes = static_cast<const unsigned char *>(blocks[size_t(i)]);
        ASSERT_TRUE(std::all_of(bytes, bytes + kEntrySize, [i](unsigned char b) { return b == i % 251; }))
            << "block " << i << " was overwritten";
    }
    for (void *block : blocks)
        EntryPool::release(block);
    EntryPool::release(nullptr);
}

// Threads that make and delete entries at once never get the same block: each writes
// its number into every block it holds and finds it there before giving it back.
TEST(EntryPool, ThreadsNeverShareABlock)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kHeld = 50;
    std::vector<int> overwritten(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &overwritten] {
            std::vector<void *> held;
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < kHeld; ++i) {
                    void *block = EntryPool::allocate(kEntrySize);
                    std::memset(block, t + 1, kEntrySize);
                    held.push_back(block);
                }
                for (void *block : held) {
                    const auto *bytes = static_cast<const unsigned char *>(block);
                    if (!std::all_of(bytes, bytes + kEntrySize, [t](unsigned char b) { return b == t + 1; }))
                        ++overwritten[size_t(t)];
                    EntryPool::release(block);
                }
                held.clear();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(overwritten, std::vector<int>(kThreads, 0));
}

// Once every block is back (a document closed before the next is read), blocks come
// from the start again, in the same order, however the last ones were given back; a
// block still held keeps the free list going instead.
TEST(EntryPool, OnceEveryBlockIsBackTheNextOnesComeInOrder)
{
    if (!EntryPool::fromSlabs())
        GTEST_SKIP() << "entries are heap blocks under the sanitizers";
    constexpr int kBlocks = 3000; // several slabs
    const auto take = [] {
        std::vector<void *> blocks;
        for (int i = 0; i < kBlocks; ++i)
            blocks.push_back(EntryPool::allocate(kEntrySize));
        return blocks;
    };
    const std::vector<void *> first = take();
    std::vector<void *> shuffled = first;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (void *block : shuffled)
        EntryPool::release(block);
    const std::vector<void *> second = take();
    EXPECT_EQ(second, first);

    // One block held back: the others come from the free list, latest given back first.
    void *held = second.front();
    for (size_t i = 1; i < second.size(); ++i)
        EntryPool::release(second[i]);
    EXPECT_EQ(EntryPool::allocate(kEntrySize), second.back());
    EntryPool::release(second.back());
    EntryPool::release(held);
}

// Outlines made and dropped over and over keep their entries apart and whole: the
// blocks of a dropped outline serve the next one.
TEST(EntryPool, OutlinesMadeAgainAndAgainKeepTheirEntries)
{
    for (int round = 0; round < 3; ++round) {
        Outline outline;
        std::set<const Entry *> seen;
        for (int i = 0; i < 2000; ++i) {
            Entry *parent = i % 10 == 0 || outline.count() == 0 ? nullptr : outline.entryAt(outline.count() - 1);
            Entry *entry = outline.appendEntry(parent, QString::number(i));
            entry->setContentText(QStringLiteral("body %1").arg(i));
            EXPECT_TRUE(seen.insert(entry).second);
        }
        ASSERT_EQ(outline.count(), 2000);
        for (int i = 0; i < outline.count(); ++i) {
            const Entry *entry = outline.entryAt(i);
            ASSERT_EQ(entry->contentText(), QStringLiteral("body %1\r\n").arg(entry->title()));
        }
    }
}
