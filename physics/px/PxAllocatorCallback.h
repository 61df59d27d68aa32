#pragma once

#include <cstddef>

namespace physx {

// Allocates and frees memory blocks aligned to 16 bytes.
class PxAllocatorCallback {
public:
    virtual ~PxAllocatorCallback() = default;
    virtual void* allocate(std::size_t size, const char* typeName, const char* filename,
                           int line) = 0;
    virtual void deallocate(void* ptr) = 0;
};

} // namespace physx
