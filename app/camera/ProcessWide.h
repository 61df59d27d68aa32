#pragma once

// The camera library's process-wide object, gameCamera (declared in Camera.h),
// is defined in ProcessWide.cpp beside its reset. It is the first of the
// program's process-wide objects to be constructed: the camera library owns the
// construction ranks below (app/ProcessWideOrder.cpp orders the libraries).
namespace cameraRank {
inline constexpr int first = 1000, last = 1099;
} // namespace cameraRank

// gameCamera back to the default camera it is before main runs. For tests that
// run the game more than once in a process.
void resetCameraProcessWideState();
