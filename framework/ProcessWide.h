#pragma once

// The framework's process-wide objects are defined in ProcessWide.cpp beside
// their reset: defaultShader, the demo mesh's names and count and the two
// default source texts (Framework.h), and builtInShaderTable
// (BuiltInShaderTable.h).
//
// C++ orders globals only within one source file, and the program's live in
// several libraries, so each is defined with __attribute__((init_priority(rank))),
// its rank from its library's range: ProcessWide.cpp gives the framework's in
// their order of construction before main (destruction runs in reverse after it
// returns), and app/ProcessWideOrder.cpp puts the libraries' ranges in the
// program's order. The demo mesh's values are constant-initialised before all.
namespace frameworkRank {
inline constexpr int first = 1300, last = 1399;
} // namespace frameworkRank

// Everything as it is before main runs, for tests that run the framework more
// than once in a process: the default program released, the demo mesh's names
// and count 0 (forgotten, not deleted: destroyFramework deletes them), and the
// two default source texts as they were. builtInShaderTable is constant. Makes
// no GL call unless the default program is still held (destroyFramework has not
// run): releasing it then needs the context current, as in destroyFramework.
void resetFrameworkProcessWideState();
