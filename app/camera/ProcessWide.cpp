/*
 * Defines gameCamera at the camera library's first construction rank, and resets it to a default
 * Camera.
 */
#include "ProcessWide.h"

#include "Camera.h"

Camera gameCamera __attribute__((init_priority(cameraRank::first)));

void resetCameraProcessWideState()
{
    gameCamera = Camera();
}
