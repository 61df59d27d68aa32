#pragma once

// The type codes of the static scene objects. A code decides the actor's name
// and its collision shapes (StaticEntityShapes.h, built by PhysxStaticEntity);
// codes 3, 7 and 8 are unused and make an unnamed actor without shapes. Held as
// a plain int by the objects, so the enumerators compare and pass as ints.
struct StaticEntityType {
    enum Enum : int {
        Tree = 0,
        Flower = 1,
        Stump = 2,
        Ground = 4,
        Default = 5,
        PowerUp = 6,
        GardenHose = 9,
    };
};
