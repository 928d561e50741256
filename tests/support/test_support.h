#pragma once
// Shared helpers for the tests: a temporary folder that cleans up after
// itself, and a log capture.
#include <filesystem>
#include <string>
#include <vector>

#include "orv/log.h"

namespace orvtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& s) const { return path_ / s; }
    void write(const std::string& rel, const std::string& text) const;
    std::string read(const std::string& rel) const;

private:
    std::filesystem::path path_;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    size_t count_containing(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    orv::LogSink previous_;
};

// The source tree's content folder (for tests that read real scenes and records).
std::string source_content_dir();
// Points the content roots at the build's generated folder and the source content.
void use_real_content();

}  // namespace orvtest
