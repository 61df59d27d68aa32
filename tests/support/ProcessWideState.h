#pragma once

// The game's process-wide state back as it is before main runs, so that a test
// case starts as the game does, whatever an earlier case of the same process
// changed. Each library resets its own objects beside their definitions (its
// ProcessWide.h says what); these only call those resets. Neither makes a GL
// call, except that resetProcessWideState releases the framework's default
// program if destroyFramework has not (the context must then be current).

// The input state: the game's (every key up, speedFactor 1, showHud and
// backFaceCulling on, wireframe off, zoom 15, the left button up) and useLod
// on. Between the cases of a game started once per process, this is all that
// is reset.
void resetInputState();

// Every library's process-wide state: the game's input and scene objects and
// the power-up's generator, physics' useLod, gameCamera, the rendering
// library's texture count, particle pool, particleRenderer and resource cache,
// and the framework's globals. The physics layer's worlds are never released,
// so a world made before the reset is still whole after it.
void resetProcessWideState();
