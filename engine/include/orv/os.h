#pragma once
// Operating-system services as the game sees them. Tests set the platform
// profile and redirect the user data folder to a temporary folder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orv/signal.h"

namespace orv {

enum class Platform { Desktop, Android, IOS };

struct SafeArea {
    int x = 0, y = 0, w = 0, h = 0;  // in window pixels; w/h 0 means the whole window
};

struct PlatformProfile {
    Platform platform = Platform::Desktop;
    int dpi = 96;
    SafeArea safe_area;
    // The device has a touch screen (phones; a desktop with one may set it).
    bool touch_screen = false;
    // Developer tool only: held keys tilt a stand-in phone that feeds the
    // accelerometer (orv/tilt_stand_in.h). Never set by the shipped game.
    bool tilt_keys = false;
};

// A phone in landscape, as developer tools and tests stand one in: Android,
// 420 dpi, a touch screen, and a notch taking 80 px off the left of a window
// of `width` x `height` pixels.
inline PlatformProfile phone_profile(int width = 2400, int height = 1080) {
    PlatformProfile p;
    p.platform = Platform::Android;
    p.dpi = 420;
    p.touch_screen = true;
    p.safe_area = SafeArea{80, 0, width > 80 ? width - 80 : 0, height};
    return p;
}

// UTC calendar fields of a point in time.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 Sunday .. 6 Saturday
};

class OS {
public:
    static OS& get();

    const PlatformProfile& profile() const { return profile_; }
    void set_profile(const PlatformProfile& p) { profile_ = p; }
    // "Android", "iOS" or the desktop system's name ("Linux").
    std::string os_name() const;
    bool is_phone() const { return profile_.platform != Platform::Desktop; }
    bool has_touch_screen() const { return profile_.touch_screen; }

    // The per-user data folder (created on first use). Default: SDL's
    // preference path for "Orvanta"; tests point it elsewhere.
    std::string user_data_dir();
    void set_user_data_dir(const std::string& dir);
    // Joins a file name to the user data folder. Rejects names that would
    // leave the folder (absolute, "..", separators) by returning "".
    std::string user_path(const std::string& file_name);
    // The per-user cache folder (created on first use): files the game can
    // rebuild at any time, such as the GL driver's program binaries.
    // Default: $XDG_CACHE_HOME/Orvanta, else ~/.cache/Orvanta; tests point it elsewhere.
    std::string user_cache_dir();
    void set_user_cache_dir(const std::string& dir);

    // Seconds since 1970 (UTC) of a file's last modification, if it exists.
    std::optional<int64_t> file_modified_time(const std::string& path) const;
    int64_t unix_time_now() const;
    DateTime utc_from_unix(int64_t t) const;
    DateTime utc_now() const { return utc_from_unix(unix_time_now()); }

    // Opens a web link in the system browser: argv of the opener program,
    // never a shell. Only http and https links are opened. Returns false on refusal.
    bool open_url(const std::string& url);
    // What open_url would run (tests check it without starting anything).
    void set_url_opener(std::function<bool(const std::string&)> opener) { url_opener_ = std::move(opener); }
    // An http:// or https:// link with a host part and no spaces or control characters.
    static bool is_web_url(const std::string& url);
    // The argv the default opener runs: {"xdg-open", url}, the link as one argument.
    static std::vector<std::string> url_opener_argv(const std::string& url);

    // Window services, provided by the running backend.
    struct WindowHooks {
        std::function<void(int&, int&)> get_size;
        std::function<void(bool)> set_fullscreen;
        std::function<bool()> is_fullscreen;
    };
    void set_window_hooks(WindowHooks h) { window_ = std::move(h); }
    void window_size(int& w, int& h) const;
    // Emitted by the backend with the new size in window pixels whenever the
    // window's size changes (the player drags its edge, full screen on or off).
    // Screen elements that lay themselves out by the window's size listen for it.
    Signal<int, int> window_resized;
    void set_fullscreen(bool on);
    bool is_fullscreen() const;

private:
    PlatformProfile profile_;
    std::string user_dir_;
    std::string cache_dir_;
    std::function<bool(const std::string&)> url_opener_;
    WindowHooks window_;
};

inline OS& os() { return OS::get(); }

}  // namespace orv
