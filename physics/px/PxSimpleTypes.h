#pragma once

#include <cstdint>

// The scalar types and tag values that the physics layer's interfaces use.
namespace physx {

using PxReal = float;
using PxF32 = float;
using PxU8 = std::uint8_t;
using PxU16 = std::uint16_t;
using PxU32 = std::uint32_t;
using PxI32 = std::int32_t;

// Selects the identity constructor of a quaternion, transform or matrix.
enum PxIDENTITY { PxIdentity };

} // namespace physx
