#pragma once

// The demo mesh's 512 control points as the library stores them (before the
// half turn that createDemoMesh gives them): 32 bicubic patches of 4 rows of 4
// points, row by row, so point 16p + 4r + c is patch p, row r, column c.
extern const float demoMeshPoints[512][3];
