#pragma once

#include "app/camera/Camera.h"
#include "render/Mesh.h"
#include "tests/support/GlState.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

// What the GPU holds for one mesh, read back from the buffers that its vertex
// array records. The mesh is drawn once to find its vertex array, so a program
// must be current.
struct MeshContents {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Vertex> vertices;
    std::vector<unsigned int> indices;
};

template <typename Element>
std::vector<Element> bufferContents(GLenum target, GLuint buffer)
{
    glBindBuffer(target, buffer);
    GLint bytes = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &bytes);
    std::vector<Element> elements(static_cast<size_t>(bytes) / sizeof(Element));
    glGetBufferSubData(target, 0, bytes, elements.data());
    return elements;
}

inline MeshContents readBack(Mesh& mesh)
{
    Camera camera;
    mesh.draw(glm::mat4(1.0f), &camera);
    MeshContents contents;
    contents.vertexArray = static_cast<GLuint>(glInteger(GL_VERTEX_ARRAY_BINDING));
    contents.indexBuffer = static_cast<GLuint>(glInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING));
    GLint buffer = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    contents.vertexBuffer = static_cast<GLuint>(buffer);
    contents.vertices = bufferContents<Vertex>(GL_ARRAY_BUFFER, contents.vertexBuffer);
    contents.indices = bufferContents<unsigned int>(GL_ELEMENT_ARRAY_BUFFER, contents.indexBuffer);
    return contents;
}

inline bool operator==(const Vertex& a, const Vertex& b)
{
    return a.position == b.position && a.texCoords == b.texCoords && a.normal == b.normal;
}
