#pragma once

#include <string>

class INIReader;

// The game's settings, read once at start-up from assets/settings.ini. Every key
// has a default, used when the file, the section or the key is missing or when
// the value cannot be read as the key's type.
struct Settings {
    // [window]
    std::string window_title = "Pollenwing";
    int windowWidth = 800;
    int windowHeight = 800;
    int refreshRate = 60;
    bool fullscreen = false;
    // [game]
    int roundTime = 45;   // seconds
    int particles = 600;  // capacity of the particle pool
    // [camera]
    float fov = 60.0f;    // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    // [rendering]
    float emissionIntensity = 0.1f;
    float lodDistanceMin = 1.0f;
    float lodDistanceMax = 1.0f;
};

inline constexpr const char* settingsPath = "assets/settings.ini";

// Opens `path`; when it cannot be opened, writes the warning line and leaves the
// reader empty, so every key gives its default.
INIReader openSettings(const std::string& path);

// Reads every key through the reader's typed getters: integers as strtol with
// base 0, reals as strtod narrowed to float, booleans true/yes/on/1 and
// false/no/off/0 in any case. Section and key names ignore case.
Settings readSettings(const INIReader& reader);
