#include "ProcessWide.h"

#include "Camera.h"

Camera gameCamera __attribute__((init_priority(cameraRank::gameCamera)));

void resetCameraProcessWideState()
{
    gameCamera = Camera();
}
