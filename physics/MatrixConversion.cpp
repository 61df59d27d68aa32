/*
 * Copies the sixteen floats between glm and PhysX 4x4 matrices through one template that indexes
 * both as [column][row].
 */
#include "MatrixConversion.h"

namespace {

template <typename In, typename Out>
void copyElements(const In& in, Out& out)
{
    for (unsigned column = 0; column < 4; ++column) {
        for (unsigned row = 0; row < 4; ++row) {
            out[column][row] = in[column][row];
        }
    }
}

} // namespace

void toPxMat44(const glm::mat4& in, physx::PxMat44& out)
{
    copyElements(in, out);
}

void toGlmMat4(const physx::PxMat44& in, glm::mat4& out)
{
    copyElements(in, out);
}
