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

OS& OS::get() {
    static OS instance;
    return instance;
}

std::string OS::os_name() const {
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

// Where SDL would put preferences for the app: $XDG_DATA_HOME/Orvanta, else
// ~/.local/share/Orvanta. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string default_user_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/Orvanta";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] == '/') home = h;
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty()) home = "/tmp";
    return home + "/.local/share/Orvanta";
}

}  // namespace

std::string OS::user_data_dir() {
    if (user_dir_.empty()) user_dir_ = default_user_dir();
    std::error_code ec;
    if (!fs::is_directory(user_dir_, ec)) {
        fs::create_directories(user_dir_, ec);
        if (ec) log_error("cannot create the user data folder '" + user_dir_ + "': " + ec.message());
    }
    return user_dir_;
}

void OS::set_user_data_dir(const std::string& dir) {
    user_dir_ = dir;
    while (user_dir_.size() > 1 && user_dir_.back() == '/') user_dir_.pop_back();
}

std::string OS::user_path(const std::string& file_name) {
    // Only a plain file name: anything that could name another folder is refused.
    const bool bad = file_name.empty() || file_name == "." || file_name == ".." ||
                     file_name.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
    if (bad) {
        log_error("user data: refused file name '" + file_name + "'");
        return {};
    }
    return user_data_dir() + "/" + file_name;
}

std::optional<int64_t> OS::file_modified_time(const std::string& path) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<int64_t>(st.st_mtime);
}

void OS::window_size(int& w, int& h) const {
    if (window_.get_size) {
        window_.get_size(w, h);
        return;
    }
    w = 1920;
    h = 1080;
}

void OS::set_fullscreen(bool on) {
    if (window_.set_fullscreen) window_.set_fullscreen(on);
}

bool OS::is_fullscreen() const { return window_.is_fullscreen ? window_.is_fullscreen() : false; }

}  // namespace orv
