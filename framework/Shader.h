#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

// The framework's GLSL program: one vertex and one fragment stage, compiled and
// linked in the constructor, either from the library's default source texts or
// from two files under "assets/shader/". Every failure on the way prints its
// message, pauses the console and ends the process with status 1, so an object
// always holds a linked program.
//
// Owns its program: the destructor makes program 0 current and deletes it, so
// it needs the GL context to be current. Move-only. Construction leaves the
// current program as it was. The uniform setters act on the program that is
// current in GL; the caller makes this one current with use() first.
class Shader {
public:
    // Built from defaultVertexShaderSource and defaultFragmentShaderSource.
    Shader();
    // Built from "assets/shader/" + vertexFile and "assets/shader/" + fragmentFile,
    // the names taken as they are (no suffix added).
    Shader(std::string vertexFile, std::string fragmentFile);
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&&) = delete;

    void use();
    void unuse();

    GLuint getProgram() const { return program; }
    const std::unordered_map<std::string, GLint>& getUniformLocationCache() const
    {
        return uniformLocationCache;
    }

    // The location of `name` in this program; GL is asked once per name (an
    // unknown name is kept as -1 too) and the answer is kept for the object's life.
    GLint getUniformLocation(std::string name);

    // By name: through the location cache. By location: -1 makes no GL call.
    void setUniform(std::string name, int value);
    void setUniform(GLint location, int value);
    void setUniform(std::string name, unsigned int value);
    void setUniform(GLint location, unsigned int value);
    void setUniform(std::string name, float value);
    void setUniform(GLint location, float value);
    void setUniform(std::string name, const glm::mat4& value);
    void setUniform(GLint location, const glm::mat4& value);
    void setUniform(std::string name, const glm::mat3& value);
    void setUniform(GLint location, const glm::mat3& value);
    void setUniform(std::string name, const glm::vec2& value);
    void setUniform(GLint location, const glm::vec2& value);
    void setUniform(std::string name, const glm::vec3& value);
    void setUniform(GLint location, const glm::vec3& value);
    void setUniform(std::string name, const glm::vec4& value);
    void setUniform(GLint location, const glm::vec4& value);

    // Member `member` of element `index` of the uniform array of structures
    // `arrayName`. The vec3 form resolves the name through the cache; the float
    // form asks GL on every call and leaves the cache alone.
    void setUniformArr(std::string arrayName, unsigned int index, std::string member,
                       const glm::vec3& value);
    void setUniformArr(std::string arrayName, unsigned int index, std::string member, float value);

private:
    GLuint linkProgram();
    bool loadShader(std::string file, GLenum type, GLuint* handle);

    GLuint program = 0;
    // The stage's text when sourcesGiven, else its file name under "assets/shader/".
    std::string vertexShader;
    std::string fragmentShader;
    bool sourcesGiven = false;
    std::unordered_map<std::string, GLint> uniformLocationCache;
};

// The GLSL name of member `member` of element `index` of the array `arrayName`:
// "arrayName[index].member", the index in plain decimal.
std::string buildArrayMemberName(std::string arrayName, unsigned int index, std::string member);
