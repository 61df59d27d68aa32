#include "MeshStandIn.h"

#include "render/Model.h"
#include "render/ModelImport.h"
#include "tests/support/TempDir.h"

#include <assimp/Importer.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether Model would accept the file, imported as Model imports it: a file it
// refuses ends the process, which the end-to-end tests cover.
bool importable(const std::string& path)
{
    Assimp::Importer importer;
    return importModel(importer, path) != nullptr;
}

} // namespace

// Assimp loses the mesh it was building when it refuses a file (a face naming a
// vertex that does not exist, for one); the game ends at such a file anyway.
// Only allocations made inside Assimp are passed over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libassimp.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t length)
{
    // Assimp chooses its importer by the file name's extension, so each input
    // is written to model.obj in a folder of the run's own.
    static const TempDir folder;
    const std::string path = folder.write("model.obj", std::string(reinterpret_cast<const char*>(bytes), length));
    if (!importable(path))
        return 0;

    recordedMeshes().clear();
    Model model(path, nullptr);

    // Every mesh built reaches the model, and a draw reads only vertices that
    // its mesh holds: an index beyond them would read past the vertex buffer.
    if (model.getMeshes()->size() != recordedMeshes().size())
        std::abort();
    for (const RecordedMesh& mesh : recordedMeshes())
        if (mesh.indexCount > 0 && mesh.largestIndex >= mesh.vertexCount)
            std::abort();
    return 0;
}
