/*
 * Builds one text frame per step. Each actor gets a line with its creation index, position,
 * quaternion and optional name; when contacts are wanted, each actor pair gets a line of found or
 * lost shape pairs; a closing end line carries the step. Each call clears and refills the same
 * buffer.
 */
#include "PvdFrame.h"

#include "physics/px/PxRigidActor.h"
#include "physics/px/PxShape.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace physx::detail {

const std::string& PvdFrame::write(const std::vector<PxRigidActor*>& actors,
                                   const std::vector<ContactReport>& reports, bool withContacts,
                                   PxU32 step)
{
    text.clear();
    for (const PxRigidActor* actor : actors) {
        const PxTransform pose = actor->getGlobalPose();
        // %.9g gives every float back exactly.
        append("actor %u %.9g %.9g %.9g %.9g %.9g %.9g %.9g", unsigned(actor->creationIndex),
               double(pose.p.x), double(pose.p.y), double(pose.p.z), double(pose.q.x),
               double(pose.q.y), double(pose.q.z), double(pose.q.w));
        if (const char* name = actor->getName())
            text.append(" ").append(name);
        text.append("\n");
    }
    for (const ContactReport& report : reports) {
        if (!withContacts)
            break;
        append("contact %u %u", unsigned(report.header.actors[0]->creationIndex),
               unsigned(report.header.actors[1]->creationIndex));
        for (PxU32 i = 0; i < report.count; ++i) {
            const PxContactPair& pair = report.pairs[i];
            // A pair whose events lack eNOTIFY_TOUCH_FOUND is written as lost.
            append(" %s %u %u", pair.events.isSet(PxPairFlag::eNOTIFY_TOUCH_FOUND) ? "found" : "lost",
                   unsigned(pair.shapes[0]->index), unsigned(pair.shapes[1]->index));
        }
        text.append("\n");
    }
    append("end %u\n", unsigned(step));
    return text;
}

void PvdFrame::append(const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length it wanted, so a line longer than 255 characters is cut to the
    // 255 that fit; a negative or zero result appends nothing.
    if (length > 0)
        text.append(line, std::size_t(std::min(length, int(sizeof line) - 1)));
}

} // namespace physx::detail
