#pragma once

// The program's process-wide objects live in several libraries, and C++ orders
// the construction of globals only within one source file. Each of them is
// therefore defined with PROCESS_WIDE(rank): the objects are constructed in rank
// order before main runs and destroyed in the reverse order after it returns.
// The game's objects come first, then the framework's.
enum class ProcessWideRank {
    GameCamera = 1001,
    Octree,
    Bee,
    StaticEntities,
    PowerUpSpawnPoints,
    ParticleRenderer,
    DefaultShader,
    DefaultVertexShaderSource,
    DefaultFragmentShaderSource,
    BuiltInShaderTable,
};

#define PROCESS_WIDE(rank) __attribute__((init_priority(static_cast<int>(ProcessWideRank::rank))))
