#pragma once

namespace physx {

struct PxErrorCode {
    enum Enum {
        eNO_ERROR = 0,
        eINVALID_PARAMETER = 4,
        eINVALID_OPERATION = 8,
    };
};

// Receives the layer's error reports (file and line of the layer's source).
class PxErrorCallback {
public:
    virtual ~PxErrorCallback() = default;
    virtual void reportError(PxErrorCode::Enum code, const char* message, const char* file,
                             int line) = 0;
};

} // namespace physx
