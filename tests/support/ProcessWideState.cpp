#include "ProcessWideState.h"

#include "app/ProcessWide.h"
#include "app/camera/ProcessWide.h"
#include "framework/ProcessWide.h"
#include "physics/ProcessWide.h"
#include "render/ProcessWide.h"

void resetInputState()
{
    resetGameInputState();
    // Physics' one process-wide object is the level-of-detail switch.
    resetPhysicsProcessWideState();
}

void resetProcessWideState()
{
    // In the reverse order of the libraries' construction ranks.
    resetFrameworkProcessWideState();
    resetRenderProcessWideState();
    resetGameProcessWideState();
    resetPhysicsProcessWideState();
    resetCameraProcessWideState();
}
