#pragma once

// Called once the start-up has loaded everything, before the first frame.
//
// Assimp's OBJ reader takes a 16 MB line buffer from malloc for every file and
// frees it again. glibc answers the first such free by raising its mmap
// threshold to 16 MB and its trim threshold to twice that, for good: from then
// on the frame loop's large transient blocks (most of them the GL driver's)
// come from the heap, and up to 32 MB of freed memory is kept there, so the
// resident size creeps up over a session although nothing leaks. This puts
// both thresholds back at glibc's defaults, now fixed, and hands back to the
// system what the start-up left free.
void settleHeapAfterStartup();
