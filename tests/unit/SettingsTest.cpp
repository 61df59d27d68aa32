/*
 * Checks how settings text becomes a Settings value. A missing file is reported once on standard
 * output and every field keeps its default, while a readable file prints nothing. Integers,
 * booleans, name case and sections are each read by the rules the tests below pin down. Most tests
 * feed text straight to readSettings through parse, so only the two file tests touch the disk.
 */
#include "app/Settings.h"

#include "tests/support/TempDir.h"

#include <INIReader.h>
#include <gtest/gtest.h>

namespace {

// Builds the reader from text held in memory, with no file, so each case sees exactly the lines it
// writes.
Settings parse(const std::string& text)
{
    return readSettings(INIReader(text.data(), text.size()));
}

TEST(Settings, MissingFileWarnsAndGivesEveryDefault)
{
    testing::internal::CaptureStdout();
    // openSettings prints the warning but still returns a reader, and readSettings on that reader
    // must then fall back to the default for every key.
    const INIReader reader = openSettings("no/such/settings.ini");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Failed to load 'no/such/settings.ini'. Using default values instead.\n");

    const Settings s = readSettings(reader);
    EXPECT_EQ(s.window_title, "Pollenwing");
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 800);
    EXPECT_EQ(s.refreshRate, 60);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.roundTime, 45);
    EXPECT_EQ(s.particles, 600);
    EXPECT_FLOAT_EQ(s.fov, 60.0f);
    EXPECT_FLOAT_EQ(s.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(s.farPlane, 1000.0f);
    EXPECT_FLOAT_EQ(s.emissionIntensity, 0.1f);
    EXPECT_FLOAT_EQ(s.lodDistanceMin, 1.0f);
    EXPECT_FLOAT_EQ(s.lodDistanceMax, 1.0f);
}

TEST(Settings, ReadableFileWarnsNothing)
{
    TempDir dir;
    // The file holds a single key, so it loads and that key alone overrides its default, here
    // turning 45 into 5.
    const std::string path = dir.write("settings.ini", "[game]\ntime = 5\n");
    testing::internal::CaptureStdout();
    const Settings s = readSettings(openSettings(path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(s.roundTime, 5);
}

struct IntegerCase {
    const char* value;
    int expected;
};

// Lets the test runner name each case by its value text, such as "0x320", in its output.
void PrintTo(const IntegerCase& c, std::ostream* os)
{
    *os << '"' << c.value << '"';
}

class SettingsInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(SettingsInteger, ReadsAsStrtolWithBaseZero)
{
    const Settings s = parse(std::string("[window]\nwidth = ") + GetParam().value + "\n");
    EXPECT_EQ(s.windowWidth, GetParam().expected);
}

// Base zero reads "0x320" as hex, 3*256 + 2*16 = 800, which happens to equal the default. "wide",
// the empty value and "99999999999" are expected to give the default 800, while "-1" and "0" are
// kept as read.
INSTANTIATE_TEST_SUITE_P(Values, SettingsInteger,
                         testing::Values(IntegerCase{"1280", 1280}, IntegerCase{"0x320", 800},
                                         IntegerCase{"wide", 800}, IntegerCase{"-1", -1},
                                         IntegerCase{"0", 0}, IntegerCase{"", 800},
                                         IntegerCase{"99999999999", 800}));

struct BooleanCase {
    const char* value;
    bool expected;
};

void PrintTo(const BooleanCase& c, std::ostream* os)
{
    *os << '"' << c.value << '"';
}

class SettingsBoolean : public testing::TestWithParam<BooleanCase> {};

TEST_P(SettingsBoolean, AcceptsTheFourWordsOfEachKindInAnyCase)
{
    const Settings s = parse(std::string("[window]\nfullscreen = ") + GetParam().value + "\n");
    EXPECT_EQ(s.fullscreen, GetParam().expected);
}

// "maybe" is neither kind of word and gives false, which is also the key's default.
INSTANTIATE_TEST_SUITE_P(Values, SettingsBoolean,
                         testing::Values(BooleanCase{"Yes", true}, BooleanCase{"ON", true},
                                         BooleanCase{"true", true}, BooleanCase{"1", true},
                                         BooleanCase{"no", false}, BooleanCase{"Off", false},
                                         BooleanCase{"0", false}, BooleanCase{"maybe", false}));

TEST(Settings, SectionAndKeyNamesIgnoreCase)
{
    // Mixed-case sections and keys such as [Camera], FOV and emissionintensity still reach their
    // fields.
    const Settings s = parse("[Camera]\nFOV = 75.5\n[RENDERING]\nLOD_Distance_Min = 10\nemissionintensity = 0.5\n");
    EXPECT_FLOAT_EQ(s.fov, 75.5f);
    EXPECT_FLOAT_EQ(s.lodDistanceMin, 10.0f);
    EXPECT_FLOAT_EQ(s.emissionIntensity, 0.5f);
}

TEST(Settings, KeyInAnotherSectionIsNotRead)
{
    // width under [game] and time under [window] are not read, so both fields keep their defaults,
    // 800 and 45.
    const Settings s = parse("[game]\nwidth = 1024\n[window]\ntime = 3\n");
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.roundTime, 45);
}

TEST(Settings, EveryKeyIsRead)
{
    // Every value here differs from its default, so a key that is read from the wrong place, or
    // not read at all, would show.
    const Settings s = parse("[window]\ntitle = Bees\nwidth = 1280\nheight = 720\nrefresh_rate = 30\n"
                             "fullscreen = true\n[game]\ntime = 3\nparticles = 100\n"
                             "[camera]\nfov = 45\nnear = 0.5\nfar = 500\n"
                             "[rendering]\nemissionIntensity = 0.3\nlod_distance_min = 40\n"
                             "lod_distance_max = 90\n");
    EXPECT_EQ(s.window_title, "Bees");
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 720);
    EXPECT_EQ(s.refreshRate, 30);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.roundTime, 3);
    EXPECT_EQ(s.particles, 100);
    EXPECT_FLOAT_EQ(s.fov, 45.0f);
    EXPECT_FLOAT_EQ(s.nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(s.farPlane, 500.0f);
    EXPECT_FLOAT_EQ(s.emissionIntensity, 0.3f);
    EXPECT_FLOAT_EQ(s.lodDistanceMin, 40.0f);
    EXPECT_FLOAT_EQ(s.lodDistanceMax, 90.0f);
}

} // namespace
