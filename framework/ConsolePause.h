#pragma once

// The console pause of the failure paths: waits for one key press, but only when
// standard input is a terminal, so that a run without one (CI, scripts, tests)
// never hangs.
void pauseConsole();
