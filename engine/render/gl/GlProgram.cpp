#include "engine/render/gl/GlProgram.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace Skyvane::Engine::Gl {

std::string TakeErrors() {
    std::string errors;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        errors += (errors.empty() ? "" : " ") + std::string(code);
    }
    return errors;
}

GLuint CompileShader(GLenum stage, const std::string& source, const std::string& programName) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw GlError("shader \"" + programName + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") does not compile: " + std::string(log.data()));
    }
    return shader;
}

GlProgram::GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fs = 0;
    try {
        fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, name_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        glDeleteProgram(program_);
        program_ = 0;
        throw GlError("shader \"" + name_ + "\" does not link: " + std::string(log.data()));
    }
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::mat4& v) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::SetArray(const char* u, const glm::mat4* v, int count) {
    glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace Skyvane::Engine::Gl
