// Content roots. The running binary finds them next to itself, never in the
// current directory, so the game behaves the same wherever it is started from.
#include "orv/content.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../core/strings.h"
#include "orv/log.h"

namespace orv {

namespace fs = std::filesystem;

// One instance for the whole process, built on first use; it has no roots until discover or
// set_roots has run.
Content& Content::get() {
    static Content instance;
    return instance;
}

namespace {

// A content path must stay inside the roots: relative, without "..".
bool safe_relative(const std::string& rel) {
    // An empty path passes here, because list_dir and dir_exists use it for the root itself;
    // resolve refuses it on its own.
    if (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) return false;
    // The system calls stop at a zero byte, so the path opened would be shorter than the path
    // checked.
    if (rel.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find_first_of("/\\", start);
        if (end == std::string::npos) end = rel.size();
        // Whole segments are compared: "a/../b" is refused, while "a..b" is an ordinary name.
        if (rel.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string join(const std::string& root, const std::string& rel) {
    if (rel.empty()) return root;
    return root + "/" + rel;
}

// The error_code overload keeps a missing or unreadable path from throwing; it just counts as no
// file.
bool is_file(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

// Roots come from the list file beside the binary, one per line and in order of priority, or from
// a "content" folder there if the list yields none. On failure roots_ keeps its old value.
bool Content::discover(const std::string& exe_path) {
    const fs::path dir = fs::path(exe_path).parent_path();
    std::vector<std::string> found;
    const fs::path list = dir / "orvanta-content.txt";
    std::error_code ec;
    if (fs::is_regular_file(list, ec)) {
        std::ifstream f(list);
        std::string line;
        while (std::getline(f, line)) {
            line = trim(line);
            if (line.empty()) continue;
            fs::path root(line);
            // Relative lines count from the binary's folder: "../data" beside /opt/game/bin/app
            // becomes /opt/game/data.
            if (root.is_relative()) root = dir / root;
            if (fs::is_directory(root, ec))
                found.push_back(root.lexically_normal().string());
            else
                log_warn("content: root '" + root.string() + "' named in " + list.string() +
                         " does not exist");
        }
    }
    if (found.empty() && fs::is_directory(dir / "content", ec)) found.push_back((dir / "content").string());
    if (found.empty()) {
        log_error("content: no content folder found next to '" + exe_path + "'");
        return false;
    }
    // join adds its own slash, so trailing ones go; the size test leaves a bare "/" intact.
    for (auto& r : found)
        while (r.size() > 1 && r.back() == '/') r.pop_back();
    roots_ = std::move(found);
    return true;
}

void Content::set_roots(std::vector<std::string> roots) {
    for (auto& r : roots)
        while (r.size() > 1 && r.back() == '/') r.pop_back();
    roots_ = std::move(roots);
}

// Returns the full path of the first match. With roots A and B and the extension "json", "ui/menu"
// tries A/ui/menu, A/ui/menu.json, then the same two in B. A miss is not logged here, only a
// refused path.
std::optional<std::string> Content::resolve(const std::string& rel,
                                            const std::vector<std::string>& try_exts) const {
    if (rel.empty() || !safe_relative(rel)) {
        log_error("content: refused path '" + rel + "'");
        return std::nullopt;
    }
    // Earlier roots override later ones; within a root the path as written wins
    // over an added extension.
    for (const auto& root : roots_) {
        const std::string base = join(root, rel);
        if (is_file(base)) return base;
        for (const auto& ext : try_exts) {
            if (ext.empty()) continue;
            const std::string p = ext.front() == '.' ? base + ext : base + "." + ext;
            if (is_file(p)) return p;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Content::list_dir(const std::string& rel, bool dirs_only) const {
    if (!safe_relative(rel)) {
        log_error("content: refused folder '" + rel + "'");
        return {};
    }
    // The set merges a name found in several roots into one entry and gives a sorted result,
    // whatever order the file system uses.
    std::set<std::string> names;
    for (const auto& root : roots_) {
        std::error_code ec;
        fs::directory_iterator it(join(root, rel), ec);
        // A folder need not exist in every root; those without it add nothing.
        if (ec) continue;
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const std::string name = it->path().filename().string();
            if (name.empty() || name.front() == '.') continue;
            if (dirs_only && !it->is_directory(ec)) continue;
            names.insert(name);
        }
    }
    return {names.begin(), names.end()};
}

bool Content::dir_exists(const std::string& rel) const {
    if (!safe_relative(rel)) return false;
    for (const auto& root : roots_) {
        std::error_code ec;
        if (fs::is_directory(join(root, rel), ec)) return true;
    }
    return false;
}

std::optional<std::string> Content::read_text(const std::string& rel,
                                              const std::vector<std::string>& try_exts) const {
    auto full = resolve(rel, try_exts);
    if (!full) return std::nullopt;
    // Binary mode hands over the bytes as stored, with no translation of line ends.
    std::ifstream f(*full, std::ios::binary);
    if (!f) {
        log_error("content: cannot read '" + *full + "'");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return ss.str();
}

// Follows the Linux link to the running binary, independent of the current directory; gives an
// empty string on failure.
std::string executable_path() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        log_error("cannot read /proc/self/exe: " + ec.message());
        return {};
    }
    return p.string();
}

}  // namespace orv
