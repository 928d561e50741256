#pragma once
// Content roots: the game's resource folder(s). Paths in the game are relative
// to them ("Scenes/GamesScenes/Start", "Assets/Fabs/Airliners/A320/data/data").
// Roots are searched in order: generated assets first, then hand-written ones.
#include <optional>
#include <string>
#include <vector>

namespace orv {

class Content {
public:
    static Content& get();

    // Reads `orvanta-content.txt` next to the running binary (one root per
    // line), or uses a `content` folder next to it. Returns false if none exists.
    bool discover(const std::string& exe_path);
    void set_roots(std::vector<std::string> roots);
    const std::vector<std::string>& roots() const { return roots_; }

    // Full path of an existing file, trying the given extensions when the path
    // has none that exists as written. Rejects absolute paths and "..".
    std::optional<std::string> resolve(const std::string& rel,
                                       const std::vector<std::string>& try_exts = {}) const;
    // Names of the entries of a folder, merged over all roots, sorted, without
    // hidden entries (leading '.'). Empty when the folder does not exist.
    std::vector<std::string> list_dir(const std::string& rel, bool dirs_only = false) const;
    bool dir_exists(const std::string& rel) const;
    // Reads a whole text file; nullopt when missing or unreadable.
    std::optional<std::string> read_text(const std::string& rel,
                                         const std::vector<std::string>& try_exts = {}) const;

private:
    std::vector<std::string> roots_;
};

inline Content& content() { return Content::get(); }

// Path of the running binary (from /proc/self/exe).
std::string executable_path();

}  // namespace orv
