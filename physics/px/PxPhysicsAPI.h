#pragma once

// The whole physics layer: a PhysX 4.1 style interface on Bullet (README.md).

#include "PxActor.h"
#include "PxAllocatorCallback.h"
#include "PxBoxGeometry.h"
#include "PxCapsuleGeometry.h"
#include "PxCpuDispatcher.h"
#include "PxDefaultAllocator.h"
#include "PxDefaultCpuDispatcher.h"
#include "PxDefaultErrorCallback.h"
#include "PxErrorCallback.h"
#include "PxFiltering.h"
#include "PxFlags.h"
#include "PxFoundation.h"
#include "PxGeometry.h"
#include "PxMat44.h"
#include "PxMaterial.h"
#include "PxPhysics.h"
#include "PxPhysicsVersion.h"
#include "PxPlane.h"
#include "PxPlaneGeometry.h"
#include "PxPvd.h"
#include "PxPvdSceneClient.h"
#include "PxPvdTransport.h"
#include "PxQuat.h"
#include "PxRigidActor.h"
#include "PxRigidActorExt.h"
#include "PxRigidBody.h"
#include "PxRigidDynamic.h"
#include "PxRigidStatic.h"
#include "PxScene.h"
#include "PxSceneDesc.h"
#include "PxShape.h"
#include "PxSimpleFactory.h"
#include "PxSimpleTypes.h"
#include "PxSimulationEventCallback.h"
#include "PxSphereGeometry.h"
#include "PxTolerancesScale.h"
#include "PxTransform.h"
#include "PxVec3.h"
#include "PxVec4.h"

namespace physx {

// Mesh cooking, which the layer does not offer: only pointers to it exist.
class PxCooking;

} // namespace physx
