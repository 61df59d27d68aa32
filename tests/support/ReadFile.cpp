/*
 * Copies a file's bytes untranslated, in binary mode, through stream buffer iterators.
 */
#include "ReadFile.h"

#include <fstream>
#include <iterator>

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
