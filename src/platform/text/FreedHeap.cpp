#include "platform/text/FreedHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // Setting the trim threshold stops glibc from raising its mmap threshold as large blocks are
    // freed: every block over 128 KiB (the columns of a long result) would be mapped and faulted in
    // afresh on every search. Blocks up to 32 MB (glibc's most) come from the kept heap instead.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
