/*
 * Checks that buildArrayMemberName writes name[index].member with the index in decimal, up to the
 * largest 32-bit unsigned value.
 */
#include "framework/Shader.h"

#include <gtest/gtest.h>

TEST(BuildArrayMemberName, WritesTheIndexInPlainDecimal)
{
    EXPECT_EQ(buildArrayMemberName("lights", 0, "color"), "lights[0].color");
    EXPECT_EQ(buildArrayMemberName("lights", 10, "power"), "lights[10].power");
    EXPECT_EQ(buildArrayMemberName("spots", 4294967295u, "position"), "spots[4294967295].position");
}
