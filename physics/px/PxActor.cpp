/*
 * Name and flag setters of actors; a null name marks the actor unnamed.
 */
#include "PxActor.h"

namespace physx {

PxActor::~PxActor() = default;

void PxActor::setName(const char* newName)
{
    named = newName != nullptr;
    name = named ? newName : "";
}

void PxActor::setActorFlag(PxActorFlag::Enum flag, bool value)
{
    flags.set(flag, value);
}

} // namespace physx
