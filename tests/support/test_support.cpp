/*
 * Gives tests scoped resources and access to content. A TempDir owns a newly created folder from
 * constructor to destructor, and its file helpers take paths relative to that folder. A LogCapture
 * swaps itself in as the log sink and puts the earlier sink back when it ends.
 */
#include "test_support.h"

#include <fstream>
#include <random>
#include <sstream>

#include "orv/content.h"

namespace orvtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = fs::temp_directory_path() / ("orvanta-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns true only if it made the folder, so a name already taken leads
        // to another draw instead of sharing a folder.
        if (fs::create_directory(p, ec)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // Filesystem errors land in ec, because an exception leaving a destructor would end the test
    // program.
    std::error_code ec;
    // Restore write permission first: tests make folders read-only.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& text) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string TempDir::read(const std::string& rel) const {
    std::ifstream f(path_ / rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order of their
    // creation.
    previous_ = orv::set_log_sink([this](orv::LogLevel, std::string_view t) { lines_.emplace_back(t); });
}
LogCapture::~LogCapture() { orv::set_log_sink(previous_); }

bool LogCapture::contains(const std::string& fragment) const { return count_containing(fragment) > 0; }
// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::count_containing(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string source_content_dir() { return std::string(ORV_TEST_SOURCE_DIR) + "/content"; }

void use_real_content() {
    orv::content().set_roots({std::string(ORV_TEST_CONTENT_GEN), source_content_dir()});
}

}  // namespace orvtest
