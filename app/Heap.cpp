#include "Heap.h"

#include <malloc.h>

namespace {

// glibc's defaults; setting them by hand also ends their adjustment.
constexpr int mmapThreshold = 128 * 1024;
constexpr int trimThreshold = 128 * 1024;

} // namespace

void settleHeapAfterStartup()
{
// AddressSanitizer brings an allocator of its own, which these do not tune.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
    malloc_trim(0);
#endif
}
