#pragma once

// Hands the heap's free pages back to the system: once when the start-up is
// over and then every few seconds of frames.
//
// Nothing leaks, but glibc keeps what is freed. Assimp's OBJ reader takes a
// 16 MB line buffer for every file it imports and frees it again, and glibc
// answers by raising its mmap threshold to 16 MB and its trim threshold to
// twice that, for good. From then on the frame loop's large transient blocks
// (most of them the GL driver's) come from the heap and leave holes there that
// only a trim gives back, so without one the resident size creeps up over a
// long session. Lower fixed thresholds would do it too, but make every frame
// fault in again the few megabytes the driver frees and takes back each time.
class HeapTrimmer {
public:
    // About ten seconds at 60 frames a second.
    static constexpr int framesBetweenTrims = 600;

    void trim();
    void afterFrame();

private:
    int framesSinceTrim = 0;
};
