/*
 * Checks loadDDS against DDS files written into a temporary folder, one file per case. A file with
 * a DXT1, DXT3 or DXT5 code must give the top level's width, height, byte size and GL format, with
 * data equal to the bytes after the 128-byte header. Every other file must give a record of zeros
 * with a null pointer, and print nothing. A last test moves a loaded record and checks where the
 * data pointer goes.
 */
#include "framework/DDSImage.h"

#include "tests/support/DdsFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr GLenum dxt1 = 0x83F1;
constexpr GLenum dxt3 = 0x83F2;
constexpr GLenum dxt5 = 0x83F3;

struct UsableCase {
    const char* name;
    std::string file;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t size;
    GLenum format;
};

// GoogleTest calls this to print a parameter in failure messages; printing only the name keeps the
// file's raw bytes out of them.
void PrintTo(const UsableCase& c, std::ostream* out)
{
    *out << c.name;
}

// 256 x 256 DXT1 with its eight smaller levels behind the top one.
std::string mipmapChain()
{
    // The levels' bytes add up from 256 pixels down to 1; the last three levels are one 8-byte
    // block each, since a side under 4 still takes a whole 4 x 4 block.
    return ddsFile("DXT1", 256, 256, 32768, 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 8 + 8, 9);
}

class LoadDDSUsable : public testing::TestWithParam<UsableCase> {};

TEST_P(LoadDDSUsable, GivesTheTopLevel)
{
    const UsableCase& c = GetParam();
    TempDir dir;
    const DDSImage image = loadDDS(dir.write("image.dds", c.file).c_str());
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.size, c.size);
    EXPECT_EQ(image.format, c.format);
    // ASSERT rather than EXPECT, so a null pointer ends the test before memcmp reads through it.
    ASSERT_NE(image.data, nullptr);
    // Data begins 128 bytes in, after the 4-byte code and the header; only size bytes are
    // compared, so any levels behind the top one go unchecked.
    EXPECT_EQ(std::memcmp(image.data, c.file.data() + 128, c.size), 0);
}

// Sizes are whole 4 x 4 blocks of 8 bytes (DXT1) or 16 (DXT3, DXT5): 5 x 3 DXT3 is 2 x 1 blocks,
// 32 bytes; 256 x 256 DXT5 is 64 x 64 blocks, 65536 bytes. The last case expects 8 for a 4 x 4
// DXT1 file built with 64.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadDDSUsable,
    testing::Values(UsableCase{"Dxt1OnePixel", ddsFile("DXT1", 1, 1), 1, 1, 8, dxt1},
                    UsableCase{"Dxt5OnePixel", ddsFile("DXT5", 1, 1), 1, 1, 16, dxt5},
                    UsableCase{"Dxt3FiveByThree", ddsFile("DXT3", 5, 3), 5, 3, 32, dxt3},
                    UsableCase{"Dxt1Large", ddsFile("DXT1", 256, 256), 256, 256, 32768, dxt1},
                    UsableCase{"Dxt5Large", ddsFile("DXT5", 256, 256), 256, 256, 65536, dxt5},
                    UsableCase{"MipmapChainGivesTopLevelOnly", mipmapChain(), 256, 256, 32768, dxt1},
                    UsableCase{"LinearSizeAboveTopLevel", ddsFile("DXT1", 4, 4, 64, 64), 4, 4, 8, dxt1}),
    [](const testing::TestParamInfo<UsableCase>& info) { return info.param.name; });

struct UnusableCase {
    const char* name;
    std::string file;
};

void PrintTo(const UnusableCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadDDSUnusable : public testing::TestWithParam<UnusableCase> {};

TEST_P(LoadDDSUnusable, GivesTheEmptyRecord)
{
    TempDir dir;
    // Capturing standard output checks that a rejected file is dropped silently.
    testing::internal::CaptureStdout();
    const DDSImage image = loadDDS(dir.write("image.dds", GetParam().file).c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.width, 0u);
    EXPECT_EQ(image.height, 0u);
    EXPECT_EQ(image.size, 0u);
    EXPECT_EQ(image.format, 0u);
}

std::string withCode(const std::string& code)
{
    // Puts the given four bytes in place of the code at the front of an otherwise valid 1 x 1 DXT1
    // file.
    return code + ddsFile("DXT1", 1, 1).substr(4);
}

// In LinearSizeBelowDimensions an 8 x 8 DXT1 image needs 2 x 2 blocks of 8 bytes, 32 in all, more
// than the 8 it is built with.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadDDSUnusable,
    testing::Values(UnusableCase{"LowerCaseCode", withCode("dds ")},
                    UnusableCase{"CodeWithZeroByte", withCode(std::string("DDS\0", 4))},
                    UnusableCase{"ShorterThanCode", "DD"},
                    UnusableCase{"EmptyFile", ""},
                    UnusableCase{"Dxt2", ddsFile("DXT2", 4, 4)},
                    UnusableCase{"Dxt4", ddsFile("DXT4", 4, 4)},
                    UnusableCase{"Ati2", ddsFile("ATI2", 4, 4)},
                    UnusableCase{"Dx10", ddsFile("DX10", 4, 4)},
                    UnusableCase{"Uncompressed", ddsFile("", 4, 4, 64, 64)},
                    UnusableCase{"EndsInsideHeader", ddsFile("DXT1", 4, 4).substr(0, 60)},
                    UnusableCase{"HeaderWithoutData", ddsFile("DXT1", 4, 4, 8, 0)},
                    UnusableCase{"DataOneByteShort", ddsFile("DXT5", 256, 256, 65536, 65535)},
                    UnusableCase{"LinearSizeBeyondFile", ddsFile("DXT1", 4, 4, 0xFFFFFFFFu, 8)},
                    UnusableCase{"LinearSizeBelowDimensions", ddsFile("DXT1", 8, 8, 8, 8)},
                    // 16384 x 16384 blocks of 16 bytes is 2^32: 0 in 32-bit arithmetic.
                    UnusableCase{"SizeWrapsIn32Bits", ddsFile("DXT5", 65536, 65536, 16, 16)},
                    // (width + 3) wraps to 0 in 32 bits, and so would the whole product.
                    UnusableCase{"LargestDimensions", ddsFile("DXT5", 0xFFFFFFFFu, 0xFFFFFFFFu, 16, 16)}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

TEST(LoadDDS, MissingFileOrFolderGivesTheEmptyRecord)
{
    TempDir dir;
    EXPECT_EQ(loadDDS((dir.path() / "missing.dds").c_str()).data, nullptr);
    // A folder's path, rather than a file's, must give a size of 0 as well.
    EXPECT_EQ(loadDDS(dir.path().c_str()).size, 0u);
}

TEST(DDSImage, MoveLeavesTheSourceWithoutData)
{
    TempDir dir;
    DDSImage source = loadDDS(dir.write("image.dds", ddsFile("DXT3", 5, 3)).c_str());
    const unsigned char* data = source.data;
    ASSERT_NE(data, nullptr);

    // The new record takes over the very pointer that source held.
    const DDSImage moved(std::move(source));
    EXPECT_EQ(moved.data, data);
    EXPECT_EQ(moved.size, 32u);
    EXPECT_EQ(source.data, nullptr);
    EXPECT_EQ(source.size, 32u);  // the numbers stay with the source
}

} // namespace
