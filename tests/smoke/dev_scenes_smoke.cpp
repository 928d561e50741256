// Smoke test of the developer launcher's list: every developer scene, and
// every --old switch with the scene it applies to, opened headless by the
// developer tool for a number of frames. A run fails when the tool exits
// with an error or logs an error line, and a switch fails when no scene
// used its substitutions. The list comes from the tool itself (--list-dev),
// so rows added to its tables are covered without changing this test.
//
// usage: orv_dev_scenes_smoke ORVANTA_DEV OUT_DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "spawn_program.h"

namespace {

constexpr int kFrames = 90;

struct Run {
    int code = -1;
    std::string out, err;
};

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Runs the program with its output and errors in files of `dir`, in the
// user data folder `home`.
Run run(const std::vector<std::string>& args, const std::filesystem::path& dir, const std::string& home) {
    const std::string out = (dir / "stdout.txt").string(), err = (dir / "stderr.txt").string();
    Run r;
    r.code = smoke::spawn_program(args, home, out, err);
    r.out = read_all(out);
    r.err = read_all(err);
    return r;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep))
        if (!cur.empty() || sep == '\t') out.push_back(cur);
    return out;
}

// The lines a run logged as errors (the engine's "ERROR: " lines), and the
// switches' "no scene used it" warnings.
std::vector<std::string> problems(const std::string& err) {
    std::vector<std::string> out;
    for (const std::string& line : split(err, '\n'))
        if (line.rfind("ERROR: ", 0) == 0 ||
            line.find("no scene opened named the script") != std::string::npos)
            out.push_back(line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string dev = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    const std::string home = (out / "data").string();
    std::filesystem::remove_all(home);

    const Run list = run({dev, "--list-dev"}, out, home);
    if (list.code != 0) {
        std::printf("FAIL: --list-dev exited %d\n%s", list.code, list.err.c_str());
        return 1;
    }
    // One run per row: the arguments that open it.
    std::vector<std::pair<std::string, std::vector<std::string>>> runs;
    for (const std::string& line : split(list.out, '\n')) {
        const std::vector<std::string> f = split(line, '\t');
        if (f.size() >= 3 && f[0] == "scene") {
            runs.push_back({"scene " + f[1], {f[1]}});
        } else if (f.size() >= 5 && f[0] == "old") {
            std::vector<std::string> args = {"--old", f[1]};
            for (const std::string& a : split(f[3], ' ')) args.push_back(a);
            runs.push_back({"--old " + f[1] + " (" + f[3] + ")", args});
        } else {
            std::printf("FAIL: a line of --list-dev that is no row: '%s'\n", line.c_str());
            return 1;
        }
    }
    if (runs.empty()) {
        std::printf("FAIL: --list-dev listed nothing\n");
        return 1;
    }
    int failures = 0;
    for (const auto& [what, extra] : runs) {
        std::vector<std::string> args = {dev,       "--headless", "--size",
                                         "640x360", "--frames",   std::to_string(kFrames)};
        args.insert(args.end(), extra.begin(), extra.end());
        const Run r = run(args, out, home);
        const std::vector<std::string> bad = problems(r.err);
        const bool ok = r.code == 0 && bad.empty();
        std::printf("%s: %s (exit %d)\n", ok ? "ok" : "FAIL", what.c_str(), r.code);
        for (const std::string& line : bad) std::printf("    %s\n", line.c_str());
        if (r.code != 0 && bad.empty()) std::printf("%s", r.err.c_str());
        if (!ok) ++failures;
    }
    std::printf("%zu runs, %d failed\n", runs.size(), failures);
    return failures == 0 ? 0 : 1;
}
