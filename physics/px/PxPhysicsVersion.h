#pragma once

// The version that PxCreateFoundation and PxCreatePhysics expect: PhysX 4.1.
#define PX_PHYSICS_VERSION 0x04010200
