#pragma once

#include "PxAllocatorCallback.h"

namespace physx {

// 16-byte aligned blocks from the C library; stateless, so copies are interchangeable.
class PxDefaultAllocator : public PxAllocatorCallback {
public:
    void* allocate(std::size_t size, const char* typeName, const char* filename, int line) override;
    void deallocate(void* ptr) override;
};

} // namespace physx
