#pragma once

#include "PxFlags.h"

namespace physx {

// What the filter shader asks for a pair of shapes.
struct PxPairFlag {
    enum Enum : PxU16 {
        eSOLVE_CONTACT = 1 << 0,
        eNOTIFY_TOUCH_FOUND = 1 << 2,
        eNOTIFY_TOUCH_LOST = 1 << 4,
        eDETECT_DISCRETE_CONTACT = 1 << 10,
        eTRIGGER_DEFAULT = eNOTIFY_TOUCH_FOUND | eNOTIFY_TOUCH_LOST | eDETECT_DISCRETE_CONTACT,
    };
};
using PxPairFlags = PxFlags<PxPairFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxPairFlag::Enum, PxU16)

// Whether the pair is kept: eKILL and eSUPPRESS drop it for as long as the
// shapes' bounds overlap.
struct PxFilterFlag {
    enum Enum : PxU16 {
        eKILL = 1 << 0,
        eSUPPRESS = 1 << 1,
        eDEFAULT = 0,
    };
};
using PxFilterFlags = PxFlags<PxFilterFlag::Enum, PxU16>;
PX_FLAGS_OPERATORS(PxFilterFlag::Enum, PxU16)

// The attributes word of a filtered object: its type in the low bits, and flags.
using PxFilterObjectAttributes = PxU32;

struct PxFilterObjectType {
    enum Enum {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1,
    };
};

struct PxFilterObjectFlag {
    enum Enum {
        eTRIGGER = 1 << 5,
    };
};

inline bool PxFilterObjectIsTrigger(PxFilterObjectAttributes attributes)
{
    return (attributes & PxFilterObjectFlag::eTRIGGER) != 0;
}

// Four words of a shape's own, handed to the filter shader.
struct PxFilterData {
    constexpr PxFilterData() : word0(0), word1(0), word2(0), word3(0) {}
    constexpr PxFilterData(PxU32 w0, PxU32 w1, PxU32 w2, PxU32 w3)
        : word0(w0), word1(w1), word2(w2), word3(w3)
    {
    }

    PxU32 word0, word1, word2, word3;
};

// Decides, for a new pair of shapes whose bounds begin to overlap, whether the
// pair is kept and with which pair flags. Runs during the step and may use
// nothing but its arguments.
using PxSimulationFilterShader = PxFilterFlags (*)(PxFilterObjectAttributes attributes0,
                                                   PxFilterData filterData0,
                                                   PxFilterObjectAttributes attributes1,
                                                   PxFilterData filterData1,
                                                   PxPairFlags& pairFlags,
                                                   const void* constantBlock,
                                                   PxU32 constantBlockSize);

// How pairs of kinematic actors, or of a static and a kinematic one, are
// filtered. The layer has no kinematic actors, so the mode is only kept.
struct PxPairFilteringMode {
    enum Enum {
        eKEEP = 0,
        eSUPPRESS = 1,
        eKILL = 2,
        eDEFAULT = eSUPPRESS,
    };
};

} // namespace physx
