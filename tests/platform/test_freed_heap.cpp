#include "platform/text/FreedHeap.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>

// A list's columns of a few megabytes each come from the heap that the last list freed, not from
// pages mapped afresh (and faulted in again) on every search.
TEST(FreedHeap, LargeBlocksOfAListStayOnTheHeap)
{
    KeepFreedHeap();
    for (const size_t size : {size_t(256) << 10, size_t(4) << 20, size_t(24) << 20}) {
        const size_t mappedBefore = mallinfo2().hblks;
        void* block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        EXPECT_EQ(mallinfo2().hblks, mappedBefore) << size << " bytes were mapped on their own";
        std::free(block);
    }
}
#endif
