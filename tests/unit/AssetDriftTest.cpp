// The committed models and textures are exactly what tools/assetgen writes:
// regenerating them into a scratch folder gives the same files, byte for byte,
// and assets/ holds no model or texture that the generator does not make.
#include "tests/support/ReadFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Paths below `root`, relative to it, of the files in its models/ and textures/.
std::set<std::string> generatedKinds(const fs::path& root)
{
    std::set<std::string> files;
    for (const char* folder : {"models", "textures"}) {
        if (!fs::exists(root / folder))
            continue;
        for (const auto& entry : fs::directory_iterator(root / folder))
            if (entry.is_regular_file())
                files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

class AssetDrift : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch = new TempDir;
        const std::string command = std::string(ASSETGEN_PATH) + " " + scratch->path().string() + " > /dev/null";
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }

    static TempDir* scratch;
    static int status;
};

TempDir* AssetDrift::scratch = nullptr;
int AssetDrift::status = -1;

TEST_F(AssetDrift, GeneratorRuns)
{
    EXPECT_EQ(status, 0);
    EXPECT_EQ(generatedKinds(scratch->path()).size(), 21u) << "13 models and 8 textures";
}

TEST_F(AssetDrift, CommittedFilesEqualTheGeneratedOnes)
{
    for (const std::string& file : generatedKinds(scratch->path())) {
        const fs::path committed = fs::path("assets") / file;
        ASSERT_TRUE(fs::exists(committed)) << file << " is generated but not in assets/";
        EXPECT_TRUE(readFile(committed) == readFile(scratch->path() / file))
            << file << " differs from what tools/assetgen writes: rebuild the `assets` target and commit";
    }
}

TEST_F(AssetDrift, NoFileWithoutAGenerator)
{
    const std::set<std::string> generated = generatedKinds(scratch->path());
    for (const std::string& file : generatedKinds("assets"))
        EXPECT_EQ(generated.count(file), 1u) << "assets/" << file << " is not made by tools/assetgen";
}

} // namespace
