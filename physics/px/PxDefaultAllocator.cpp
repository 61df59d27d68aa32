#include "PxDefaultAllocator.h"

#include <cstdlib>

namespace physx {

void* PxDefaultAllocator::allocate(std::size_t size, const char*, const char*, int)
{
    // aligned_alloc wants a multiple of the alignment, and a zero size may give null.
    const std::size_t rounded = size == 0 ? 16 : (size + 15) / 16 * 16;
    return std::aligned_alloc(16, rounded);
}

void PxDefaultAllocator::deallocate(void* ptr)
{
    std::free(ptr);
}

} // namespace physx
