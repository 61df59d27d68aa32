#pragma once

#include "app/FrameHost.h"

#include <algorithm>
#include <string>
#include <vector>

// A frame host without a window: the test sets the clock, and the drawing is
// recorded instead of done.
class RecordingHost : public FrameHost {
public:
    double clock = 0.0;
    std::vector<HudText> texts;  // of the latest frame, in drawing order
    int sceneryDraws = 0;        // ground and stump, and octree, each counted
    int particleDraws = 0;
    int powerUpDraws = 0;

    double readClock() override { return clock; }
    glm::dvec2 readCursor() override { return glm::dvec2(0.0); }
    void beginScenePass() override { texts.clear(); }
    void drawGroundAndStump() override { ++sceneryDraws; }
    void drawOctree() override { ++sceneryDraws; }
    void drawText(const HudText& text) override { texts.push_back(text); }
    void drawParticles(int) override { ++particleDraws; }
    void drawPowerUp() override { ++powerUpDraws; }
    void composeFrame() override {}

    std::vector<std::string> textStrings() const
    {
        std::vector<std::string> strings;
        for (const HudText& t : texts)
            strings.push_back(t.text);
        return strings;
    }
    bool shows(const std::string& text) const
    {
        const std::vector<std::string> strings = textStrings();
        return std::find(strings.begin(), strings.end(), text) != strings.end();
    }
};
