#pragma once

#include <string>
#include <vector>

// Every generated file of assets/, by its path below assets/ (for example
// "models/biene.obj"), with its bytes. The same call gives the same bytes on
// every run and every machine.
struct GeneratedFile {
    std::string path;
    std::string bytes;
    std::size_t triangles = 0; // models only
};

std::vector<GeneratedFile> generateModels();
std::vector<GeneratedFile> generateTextures();
