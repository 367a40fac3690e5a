/*
 * Builds a GL program in two steps: the constructor starts compiling and linking, and Finish later
 * collects the outcome and throws with the driver's log on failure. With Check::Now both happen in
 * the constructor. The Set methods write to whichever program is current, so Use has to come
 * first; they share a cache of uniform locations.
 */
#include "engine/render/gl/GlProgram.hpp"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace Skyvane::Engine::Gl {

std::string TakeErrors() {
    std::string errors;
    // Each glGetError call returns one code and clears it, so it is called until none is left; two
    // codes read like "0x0500 0x0502".
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        errors += (errors.empty() ? "" : " ") + std::string(code);
    }
    return errors;
}

GLuint StartShader(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // A null length array makes GL read up to the terminating zero. GL copies the text, so the
    // string needn't outlive the call.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

void ThrowIfNotCompiled(GLuint shader, GLenum stage, const std::string& programName) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length can be 0 when there is no log; one zero byte keeps the text below valid and
    // empty.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    throw GlError("shader \"" + programName + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  ") does not compile: " + std::string(log.data()));
}

GlProgram::GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource, Check check)
    : _name(std::move(name)) {
    // Nothing is asked of the driver until Finish: asking waits for it, and a driver that compiles on other
    // threads then works on every program at once.
    _vertex = StartShader(GL_VERTEX_SHADER, vertexSource);
    _fragment = StartShader(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, _vertex);
    glAttachShader(_program, _fragment);
    glLinkProgram(_program);
    if (check == Check::Now) {
        try {
            Finish();
        } catch (...) {
            // The destructor doesn't run for an object whose constructor throws, so the program is
            // deleted here. Finish has already released the shaders.
            if (_program) glDeleteProgram(_program);
            _program = 0;
            throw;
        }
    }
}

void GlProgram::Finish() {
    // The shader handles mark an unfinished program, so calling this again does nothing.
    if (!_vertex && !_fragment) return;
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    const GLuint vs = _vertex, fs = _fragment;
    // Cleared before anything can throw, so the destructor won't delete them a second time; the
    // local Release object deletes them on every way out, after their logs have been read.
    _vertex = _fragment = 0;
    struct Release {
        GLuint vs, fs;
        ~Release() {
            glDeleteShader(vs);
            glDeleteShader(fs);
        }
    } release{vs, fs};
    // A program links only if both shaders compiled, so the good case needs one query. The shaders
    // are asked only to find the cause of a failure, and compile errors are reported ahead of link
    // errors.
    if (ok == GL_TRUE) return;
    ThrowIfNotCompiled(vs, GL_VERTEX_SHADER, _name);
    ThrowIfNotCompiled(fs, GL_FRAGMENT_SHADER, _name);
    GLint length = 0;
    glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(_program, length, nullptr, log.data());
    throw GlError("shader \"" + _name + "\" does not link: " + std::string(log.data()));
}

GlProgram::~GlProgram() {
    // Still set only when Finish was never called.
    if (_vertex) glDeleteShader(_vertex);
    if (_fragment) glDeleteShader(_fragment);
    if (_program) glDeleteProgram(_program);
}

GLint GlProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    // A name the program doesn't use gives -1, which is cached as well; GL silently ignores values
    // set at -1.
    GLint location = glGetUniformLocation(_program, uniform);
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::mat4& v) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::SetArray(const char* u, const glm::mat4* v, int count) {
    // Matrices lie one after another, 16 floats each, and glm stores them by column as GL expects,
    // hence no transposing. The pointer must lead to at least count matrices.
    glUniformMatrix4fv(Location(u), count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace Skyvane::Engine::Gl
