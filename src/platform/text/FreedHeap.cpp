#include "platform/text/FreedHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedHeap()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
