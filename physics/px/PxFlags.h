/*
 * A typed bit set over one enumeration's values. The constructors wrap an enumerator or raw bits.
 * set, clear and the operators change or combine the bits held in Storage. The macro gives two
 * enumerators a `|` that yields a set, so flag expressions stay typed.
 */
#pragma once

#include "PxSimpleTypes.h"

namespace physx {

// A set of the flags of one enumeration, stored in `Storage`. Built from flags
// with `|` (PX_FLAGS_OPERATORS), tested with isSet or `&`.
template <typename Enum, typename Storage>
class PxFlags {
public:
    constexpr PxFlags() : bits(0) {}
    constexpr PxFlags(Enum e) : bits(static_cast<Storage>(e)) {}
    // Explicit, so that a plain integer never becomes a set by accident; the operators use it
    // after combining bits.
    constexpr explicit PxFlags(Storage b) : bits(b) {}

    constexpr bool isSet(Enum e) const
    {
        // Every bit of e must be set: eTRIGGER_DEFAULT counts as set only when all three of its
        // bits are.
        return (bits & static_cast<Storage>(e)) == static_cast<Storage>(e);
    }
    PxFlags& set(Enum e)
    {
        // The cast back is needed because `|` on small types such as PxU8 yields int.
        bits = static_cast<Storage>(bits | static_cast<Storage>(e));
        return *this;
    }
    PxFlags& clear(Enum e)
    {
        bits = static_cast<Storage>(bits & ~static_cast<Storage>(e));
        return *this;
    }
    PxFlags& set(Enum e, bool value) { return value ? set(e) : clear(e); }

    constexpr bool operator==(PxFlags f) const { return bits == f.bits; }
    constexpr bool operator!=(PxFlags f) const { return bits != f.bits; }
    constexpr bool operator==(Enum e) const { return bits == static_cast<Storage>(e); }
    constexpr bool operator!=(Enum e) const { return bits != static_cast<Storage>(e); }

    constexpr PxFlags operator|(PxFlags f) const { return PxFlags(Storage(bits | f.bits)); }
    constexpr PxFlags operator|(Enum e) const { return *this | PxFlags(e); }
    constexpr PxFlags operator&(PxFlags f) const { return PxFlags(Storage(bits & f.bits)); }
    constexpr PxFlags operator&(Enum e) const { return *this & PxFlags(e); }
    PxFlags& operator|=(PxFlags f)
    {
        bits = Storage(bits | f.bits);
        return *this;
    }
    PxFlags& operator&=(PxFlags f)
    {
        bits = Storage(bits & f.bits);
        return *this;
    }

    // True when any bit is set, so `if (flags & e)` tests for at least one of e's bits, unlike
    // isSet.
    constexpr explicit operator bool() const { return bits != 0; }
    constexpr explicit operator Storage() const { return bits; }

private:
    Storage bits;
};

} // namespace physx

// Lets two flags of `Enum` combine into a set.
#define PX_FLAGS_OPERATORS(Enum, Storage)                                                         \
    constexpr ::physx::PxFlags<Enum, Storage> operator|(Enum a, Enum b)                           \
    {                                                                                             \
        return ::physx::PxFlags<Enum, Storage>(a) | b;                                            \
    }
