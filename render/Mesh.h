#pragma once

#include "Vertex.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

class Camera;

// One indexed triangle list on the GPU: a vertex array recording one
// interleaved vertex buffer and one 32-bit index buffer, both static, with the
// mesh's own copies of the two lists. Owns its three GL names (move-only); they
// are deleted on destruction while a context is current, and left to end with
// the context once it is gone.
class Mesh {
public:
    // Needs a current context. Throws std::runtime_error ("Failed to create
    // VAO!", "Failed to create data VBO!", "Failed to create indicies VBO!") when
    // GL gives no name. Leaves no vertex array bound and the vertex buffer bound
    // to GL_ARRAY_BUFFER.
    Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices);
    ~Mesh();
    Mesh(Mesh&& source) noexcept;
    Mesh& operator=(Mesh&& source) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Draws the whole index list as triangles with the program that is current
    // (the material has set its uniforms); reads neither argument. Leaves the
    // vertex array bound.
    void draw(glm::mat4 model, Camera* camera);

private:
    void release();

    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
};
