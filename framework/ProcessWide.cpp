/*
 * Defines the framework's process-wide state: the demo mesh's GL names and index count, the
 * default shader, the two default GLSL source texts and the built-in shader table. Each object
 * with a constructor gets an init_priority rank from frameworkRank, so they are built in the order
 * written. resetFrameworkProcessWideState puts every one back to its value before main.
 */
#include "ProcessWide.h"

#include "BuiltInShaderTable.h"
#include "Framework.h"

namespace {

// Passes x and y through and negates z, with w 1, so the vertices are drawn without any transform.
constexpr char startVertexShaderSource[] =
    "#version 330 core\n"
    "layout(location = 0) in vec3 position;\n"
    "void main() {\n"
    "\tgl_Position = vec4(position.xy, -position.z, 1);\n"
    "}";

// Every fragment gets the uniform fragColor, which is (1, 0, 0) until a caller sets it.
constexpr char startFragmentShaderSource[] =
    "#version 330 core \n"
    "uniform vec3 fragColor = vec3(1, 0, 0); \n"
    "out vec4 color; \n"
    "void main() {  \n"
    "\tcolor = vec4(fragColor, 1); \n"
    "}";

} // namespace

// Constant-initialised, so these already hold 0 before any of the ranked constructors run.
GLuint demoVao = 0;
GLuint demoVbo = 0;
GLuint demoIbo = 0;
std::uint32_t demoIndexCount = 0;

// Constructed in this order, and destroyed in the reverse order.
std::unique_ptr<Shader> defaultShader __attribute__((init_priority(frameworkRank::first)));
std::string defaultVertexShaderSource __attribute__((init_priority(frameworkRank::first + 1))) =
    startVertexShaderSource;
std::string defaultFragmentShaderSource __attribute__((init_priority(frameworkRank::first + 2))) =
    startFragmentShaderSource;
const BuiltInShaderTable builtInShaderTable __attribute__((init_priority(frameworkRank::first + 3)));

void resetFrameworkProcessWideState()
{
    // In the reverse order of their construction.
    defaultFragmentShaderSource = startFragmentShaderSource;
    defaultVertexShaderSource = startVertexShaderSource;
    // Runs ~Shader when a program is held, which makes GL calls; an empty pointer makes none.
    defaultShader.reset();
    demoIndexCount = 0;
    demoIbo = 0;
    demoVbo = 0;
    demoVao = 0;
}
