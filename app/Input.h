#pragma once

// Face culling toggle (F2); after every event poll the frame loop switches
// culling back on while it is on.
extern bool backFaceCulling;
