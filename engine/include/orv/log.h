#pragma once
// The engine's console log. Lines go to stderr and, for tests, to a capture
// sink that can be inspected.
#include <functional>
#include <string>
#include <string_view>

namespace orv {

enum class LogLevel { Info, Warning, Error };

void log_line(LogLevel level, std::string_view text);
inline void log_info(std::string_view t) { log_line(LogLevel::Info, t); }
inline void log_warn(std::string_view t) { log_line(LogLevel::Warning, t); }
inline void log_error(std::string_view t) { log_line(LogLevel::Error, t); }

// Replace the sink (nullptr restores stderr). Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink set_log_sink(LogSink sink);

// Silences stderr output of Info lines (benchmarks, soak runs).
void set_log_quiet(bool quiet);

}  // namespace orv
