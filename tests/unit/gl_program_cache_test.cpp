// Linked GL programs kept as driver binaries in the player's cache folder:
// the file format's checks (no GL needed), and on a real (software) GL
// context that a damaged, foreign or refused file falls back to compiling
// from source, draws the right pixels, and is written again.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>

#include "../../engine/src/platform/gl_context_egl.h"
#include "../../engine/src/render/gl_shader.h"
#include "orv/os.h"
#include "orv/render/program_binary.h"
#include "test_support.h"

namespace {

const std::string kDriver = "Vendor\nRenderer 1.0\n4.5 Core";
constexpr uint64_t kKey = 0x0123456789abcdefull;

// The 300 bytes run through every byte value, since multiples of 7 repeat only after 256 steps.
// Zero bytes at 0 and 256 would expose code that treats the data as a C string.
orv::ProgramBinary sample_binary() {
    orv::ProgramBinary b;
    b.format = 0x8740;
    for (int i = 0; i < 300; ++i) b.data.push_back(static_cast<char>(i * 7));
    return b;
}

TEST(ProgramBinaryFile, AWholeFileReadsBackItsBinary) {
    const orv::ProgramBinary b = sample_binary();
    const auto got = orv::read_program_binary_file(orv::program_binary_file(kKey, kDriver, b), kKey, kDriver);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->format, b.format);
    EXPECT_EQ(got->data, b.data);
}

TEST(ProgramBinaryFile, EveryCutShortFileAndEveryFlippedByteIsRejected) {
    const std::string file = orv::program_binary_file(kKey, kDriver, sample_binary());
    // Tries every shorter length, from the empty file to one byte missing, so the reader must
    // check sizes before it reads a field.
    for (size_t n = 0; n < file.size(); ++n)
        EXPECT_FALSE(orv::read_program_binary_file(file.substr(0, n), kKey, kDriver)) << "cut to " << n;
    for (size_t i = 0; i < file.size(); ++i) {
        std::string bad = file;
        // The exclusive or with 0x10 changes one bit whatever the byte was, so the copy differs
        // from the good file at each position.
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        EXPECT_FALSE(orv::read_program_binary_file(bad, kKey, kDriver)) << "byte " << i << " flipped";
    }
    EXPECT_FALSE(orv::read_program_binary_file(file + "x", kKey, kDriver)) << "one byte too many";
}

TEST(ProgramBinaryFile, AFileForOtherSourcesOrAnotherDriverIsRejected) {
    const std::string file = orv::program_binary_file(kKey, kDriver, sample_binary());
    // The file itself is whole here; only the key or driver text asked for differs. Both must
    // match what was stored, or a binary could be loaded for other shaders or after a driver
    // update.
    EXPECT_FALSE(orv::read_program_binary_file(file, kKey + 1, kDriver));
    EXPECT_FALSE(orv::read_program_binary_file(file, kKey, kDriver + " (updated)"));
    EXPECT_FALSE(orv::read_program_binary_file(file, kKey, ""));
    // Too long a driver text or binary is never written.
    EXPECT_TRUE(
        orv::program_binary_file(kKey, std::string(orv::kMaxProgramDriverText + 1, 'd'), sample_binary())
            .empty());
}

TEST(ProgramBinaryFile, TheKeyTellsTheStagesApart) {
    EXPECT_EQ(orv::program_source_hash("ab", "c"), orv::program_source_hash("ab", "c"));
    // Both pairs join to "abc", so a hash over the plain joined text would give them one key. The
    // border between the stages has to count.
    EXPECT_NE(orv::program_source_hash("ab", "c"), orv::program_source_hash("a", "bc"));
    EXPECT_NE(orv::program_source_hash("ab", "c"), orv::program_source_hash("ab", "d"));
    // The name is the key as 16 hex digits, with the leading zero kept.
    EXPECT_EQ(orv::program_binary_file_name(kKey), "0123456789abcdef.bin");
}

// A full-window triangle in one colour, drawn by a program from compile_gl_program.
const char* const kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// The colour is a uniform, so one pair of sources, and thus one cache file, can draw different
// colours. A loaded program then proves itself by a colour the earlier draw did not use.
const char* const kFragment = R"(#version 330 core
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

