/*
 * Keeps the chosen transport and flags; the connection state is always read from the transport,
 * and the registry creates the PxPvd.
 */
#include "PxPvd.h"

#include "PxPvdTransport.h"

#include "physics/px/detail/ObjectRegistry.h"

namespace physx {

bool PxPvd::connect(PxPvdTransport& newTransport, PxPvdInstrumentationFlags newFlags)
{
    transport = &newTransport;
    flags = newFlags;
    return transport->connect();
}

bool PxPvd::isConnected(bool) const
{
    return transport && transport->isConnected();
}

PxPvd* PxCreatePvd(PxFoundation&)
{
    return detail::ObjectRegistry::instance().createPvd();
}

} // namespace physx
