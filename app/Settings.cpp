/*
 * Loads the INI settings file. openSettings parses it, and readSettings copies each known key into
 * a Settings. Any key that is missing or unreadable keeps the value a default-constructed Settings
 * holds.
 */
#include "Settings.h"

#include <INIReader.h>

#include <climits>
#include <iostream>

namespace {

// An integer outside int's range cannot be read as the key's type either.
int getInt(const INIReader& reader, const char* section, const char* key, int fallback)
{
    const long value = reader.GetInteger(section, key, fallback);
    // A long beyond int is not truncated: where long is 64-bit, width=5000000000 yields the
    // default width.
    return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
}

float getFloat(const INIReader& reader, const char* section, const char* key, float fallback)
{
    // The double is narrowed to float, so extra precision in the file is lost.
    return static_cast<float>(reader.GetReal(section, key, fallback));
}

} // namespace

INIReader openSettings(const std::string& path)
{
    INIReader reader(path);
    // inih reports -1 only when the file cannot be opened; a syntax error on some line is not
    // reported, and the reader still serves the keys it read.
    if (reader.ParseError() == -1)
        std::cout << "ERROR: Failed to load '" << path << "'. Using default values instead." << std::endl;
    return reader;
}

Settings readSettings(const INIReader& reader)
{
    // The defaults come from Settings' own member initialisers, so each fallback is defined in one
    // place.
    const Settings defaults;
    Settings s;
    s.window_title = reader.Get("window", "title", defaults.window_title);
    s.windowWidth = getInt(reader, "window", "width", defaults.windowWidth);
    s.windowHeight = getInt(reader, "window", "height", defaults.windowHeight);
    s.refreshRate = getInt(reader, "window", "refresh_rate", defaults.refreshRate);
    s.fullscreen = reader.GetBoolean("window", "fullscreen", defaults.fullscreen);
    s.roundTime = getInt(reader, "game", "time", defaults.roundTime);
    s.particles = getInt(reader, "game", "particles", defaults.particles);
    s.fov = getFloat(reader, "camera", "fov", defaults.fov);
    s.nearPlane = getFloat(reader, "camera", "near", defaults.nearPlane);
    s.farPlane = getFloat(reader, "camera", "far", defaults.farPlane);
    s.emissionIntensity = getFloat(reader, "rendering", "emissionIntensity", defaults.emissionIntensity);
    s.lodDistanceMin = getFloat(reader, "rendering", "lod_distance_min", defaults.lodDistanceMin);
    s.lodDistanceMax = getFloat(reader, "rendering", "lod_distance_max", defaults.lodDistanceMax);
    return s;
}
