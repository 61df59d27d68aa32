#pragma once

// The framework's process-wide objects, in their order of construction before
// main (destruction runs in reverse after it returns). C++ orders globals only
// within one source file, and these live in several, so each is defined with
// __attribute__((init_priority(rank))). The framework owns the ranks 1300-1399;
// app/ProcessWideOrder.cpp puts the libraries' ranges in the program's order.
namespace frameworkRank {
inline constexpr int first = 1300;
inline constexpr int defaultShader = first;
inline constexpr int defaultVertexShaderSource = defaultShader + 1;
inline constexpr int defaultFragmentShaderSource = defaultVertexShaderSource + 1;
inline constexpr int builtInShaderTable = defaultFragmentShaderSource + 1;
inline constexpr int last = builtInShaderTable;
} // namespace frameworkRank
