#include "HeapTrimmer.h"

#include <malloc.h>

void HeapTrimmer::trim()
{
    framesSinceTrim = 0;
// AddressSanitizer brings an allocator of its own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

void HeapTrimmer::afterFrame()
{
    if (++framesSinceTrim >= framesBetweenTrims)
        trim();
}
