/*
 * Owns one indexed triangle mesh on the GPU: the constructor uploads vertices and indices under a
 * vertex array, draw replays it, and release deletes the three names. A move hands the names over
 * and zeroes the source, so only one object deletes them.
 */
#include "Mesh.h"

#include "CurrentContext.h"

#include <stdexcept>
#include <utility>

namespace {

void describeAttribute(GLuint location, GLint components, size_t offset)
{
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<unsigned int> indices)
    : vertices(std::move(vertices)), indices(std::move(indices))
{
    // Each name starts at 0, so that a generation that writes nothing (no
    // current context, for one) is caught.
    glGenVertexArrays(1, &vao);
    if (vao == 0)
        throw std::runtime_error("Failed to create VAO!");
    // Binding the vertex array first records the attribute layout and the element buffer binding
    // into it.
    glBindVertexArray(vao);

    glGenBuffers(1, &vbo);
    if (vbo == 0)
        throw std::runtime_error("Failed to create data VBO!");
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Locations 0, 1 and 2 take position (3 floats), texture coordinates (2) and normal (3), each
    // stepping one Vertex apart.
    describeAttribute(0, 3, offsetof(Vertex, position));
    describeAttribute(1, 2, offsetof(Vertex, texCoords));
    describeAttribute(2, 3, offsetof(Vertex, normal));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(this->vertices.size() * sizeof(Vertex)),
                 this->vertices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &ibo);
    if (ibo == 0)
        throw std::runtime_error("Failed to create indicies VBO!");
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(this->indices.size() * sizeof(unsigned int)),
                 this->indices.data(), GL_STATIC_DRAW);

    // Unbinding the vertex array keeps later buffer binds from changing this mesh's recorded
    // state.
    glBindVertexArray(0);
}

Mesh::~Mesh()
{
    release();
}

Mesh::Mesh(Mesh&& source) noexcept
    : vertices(std::move(source.vertices)),
      indices(std::move(source.indices)),
      vao(std::exchange(source.vao, 0)),
      vbo(std::exchange(source.vbo, 0)),
      ibo(std::exchange(source.ibo, 0))
{
}

Mesh& Mesh::operator=(Mesh&& source) noexcept
{
    // A self-move is skipped, since release would otherwise delete the names it is about to keep.
    if (this != &source) {
        release();
        vertices = std::move(source.vertices);
        indices = std::move(source.indices);
        vao = std::exchange(source.vao, 0);
        vbo = std::exchange(source.vbo, 0);
        ibo = std::exchange(source.ibo, 0);
    }
    return *this;
}

void Mesh::draw(glm::mat4, Camera*)
{
    glBindVertexArray(vao);
    // The model matrix and camera are unused here; the material sets the uniforms before this
    // call.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

void Mesh::release()
{
    // The game releases its meshes after the context is gone; their names ended
    // with it, and a GL call then would reach no context.
    if ((vao == 0 && vbo == 0 && ibo == 0) || !glContextIsCurrent())
        return;
    if (vbo != 0)
        glDeleteBuffers(1, &vbo);
    if (ibo != 0)
        glDeleteBuffers(1, &ibo);
    if (vao != 0)
        glDeleteVertexArrays(1, &vao);
    // Zeroing makes a second release, or the destructor after an explicit release, do nothing.
    vbo = ibo = vao = 0;
}
