#pragma once

#include <filesystem>
#include <string>

// The whole file at `path`, byte for byte; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
