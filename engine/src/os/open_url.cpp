// Opening web links. The link goes to the desktop's opener program as one argv
// element through posix_spawnp: no shell ever sees it, so quotes, semicolons
// or "$(...)" in a link are just characters of the link.
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "orv/log.h"
#include "orv/os.h"

extern char** environ;

namespace orv {

bool OS::is_web_url(const std::string& url) {
    auto starts_with_ci = [&](const std::string& prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t host = 0;
    if (starts_with_ci("https://"))
        host = 8;
    else if (starts_with_ci("http://"))
        host = 7;
    else
        return false;
    if (url.size() <= host || url[host] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::vector<std::string> OS::url_opener_argv(const std::string& url) { return {"xdg-open", url}; }

namespace {

bool spawn_detached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        log_error("cannot start '" + args[0] + "' to open a link");
        return false;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace

bool OS::open_url(const std::string& url) {
    if (!is_web_url(url)) {
        log_warn("open_url: refused '" + url + "' (only http and https links are opened)");
        return false;
    }
    if (url_opener_) return url_opener_(url);
    return spawn_detached(url_opener_argv(url));
}

}  // namespace orv
