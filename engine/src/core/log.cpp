/*
 * Sends each log line to the installed sink, or to stderr without one, under one mutex.
 */
#include "orv/log.h"

#include <cstdio>
#include <mutex>

namespace orv {

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_quiet = false;
}  // namespace

void log_line(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        // The sink runs with the mutex held, so it must not log or call set_log_sink itself.
        g_sink(level, text);
        return;
    }
    if (g_quiet && level == LogLevel::Info) return;
    const char* tag = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
    // A string_view need not end in zero, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

LogSink set_log_sink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void set_log_quiet(bool quiet) { g_quiet = quiet; }

}  // namespace orv
