// The shipped settings file sets every key, each readable as its type, so no
// value of the game falls back to a default by accident.
#include "app/Settings.h"

#include <INIReader.h>
#include <gtest/gtest.h>

namespace {

TEST(SettingsFile, SetsEveryKey)
{
    const INIReader reader(settingsPath);
    ASSERT_EQ(reader.ParseError(), 0);
    const std::pair<const char*, const char*> keys[] = {
        {"window", "title"},      {"window", "width"},   {"window", "height"},  {"window", "refresh_rate"},
        {"window", "fullscreen"}, {"game", "time"},      {"game", "particles"}, {"camera", "fov"},
        {"camera", "near"},       {"camera", "far"},     {"rendering", "emissionIntensity"},
        {"rendering", "lod_distance_min"},               {"rendering", "lod_distance_max"}};
    for (const auto& [section, key] : keys)
        EXPECT_TRUE(reader.HasValue(section, key)) << section << "." << key;
}

TEST(SettingsFile, ValuesReadAsTheirTypes)
{
    testing::internal::CaptureStdout();
    const Settings s = readSettings(openSettings(settingsPath));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Sentinels no default has: a value that failed to parse would show.
    const INIReader reader(settingsPath);
    EXPECT_NE(reader.GetInteger("window", "width", -1), -1);
    EXPECT_NE(reader.GetInteger("window", "height", -1), -1);
    EXPECT_NE(reader.GetInteger("window", "refresh_rate", -1), -1);
    EXPECT_NE(reader.GetInteger("game", "time", -1), -1);
    EXPECT_NE(reader.GetInteger("game", "particles", -1), -1);
    for (const char* key : {"fov", "near", "far"})
        EXPECT_NE(reader.GetReal("camera", key, -1.0), -1.0) << key;
    for (const char* key : {"emissionIntensity", "lod_distance_min", "lod_distance_max"})
        EXPECT_NE(reader.GetReal("rendering", key, -1.0), -1.0) << key;
    EXPECT_FALSE(reader.GetBoolean("window", "fullscreen", true));

    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 800);
    EXPECT_LT(s.nearPlane, s.farPlane);
    EXPECT_LT(s.lodDistanceMin, s.lodDistanceMax);
}

} // namespace
