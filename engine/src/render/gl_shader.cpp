/*
 * Produces linked GL programs from pairs of GLSL sources, reusing a stored driver binary where one
 * fits. compile_gl_program asks the context whether binaries are usable, hashes the sources into a
 * key and file path, and tries that file first; on a miss it compiles, links and writes the result
 * to the same path. Checking and laying out the file's bytes is left to the program_binary
 * functions, while the code here deals with GL and the file system. It needs a current GL context
 * throughout, and each success adds to the process-wide g_counts.
 */
#include "gl_shader.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "orv/log.h"
#include "orv/os.h"
#include "orv/render/program_binary.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

GlProgramCounts g_counts;

// Gives 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly.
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

// glGetString gives null on an error, and a std::string must not be built from null, so that case
// becomes empty text.
std::string gl_text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// What a kept binary needs from the current context: the binary formats the
// driver offers (none, e.g. when its own shader cache is off, means nothing
// is kept) and the driver's identity, which a binary must match.
struct BinarySupport {
    std::vector<GLint> formats;
    std::string driver;

    // GL reports formats as signed integers while the file holds them unsigned; the cast compares
    // the same bits.
    bool offers(uint32_t format) const {
        for (GLint f : formats)
            if (static_cast<uint32_t>(f) == format) return true;
        return false;
    }
};

// Desktop GL has the calls from 4.1 or through the extension, GLES from 3.0; epoxy writes version
// 4.1 as 41.
std::optional<BinarySupport> binary_support() {
    const bool api = epoxy_is_desktop_gl()
                         ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
                         : epoxy_gl_version() >= 30;
    if (!api) return std::nullopt;
    GLint n = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &n);
    if (n <= 0) return std::nullopt;
    BinarySupport s;
    s.formats.resize(static_cast<size_t>(n));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, s.formats.data());
    // The version text is part of the identity, so a driver update that changes it makes older
    // files fail to match and be compiled again.
    s.driver = gl_text(GL_VENDOR) + "\n" + gl_text(GL_RENDERER) + "\n" + gl_text(GL_VERSION);
    return s;
}

std::string cache_folder() { return os().user_cache_dir() + "/gl_programs"; }

// The file's bytes, or nothing when it is missing or larger than any good file.
std::optional<std::string> read_small_file(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The fixed fields take 8 + 8 + 4 + 4 + 4 + 8 = 36 bytes, so the 64 spare bytes cover them
    // beside the two variable parts.
    if (ec || size > kMaxProgramBinary + kMaxProgramDriverText + 64) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

GLuint load_kept_program(const BinarySupport& support, const std::string& path, uint64_t key) {
    const std::optional<std::string> file = read_small_file(path);
    if (!file) return 0;
    const std::optional<ProgramBinary> binary = read_program_binary_file(*file, key, support.driver);
    // An unoffered format would raise a GL error in glProgramBinary, so it is turned away before a
    // program is created.
    if (!binary || !support.offers(binary->format)) return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, binary->format, binary->data.data(), static_cast<GLsizei>(binary->data.size()));
    GLint linked = GL_FALSE;
    // glProgramBinary reports a refusal through the link status, just as glLinkProgram does.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Written under a name of this process's own, then renamed over the old
// file, so a reader (another copy of the game) never sees half a file.
void keep_program(const BinarySupport& support, GLuint program, const std::string& path, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxProgramBinary) return;
    ProgramBinary binary;
    binary.data.resize(static_cast<size_t>(length));
    GLsizei got = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &got, &format, binary.data.data());
    if (got <= 0) return;
    // The driver may write fewer bytes than it announced, so the buffer is cut to what was
    // written.
    binary.data.resize(static_cast<size_t>(got));
    binary.format = format;
    const std::string file = program_binary_file(key, support.driver, binary);
    if (file.empty()) return;
    std::error_code ec;
    // The error is not looked at here; a folder that could not be made shows up when the stream
    // below fails to open.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The process id separates running copies of the game, the serial separates calls within one.
    static std::atomic<unsigned> serial{0};
    const std::string tmp =
        path + "." + std::to_string(::getpid()) + "." + std::to_string(serial.fetch_add(1)) + ".tmp";
    bool ok = false;
    {
        // The inner block closes the stream before the rename, so the file is complete when it
        // takes its final name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        ok = out && out.write(file.data(), static_cast<std::streamsize>(file.size())) && out.flush();
    }
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        return;
    }
    ++g_counts.stored;
}

}  // namespace

GlProgramCounts gl_program_counts() { return g_counts; }

unsigned compile_gl_program(const std::string& vertex, const std::string& fragment, const std::string& what) {
    const std::optional<BinarySupport> support = binary_support();
    const uint64_t key = program_source_hash(vertex, fragment);
    const std::string path = support ? cache_folder() + "/" + program_binary_file_name(key) : std::string();
    if (support) {
        if (GLuint program = load_kept_program(*support, path, key)) {
            ++g_counts.loaded;
            return program;
        }
    }
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    const GLuint vs = compile_stage(GL_VERTEX_SHADER, vertex, what);
    // From here on fs is the fragment shader and hides the namespace alias of the same name.
    const GLuint fs = compile_stage(GL_FRAGMENT_SHADER, fragment, what);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint takes effect at the next link, so it has to come before glLinkProgram.
    if (support) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program lets go of it.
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
    ++g_counts.compiled;
    if (support) keep_program(*support, program, path, key);
    return program;
}

}  // namespace orv
