// GlProgram: one compiled and linked shader program with cached uniform locations.
// GlProgram p("lit", vertexSource, fragmentSource); p.Use(); p.Set("uViewProj", m). Failures throw GlError with the log.
// Many at once: make each with Check::Later, then Finish() each, so the driver compiles them side by side.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/gl/Gl.hpp"

namespace Skyvane::Engine::Gl {

class GlProgram {
public:
    enum class Check { Now, Later };
    // Compiles and links. With Check::Now a failure throws here; with Check::Later it throws from Finish().
    GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource,
              Check check = Check::Now);
    ~GlProgram();
    // Waits for the compile and link and throws GlError with the log when either failed. Once is enough.
    void Finish();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLuint id() const { return _program; }
    const std::string& name() const { return _name; }

    // -1 when the program has no such active uniform (setting it is then a no-op).
    GLint Location(const char* uniform);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);
    void SetArray(const char* uniform, const glm::mat4* values, int count);

private:
    std::string _name;
    GLuint _program = 0;
    GLuint _vertex = 0, _fragment = 0;  // kept until Finish, for their logs
    std::unordered_map<std::string, GLint> _locations;
};

// Compiles one shader stage; GlError naming the program and stage with the compiler's log.
GLuint CompileShader(GLenum stage, const std::string& source, const std::string& programName);

}  // namespace Skyvane::Engine::Gl