// Gives each test a small GL context and an empty cache folder of its own. The context is a
// member, so it still exists when TearDown deletes the vertex array.
class GlProgramCache : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, but TearDown still runs, with vao_ still 0.
        if (!context_.create(8, 8)) GTEST_SKIP() << "no headless EGL context on this machine";
        if (context_.is_gles()) GTEST_SKIP() << "the test's shaders are desktop GLSL";
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0) GTEST_SKIP() << "the driver offers no program binary format";
        // Must come before the first build, so that no program is read from or written to another
        // folder.
        orv::os().set_user_cache_dir(tmp_.str());
        // Has to name the same file the renderer writes: the folder, then the hash of both
        // sources. With another path file() would find nothing and set_file would damage the wrong
        // file.
        path_ = tmp_.str() + "/gl_programs/" +
                orv::program_binary_file_name(orv::program_source_hash(kVertex, kFragment));
        // A core profile draws only with a vertex array bound, even though these shaders read no
        // attributes.
        glGenVertexArrays(1, &vao_);
    }
    void TearDown() override {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        // The temporary folder goes away with the fixture, so its path must not stay set for later
        // tests.
        orv::os().set_user_cache_dir("");
    }

    std::string file() const {
        std::ifstream in(path_, std::ios::binary);
        // A missing file gives an empty string, which the tests catch by checking that the kept
        // file is not empty.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void set_file(const std::string& bytes) const {
        // The unnamed stream closes at the end of the statement, so the bytes are written before
        // the next build reads them. It creates no folder; a draw has to have stored a file first.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Builds the program, draws it in `r, g, b` and reads the middle pixel.
    std::array<int, 4> draw(float r, float g, float b) {
        // Every call builds the program anew and deletes it at the end, so one draw moves the
        // program counts by one build.
        const unsigned program = orv::compile_gl_program(kVertex, kFragment, "test program");
        EXPECT_NE(program, 0u);
        glViewport(0, 0, 8, 8);
        glClearColor(0, 0, 0, 1);
        // Cleared to black first, so a draw that does nothing reads back 0, 0, 0, 255, a colour no
        // test expects.
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniform4f(glGetUniformLocation(program, "u_color"), r, g, b, 1);
        glBindVertexArray(vao_);
        // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle that covers the
        // whole window and so the pixel read.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        unsigned char px[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glUseProgram(0);
        glDeleteProgram(program);
        return {px[0], px[1], px[2], px[3]};
    }

    orv::EglHeadlessContext context_;
    orvtest::TempDir tmp_;
    std::string path_;
    unsigned vao_ = 0;
};

TEST_F(GlProgramCache, ASecondBuildLoadsTheKeptBinaryAndDrawsTheSame) {
    // The counts are running totals, so the test compares differences instead of fixed numbers.
    const orv::GlProgramCounts before = orv::gl_program_counts();
    EXPECT_EQ(draw(1, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    const orv::GlProgramCounts first = orv::gl_program_counts();
    EXPECT_EQ(first.compiled, before.compiled + 1);
    EXPECT_EQ(first.stored, before.stored + 1);
    const std::string kept = file();
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(draw(0, 0, 1), (std::array<int, 4>{0, 0, 255, 255}));
    const orv::GlProgramCounts second = orv::gl_program_counts();
    EXPECT_EQ(second.loaded, first.loaded + 1);
    EXPECT_EQ(second.compiled, first.compiled);
    EXPECT_EQ(second.stored, first.stored);
    // A successful load must leave the file as it was, byte for byte.
    EXPECT_EQ(file(), kept);
}

// Each damage is met by compiling from source; the program still draws its
// colour, and a good file is written in place of the bad one.
TEST_F(GlProgramCache, ADamagedForeignOrRefusedFileFallsBackToCompilingAndIsWrittenAgain) {
    draw(1, 1, 1);  // the good file
    const std::string good = file();
    ASSERT_FALSE(good.empty());
    const uint64_t key = orv::program_source_hash(kVertex, kFragment);
    GLint format = 0;
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, &format);
    std::string driver;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        driver +=
            (driver.empty() ? "" : "\n") + std::string(reinterpret_cast<const char*>(glGetString(name)));
    // Without this match the rows below would be refused for their driver text, whatever their own
    // damage, and would prove nothing.
    ASSERT_TRUE(orv::read_program_binary_file(good, key, driver))
        << "the test's driver text is the renderer's";

    struct Damage {
        const char* what;
        std::function<std::string()> bytes;
    };
    const Damage damages[] = {
        {"truncated", [&] { return good.substr(0, good.size() / 2); }},
        {"empty", [] { return std::string(); }},
        {"wrong source hash",
         [&] {
             // Built again with a valid layout under a key that differs in one bit, so the key
             // comparison has to refuse it, not a damage check.
             return orv::program_binary_file(key ^ 1, driver,
                                             *orv::read_program_binary_file(good, key, driver));
         }},
        {"another driver",
         [&] {
             return orv::program_binary_file(key, driver + " 2",
                                             *orv::read_program_binary_file(good, key, driver));
         }},
        {"flipped byte",
         [&] {
             std::string b = good;
             // The length stays the same, so a size check cannot notice this one.
             b[b.size() - 5] = static_cast<char>(b[b.size() - 5] ^ 0x40);
             return b;
         }},
        // A whole, matching file whose binary the driver refuses (link status false).
        {"refused by the driver",
         [&] {
             orv::ProgramBinary junk;
             junk.format = static_cast<uint32_t>(format);
             junk.data = std::string(256, '\x5a');
             return orv::program_binary_file(key, driver, junk);
         }},
    };
    // Each round ends with a good file written again, so the next damage starts from the same
    // state.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        set_file(d.bytes());
        const orv::GlProgramCounts before = orv::gl_program_counts();
        EXPECT_EQ(draw(0, 1, 0), (std::array<int, 4>{0, 255, 0, 255}));
        const orv::GlProgramCounts after = orv::gl_program_counts();
        // The loaded count must not move: a refused binary is not a load, even when the file
        // around it was valid.
        EXPECT_EQ(after.loaded, before.loaded);
        EXPECT_EQ(after.compiled, before.compiled + 1);
        EXPECT_EQ(after.stored, before.stored + 1);
        EXPECT_TRUE(orv::read_program_binary_file(file(), key, driver)) << "written again";
        // A second build in another colour shows that the rewritten file is not only well formed
        // but accepted by the driver.
        EXPECT_EQ(draw(1, 0, 1), (std::array<int, 4>{255, 0, 255, 255})) << "then loaded";
        EXPECT_EQ(orv::gl_program_counts().loaded, after.loaded + 1);
    }
}

}  // namespace
