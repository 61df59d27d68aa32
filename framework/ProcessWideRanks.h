#pragma once

// The framework's process-wide objects, in their order of construction before
// main (destruction runs in reverse after it returns). C++ orders globals only
// within one source file, and these live in several, so each is defined with
// __attribute__((init_priority(rank))). The framework owns the ranks 1300-1399;
// app/ProcessWideOrder.cpp puts the libraries' ranges in the program's order.
namespace frameworkRank {
enum : int {
    first = 1300,
    defaultShader = first,
    defaultVertexShaderSource,
    defaultFragmentShaderSource,
    builtInShaderTable,
    last = builtInShaderTable,
};
} // namespace frameworkRank
