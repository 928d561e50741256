#include "gl_shader.h"

#include <epoxy/gl.h>

#include "orv/log.h"

namespace orv {

namespace {

GLuint compile_stage(GLenum type, const std::string& source, const std::string& what) {
    GLuint shader = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log_error(what + " does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned compile_gl_program(const std::string& vertex, const std::string& fragment, const std::string& what) {
    const GLuint vs = compile_stage(GL_VERTEX_SHADER, vertex, what);
    const GLuint fs = compile_stage(GL_FRAGMENT_SHADER, fragment, what);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log_error(what + " does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace orv
