#pragma once

// Whether a GL context is current on this thread. May be asked at any time, also
// before GLFW is initialised and after it has been terminated (then false),
// without a GLFW error. Owners of GL names ask it before deleting them, since
// the game releases its scene objects after the context is gone.
bool glContextIsCurrent();
