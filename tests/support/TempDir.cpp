/*
 * Creates a uniquely named temporary folder, writes files below it and removes it recursively on
 * destruction. A second class switches the working directory for a scope and restores it
 * afterwards.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pollenwing-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string
    // and root is read back from it.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("TempDir: cannot create " + pattern);
    root = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const
{
    const std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out)
        throw std::runtime_error("TempDir: cannot write " + file.string());
    return file.string();
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& dir)
    : previous(std::filesystem::current_path())
{
    std::filesystem::current_path(dir);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    std::error_code ignored;
    // If the old directory is gone, the failure is swallowed rather than thrown from the
    // destructor.
    std::filesystem::current_path(previous, ignored);
}
