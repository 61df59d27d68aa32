#pragma once

#include "PxFlags.h"

namespace physx {

class PxFoundation;
class PxPvdTransport;

namespace detail {
class ObjectRegistry;
}

// What the visual debugger is sent. The layer's scenes send their frames while
// eDEBUG is on; profile and memory data it has none.
struct PxPvdInstrumentationFlag {
    enum Enum : PxU8 {
        eDEBUG = 1 << 0,
        ePROFILE = 1 << 1,
        eMEMORY = 1 << 2,
        eALL = eDEBUG | ePROFILE | eMEMORY,
    };
};
using PxPvdInstrumentationFlags = PxFlags<PxPvdInstrumentationFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxPvdInstrumentationFlag::Enum, PxU8)

// The link to the visual debugger that a physics object's scenes send their
// frames through (format in README.md). Owned by the layer until process exit.
class PxPvd {
public:
    PxPvd(const PxPvd&) = delete;
    PxPvd& operator=(const PxPvd&) = delete;

    // Connects through transport (within its time-out); true when connected.
    // A failed connection is not reported and changes nothing else.
    bool connect(PxPvdTransport& transport, PxPvdInstrumentationFlags flags);
    bool isConnected(bool useCachedStatus = true) const;
    PxPvdTransport* getTransport() const { return transport; }
    PxPvdInstrumentationFlags getInstrumentationFlags() const { return flags; }

private:
    friend class detail::ObjectRegistry;
    PxPvd() = default;

    PxPvdTransport* transport = nullptr;
    PxPvdInstrumentationFlags flags;
};

PxPvd* PxCreatePvd(PxFoundation& foundation);

} // namespace physx
