#pragma once

#include "physics/px/PxFiltering.h"

// The scene's collision filter: every pair of shapes is solved and reports when
// its touch begins and when it ends (a pair with a trigger only reports). Uses
// nothing but its arguments, so it may run on any thread.
physx::PxFilterFlags gameFilterShader(physx::PxFilterObjectAttributes attributes0,
                                      physx::PxFilterData filterData0,
                                      physx::PxFilterObjectAttributes attributes1,
                                      physx::PxFilterData filterData1,
                                      physx::PxPairFlags& pairFlags, const void* constantBlock,
                                      physx::PxU32 constantBlockSize);
