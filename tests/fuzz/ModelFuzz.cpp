#include "MeshStandIn.h"

#include "render/Model.h"
#include "render/ModelImport.h"

#include <assimp/Importer.hpp>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Assimp chooses its importer by the file name's extension, so each input is
// written to model.obj in a folder of the run's own, removed when it ends.
class InputFile {
public:
    InputFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folderTemplate = std::string(tmp && *tmp ? tmp : "/tmp") + "/pollenwing-model-fuzz-XXXXXX";
        if (!mkdtemp(folderTemplate.data()))
            std::abort();
        folder = folderTemplate;
        path = folder + "/model.obj";
    }
    ~InputFile()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }

    const std::string& write(const std::uint8_t* bytes, std::size_t length)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes, 1, length, file) != length || std::fclose(file) != 0)
            std::abort();
        return path;
    }

private:
    std::string folder;
    std::string path;
};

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
    static InputFile input;
    const std::string& path = input.write(bytes, length);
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
