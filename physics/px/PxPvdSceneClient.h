#pragma once

#include "PxFlags.h"

namespace physx {

// What a scene sends to the visual debugger beside its actors.
struct PxPvdSceneFlag {
    enum Enum : PxU8 {
        // The step's contact reports.
        eTRANSMIT_CONTACTS = 1 << 0,
        // Kept only: the layer has no scene queries to send.
        eTRANSMIT_SCENEQUERIES = 1 << 1,
        // Kept only: the layer has no constraints to send.
        eTRANSMIT_CONSTRAINTS = 1 << 2,
    };
};
using PxPvdSceneFlags = PxFlags<PxPvdSceneFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxPvdSceneFlag::Enum, PxU8)

// A scene's link to the visual debugger; a scene has one when its physics object
// was made with a PxPvd. It lives as long as the scene.
class PxPvdSceneClient {
public:
    PxPvdSceneClient(const PxPvdSceneClient&) = delete;
    PxPvdSceneClient& operator=(const PxPvdSceneClient&) = delete;

    void setScenePvdFlag(PxPvdSceneFlag::Enum flag, bool value) { flags.set(flag, value); }
    void setScenePvdFlags(PxPvdSceneFlags newFlags) { flags = newFlags; }
    PxPvdSceneFlags getScenePvdFlags() const { return flags; }

private:
    friend class PxScene;
    PxPvdSceneClient() = default;

    PxPvdSceneFlags flags;
};

} // namespace physx
