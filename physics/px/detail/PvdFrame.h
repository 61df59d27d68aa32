#pragma once

#include "ContactReport.h"

#include <string>
#include <vector>

namespace physx {
class PxRigidActor;
}

namespace physx::detail {

// The plain-text frame that a scene sends to the visual debugger after a step
// (format in README.md). The text buffer is kept from frame to frame.
class PvdFrame {
public:
    const std::string& write(const std::vector<PxRigidActor*>& actors,
                             const std::vector<ContactReport>& reports, bool withContacts,
                             PxU32 step);

private:
    void append(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::string text;
};

} // namespace physx::detail
