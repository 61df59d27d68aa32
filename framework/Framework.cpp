/*
 * Checks the GL context at start-up, makes a default program when none is current, and builds the
 * demo mesh from the stored patch points into a vertex array with a position buffer and an index
 * buffer. initFramework must run first, with a context current and GLEW initialised. drawDemoMesh
 * then binds demoVao and draws demoIndexCount indices, and destroyFramework deletes the three GL
 * objects and the default program.
 */
#include "Framework.h"

#include "DemoMeshPoints.h"

#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <iostream>
#include <iterator>
#include <vector>

bool initFramework()
{
    if (!glfwGetCurrentContext()) {
        std::cout << "No context available. Exiting." << std::endl;
        return false;
    }
    if (!GLEW_VERSION_3_0) {
        std::cout << "GLEW not available. Exiting." << std::endl;
        return false;
    }

    GLint shaderId = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &shaderId);
    // Only a zero current program gets the default one, so a program the caller made current stays
    // current.
    if (shaderId == 0) {
        defaultShader = std::make_unique<Shader>();
        defaultShader->use();
    }

    createDemoMesh();
    return true;
}

void destroyFramework()
{
    glDeleteBuffers(1, &demoVbo);
    glDeleteBuffers(1, &demoIbo);
    glDeleteVertexArrays(1, &demoVao);
    defaultShader.reset();
}

void drawDemoMesh()
{
    glBindVertexArray(demoVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(demoIndexCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

std::string getFrameworkVersion()
{
    std::string version = "Tarvo Framework; Version Tarvo Vorn; Step ";
    version += "0";
    return version;
}

void createDemoMesh()
{
    // A half turn about the y axis: x and z change sign.
    const glm::mat3 halfTurn(-1, 0, 0, 0, 1, 0, 0, 0, -1);
    std::vector<glm::vec3> positions;
    positions.reserve(std::size(demoMeshPoints));
    for (const auto& point : demoMeshPoints)
        positions.push_back(halfTurn * glm::vec3(point[0], point[1], point[2]));

    // Two triangles for every cell of every patch's 4 x 4 grid; no triangle
    // joins two patches.
    const unsigned int patchCount = static_cast<unsigned int>(positions.size() / 16);
    std::vector<unsigned int> indices;
    // Each patch has 9 cells of 6 indices, so the 32 patches give 1728 indices.
    indices.reserve(patchCount * 9 * 6);
    for (unsigned int p = 0; p < patchCount; ++p) {
        for (unsigned int r = 0; r < 3; ++r) {
            for (unsigned int c = 0; c < 3; ++c) {
                const unsigned int v = 16 * p + 4 * r + c;
                // Points v + 1, v + 4 and v + 5 are the next column, the next row and the
                // diagonal; for patch 0, r = 0, c = 0 the triangles are (0, 5, 4) and (0, 1, 5).
                indices.insert(indices.end(), {v, v + 5, v + 4, v, v + 1, v + 5});
            }
        }
    }
    demoIndexCount = static_cast<std::uint32_t>(indices.size());

    glGenVertexArrays(1, &demoVao);
    glBindVertexArray(demoVao);

    glGenBuffers(1, &demoVbo);
    glBindBuffer(GL_ARRAY_BUFFER, demoVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3)),
                 positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Only attribute 0 is fed, so the texture coordinate and the normal stay disabled.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenBuffers(1, &demoIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, demoIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)),
                 indices.data(), GL_STATIC_DRAW);

    // The vertex array is unbound first, because the element-array binding belongs to it and
    // unbinding that buffer earlier would drop demoIbo from demoVao.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
