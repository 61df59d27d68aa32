#pragma once

namespace physx {

struct PxGeometryType {
    enum Enum {
        eSPHERE = 0,
        ePLANE = 1,
        eCAPSULE = 2,
        eBOX = 3,
        eINVALID = -1,
    };
};

// The base of the geometry descriptions a shape is made from.
class PxGeometry {
public:
    PxGeometryType::Enum getType() const { return type; }

protected:
    explicit PxGeometry(PxGeometryType::Enum type) : type(type) {}

private:
    PxGeometryType::Enum type;
};

} // namespace physx
