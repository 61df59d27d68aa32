#pragma once

// The game's process-wide state back as it is before main runs, so that a test
// case starts as the game does, whatever an earlier case of the same process
// changed. Neither makes a GL call.

// The input state: every key up, speedFactor 1, showHud, useLod and
// backFaceCulling on, wireframe off, zoom 15, the left button up. Between the
// cases of a game started once per process, this is all that is reset.
void resetInputState();

// The input state and everything else process-wide: the texture count, the
// particle pool (freed, capacity 0), particleRenderer (its GL names are
// forgotten, not deleted), gameCamera, octree, bee, staticEntities, the
// resource cache (destroyed) and the standard generator's sequence (as never
// seeded). powerUpSpawnPoints is never written and keeps its points.
void resetProcessWideState();
