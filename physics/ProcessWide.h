#pragma once

// The physics library's one process-wide object of its own is the
// level-of-detail switch useLod (Octtree.h), defined in ProcessWide.cpp beside
// its reset. The engine layer's object registry (physics/px) is process-wide
// too, but it is never reset: the objects it owns are never released while the
// process runs, so a world made before a reset is still whole after it.

// useLod back on, as it is before main runs. For tests that run the game more
// than once in a process.
void resetPhysicsProcessWideState();
