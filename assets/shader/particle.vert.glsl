#version 430 core
// Pollen particles: one camera-facing square per instance around its centre,
// turned by the camera's right and up vectors. A grain never shrinks below a
// few pixels, measured in the 800 x 600 text space, so far pollen still shows.

layout(location = 0) in vec3 corner;     // (+-0.5, +-0.5, 0)
layout(location = 1) in vec4 centreSize; // xyz centre, w size

layout(location = 0) uniform mat4 screen; // ortho(0, 800, 0, 600)
layout(location = 1) uniform mat4 view;
layout(location = 2) uniform mat4 projection;
layout(location = 3) uniform vec3 cameraRight;
layout(location = 4) uniform vec3 billboardUp;

out vec2 uv;

const float minimumSize = 3.0; // text-space units

void main()
{
    vec4 centre = projection * view * vec4(centreSize.xyz, 1.0);
    // Height of the square on screen in normalised device units, and the same
    // for the minimum size; grow the square when it would be smaller.
    float onScreen = centreSize.w * projection[1][1] / max(centre.w, 1e-4);
    float floorSize = minimumSize * screen[1][1];
    float size = centreSize.w * max(1.0, floorSize / max(onScreen, 1e-6));
    vec3 world = centreSize.xyz + (cameraRight * corner.x + billboardUp * corner.y) * size;
    uv = corner.xy + 0.5;
    gl_Position = projection * view * vec4(world, 1.0);
}
