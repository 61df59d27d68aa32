#pragma once

#include <glm/glm.hpp>

#include <vector>

// The garden as it is laid out, kept once for the tests that hold the built
// scene and the rules to it. Every entry is (x, z): the object stands at
// (x, 0, z).

// The 18 trees, in the order they are planted.
inline const std::vector<glm::vec2> plannedTrees = {
    {-60, 10}, {-60, 50}, {-25, 70}, {-20, 10}, {-50, -80}, {15, -75}, {45, -80}, {90, -75}, {80, -55},
    {55, -45}, {30, -30}, {80, -30}, {65, 0},   {90, 15},   {45, 10},  {15, 25},  {25, 50}, {5, -45},
};

// The 37 flowers, in the order they are planted.
inline const std::vector<glm::vec2> plannedFlowers = {
    {-65, -80}, {-40, -80}, {-15, -80}, {-25, -60}, {-50, -65}, {-70, -65}, {-60, -50}, {-35, -45},
    {-50, -35}, {-65, -30}, {-15, -30}, {-35, -5},  {0, -30},   {0, -10},   {30, -15},  {50, -55},
    {95, -40},  {65, -10},  {0, 10},    {-30, 20},  {-65, 30},  {-60, 65},  {-30, 50},  {20, 10},
    {45, 30},   {20, 35},   {10, 60},   {25, 75},   {30, 35},   {40, 55},   {80, 25},   {85, 45},
    {90, 70},   {60, 55},   {70, 65},   {50, 75},   {75, 80},
};

// The eight points the power-up respawns at, indexed by rand() % 8.
inline const std::vector<glm::vec2> plannedRespawnPoints = {
    {30, -40}, {-10, 40}, {-55, -20}, {-55, 20}, {60, -70}, {35, 20}, {-45, -10}, {-35, -25},
};
