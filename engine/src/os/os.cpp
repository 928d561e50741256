// OS services: platform profile, the user data folder, file times and the
// window hooks. Time and calendar are in calendar.cpp, web links in open_url.cpp.
#include "orv/os.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "orv/log.h"

namespace orv {

namespace fs = std::filesystem;

// The instance is built on the first call, and the language makes that first construction
// thread-safe.
OS& OS::get() {
    static OS instance;
    return instance;
}

std::string OS::os_name() const {
    // The profile decides first, so a desktop build running with a phone profile reports the
    // phone's name. Only Desktop falls through to the system the code was compiled for.
    switch (profile_.platform) {
        case Platform::Android:
            return "Android";
        case Platform::IOS:
            return "iOS";
        case Platform::Desktop:
            break;
    }
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Desktop";
#endif
}

namespace {

// Tries HOME, then the user database, then /tmp, so the result is never empty. A relative HOME is
// ignored because the folders built on it would depend on the working directory.
std::string home_dir() {
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') home = h;
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = "/tmp";
    return home;
}

// $<xdg_variable>/Orvanta, else ~/<fallback>/Orvanta. A relative value of the
// variable is ignored, as the XDG rules ask.
std::string xdg_folder(const char* xdg_variable, const char* fallback) {
    const char* xdg = std::getenv(xdg_variable);
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/Orvanta";
    return home_dir() + "/" + fallback + "/Orvanta";
}

// Where SDL would put preferences for the app.
std::string default_user_dir() { return xdg_folder("XDG_DATA_HOME", ".local/share"); }

std::string default_cache_dir() { return xdg_folder("XDG_CACHE_HOME", ".cache"); }

// Creates the folder with its parents when it is absent. The path comes back even if that fails:
// the failure is only logged, and callers notice it when they use the path.
std::string existing_folder(const std::string& dir, const char* what) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) log_error(std::string("cannot create the ") + what + " '" + dir + "': " + ec.message());
    }
    return dir;
}

void set_folder(std::string& slot, const std::string& dir) {
    // Trailing slashes go because user_path() adds its own: "/data//" becomes "/data", while a
    // lone "/" stays. An empty dir leaves the slot empty, which brings the default back on the
    // next query.
    slot = dir;
    while (slot.size() > 1 && slot.back() == '/') slot.pop_back();
}

}  // namespace

std::string OS::user_data_dir() {
    // The default is worked out once and kept, so later changes to the environment have no effect.
    // The folder itself is checked on every call.
    if (user_dir_.empty()) user_dir_ = default_user_dir();
    return existing_folder(user_dir_, "user data folder");
}

void OS::set_user_data_dir(const std::string& dir) { set_folder(user_dir_, dir); }

std::string OS::user_cache_dir() {
    if (cache_dir_.empty()) cache_dir_ = default_cache_dir();
    return existing_folder(cache_dir_, "user cache folder");
}

void OS::set_user_cache_dir(const std::string& dir) { set_folder(cache_dir_, dir); }

std::string OS::user_path(const std::string& file_name) {
    // Only a plain file name: anything that could name another folder is refused.
    const bool bad = file_name.empty() || file_name == "." || file_name == ".." ||
                     file_name.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
    // The search set is built with an explicit length of 3 so that it includes the NUL character,
    // which would otherwise end the name early in C file calls.
    if (bad) {
        log_error("user data: refused file name '" + file_name + "'");
        return {};
    }
    return user_data_dir() + "/" + file_name;
}

std::optional<int64_t> OS::file_modified_time(const std::string& path) const {
    struct stat st {};
    // Nothing at the path and a failed stat look the same to the caller. stat follows symbolic
    // links, so the time is that of the target.
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.st_mtime);
}

void OS::window_size(int& w, int& h) const {
    // Without a window hook, callers still get a usable 1920 x 1080.
    if (window_.get_size) {
        window_.get_size(w, h);
        return;
    }
    w = 1920;
    h = 1080;
}

void OS::set_fullscreen(bool on) {
    // Does nothing when no hook is installed, and is_fullscreen() then reports false.
    if (window_.set_fullscreen) window_.set_fullscreen(on);
}

bool OS::is_fullscreen() const { return window_.is_fullscreen ? window_.is_fullscreen() : false; }

}  // namespace orv
