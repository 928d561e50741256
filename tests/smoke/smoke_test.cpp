// Smoke test of the real game: start it on a virtual X display with no sound
// device, watch the start screen type its banner (screenshots from the
// display itself), check that the first run writes the save and moves on to
// the next screen, then end the game with SIGTERM and expect a clean exit
// (status 0).
//
// usage: orv_smoke_test GAME_BINARY SCREENSHOT.ppm
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

int failures = 0;
void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    if (!ok) ++failures;
}

// `extra_env` entries replace variables of the same name.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
            int stdout_fd = -1, int stderr_fd = -1) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto name_of = [](const std::string& e) { return e.substr(0, e.find('=')); };
    std::vector<std::string> env_store;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& x : extra_env) replaced = replaced || name_of(x) == name_of(*e);
        if (!replaced) env_store.emplace_back(*e);
    }
    for (const auto& e : extra_env) env_store.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env_store) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&fa, stdout_fd, 1);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&fa, stderr_fd, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// Waits for a child up to `seconds`; returns its wait status or -1 on time-out.
int wait_for(pid_t pid, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

struct Rgb {
    int r, g, b;
};

bool near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME_BINARY SCREENSHOT.ppm\n", argv[0]);
        return 2;
    }
    const std::string game = argv[1];
    const std::string shot = argv[2];

    // Xvfb picks a free display and tells us its number through a pipe.
    int fds[2];
    if (pipe(fds) != 0) return 2;
    pid_t xvfb = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24",
                        "-nolisten", "tcp", "-noreset"},
                       {});
    close(fds[1]);
    if (xvfb < 0) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 2;
    }
    std::string display_num;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') display_num += c;
    close(fds[0]);
    if (display_num.empty()) {
        std::fprintf(stderr, "Xvfb did not report a display\n");
        kill(xvfb, SIGTERM);
        return 2;
    }
    const std::string display = ":" + display_num;
    std::printf("Xvfb on display %s\n", display.c_str());

    // A private user data folder, so the test never touches a real career.
    // ALSOFT_DRIVERS names no output that exists: there is no sound device,
    // whatever the machine has, and the game must run on silently.
    char home_tmpl[] = "/tmp/orvanta-smoke-XXXXXX";
    std::string home = mkdtemp(home_tmpl);
    const std::string log_path = home + "/game.log";
    int log_fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = spawn({game},
                      {"DISPLAY=" + display, "XDG_DATA_HOME=" + home + "/data", "HOME=" + home,
                       "LIBGL_ALWAYS_SOFTWARE=1", "ALSOFT_DRIVERS=none"},
                      -1, log_fd);
    if (log_fd >= 0) close(log_fd);
    check(pid > 0, "the game starts");

    Display* dpy = XOpenDisplay(display.c_str());
    check(dpy != nullptr, "the X display opens");

    // Watch the start screen. Its banner (BootText, laid out at 200,330 with
    // 1520 x 300 in the 1920 x 1080 design space, so 133,220 to 1147,420 in
    // the 1280 x 720 window) is typed a character at a time: the count of
    // text-coloured pixels there grows step by step, until the screen moves
    // on and the count falls.
    int width = 0, height = 0;
    std::vector<Rgb> pixels, best_pixels;
    const Rgb background{0x32, 0x30, 0x2f};
    const Rgb text{0xeb, 0xdb, 0xb2};
    std::vector<int> typed;  // banner text pixels of each screenshot while it grows
    int best = 0, best_background = 0;
    bool moved_on = false;
    for (int attempt = 0; attempt < 300 && dpy && !moved_on; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            break;
        }
        Window root = DefaultRootWindow(dpy);
        XWindowAttributes attr;
        XGetWindowAttributes(dpy, root, &attr);
        XImage* img = XGetImage(dpy, root, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
        if (!img) continue;
        width = attr.width;
        height = attr.height;
        pixels.assign(static_cast<size_t>(width) * height, Rgb{0, 0, 0});
        int banner = 0, back = 0;
        const int x0 = width * 200 / 1920, x1 = width * 1720 / 1920, y0 = height * 330 / 1080,
                  y1 = height * 630 / 1080;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned long p = XGetPixel(img, x, y);
                Rgb rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                        static_cast<int>(p & 0xff)};
                pixels[static_cast<size_t>(y) * width + x] = rgb;
                if (near(rgb, background, 3)) ++back;
                if (near(rgb, text, 12) && x >= x0 && x < x1 && y >= y0 && y < y1) ++banner;
            }
        XDestroyImage(img);
        if (banner >= best) {
            if (banner > best) typed.push_back(banner);
            best = banner;
            best_pixels = pixels;
            best_background = back;
        } else if (best > 3000 && banner < best * 4 / 5) {
            moved_on = true;
        }
    }
    pixels = best_pixels;
    check(pid > 0, "the game is still running");
    check(best_background > width * height / 2,
          "the start screen fills the window (" + std::to_string(best_background) + " background pixels)");
    check(typed.size() >= 5,
          "the banner is typed out step by step (" + std::to_string(typed.size()) + " steps seen)");
    check(best > 3000, "the banner is drawn (" + std::to_string(best) + " text pixels)");
    check(moved_on, "the start screen moves on once its banner is complete");

    // The first run wrote a new career, and its airline is still to choose.
    std::string save;
    {
        const std::string path = home + "/data/Orvanta/Orvanta_data.json";
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) save.append(buf, n);
            std::fclose(f);
        }
    }
    check(save.find("\"vnumber\"") != std::string::npos, "the first run writes the save file");
    check(save.find("\"company_ID\":0") != std::string::npos,
          "a new career has no airline yet (the airline choice is next)");

    if (!pixels.empty()) {
        if (FILE* f = std::fopen(shot.c_str(), "wb")) {
            std::fprintf(f, "P6\n%d %d\n255\n", width, height);
            for (const auto& p : pixels) {
                unsigned char rgb[3] = {static_cast<unsigned char>(p.r), static_cast<unsigned char>(p.g),
                                        static_cast<unsigned char>(p.b)};
                std::fwrite(rgb, 1, 3, f);
            }
            std::fclose(f);
            std::printf("screenshot: %s\n", shot.c_str());
        }
    }

    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = wait_for(pid, 10);
        check(status != -1, "SIGTERM ends the game within 10 s");
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        } else {
            check(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                  "the game exits with status 0 (status " + std::to_string(status) + ")");
        }
    }
    std::string log;
    if (FILE* f = std::fopen(log_path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
        std::fclose(f);
    }
    check(log.find("plays silently") != std::string::npos,
          "with no sound device the game says it plays silently");
    if (dpy) XCloseDisplay(dpy);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return failures == 0 ? 0 : 1;
}
