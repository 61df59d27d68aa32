#pragma once

#include "PxFlags.h"

#include <string>

namespace physx {

class PxPhysics;
class PxScene;

namespace detail {
class ContactDispatcher;
class PvdFrame;
}

struct PxActorType {
    enum Enum {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1,
    };
};

struct PxActorFlag {
    enum Enum : PxU8 {
        // The scene's gravity does not act on the actor.
        eDISABLE_GRAVITY = 1 << 1,
    };
};
using PxActorFlags = PxFlags<PxActorFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxActorFlag::Enum, PxU8)

// The base of every actor. Made by a PxPhysics object, which owns it until
// process exit; it takes part in the simulation once added to a scene, for good.
class PxActor {
public:
    PxActor(const PxActor&) = delete;
    PxActor& operator=(const PxActor&) = delete;
    virtual ~PxActor();

    virtual PxActorType::Enum getType() const = 0;

    // The layer keeps its own copy of the name; null names the actor no more.
    void setName(const char* name);
    // The name, or null when the actor has none.
    const char* getName() const { return named ? name.c_str() : nullptr; }

    virtual void setActorFlag(PxActorFlag::Enum flag, bool value);
    PxActorFlags getActorFlags() const { return flags; }

    // The scene the actor was added to, or null.
    PxScene* getScene() const { return scene; }

protected:
    PxActor(PxPhysics& physics, PxU32 creationIndex) : physics(physics), creationIndex(creationIndex) {}

    PxPhysics& getPhysics() const { return physics; }

private:
    friend class PxScene;
    friend class PxRigidActorExt;
    friend class detail::ContactDispatcher;
    friend class detail::PvdFrame;

    PxPhysics& physics;
    // Creation order within the physics object: reports are ordered by it and the
    // debugger stream names actors by it.
    PxU32 creationIndex;
    PxScene* scene = nullptr;
    std::string name;
    bool named = false;
    PxActorFlags flags;
};

} // namespace physx
