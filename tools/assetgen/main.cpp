// Writes every generated model and texture below the folder given (the
// repository's assets/ folder, or a scratch folder to compare against it).
#include "AssetCatalog.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: assetgen <assets folder>" << std::endl;
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<GeneratedFile> files = generateModels();
    for (GeneratedFile& f : generateTextures())
        files.push_back(std::move(f));
    for (const GeneratedFile& f : files) {
        const std::filesystem::path path = root / f.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) {
            std::cerr << "assetgen: cannot write " << path.string() << std::endl;
            return 1;
        }
        std::cout << f.path;
        if (f.triangles)
            std::cout << ": " << f.triangles << " triangles";
        std::cout << std::endl;
    }
    return 0;
}
