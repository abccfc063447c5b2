/*
 * Gives each log line to the live captures, or prints it to standard error when there are none and
 * output is not quiet. Info, Warning and Error all end in Write, which holds a mutex so that one
 * line is finished before the next begins.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/StaticState.h"

namespace engine {

namespace {
std::vector<LogCapture*>& Captures() {
    return ProcessWide<std::vector<LogCapture*>>();
}
bool quietOutput = false;
// Drawings are rasterised on worker threads, which may log a broken one.
std::mutex writing;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetQuiet(bool quiet) { quietOutput = quiet; }

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(writing);
    for (LogCapture* capture : Captures()) capture->lines.push_back({level, std::string(text)});
    // Being quiet stops only the printing; captures have received the line by now.
    if (!Captures().empty() || quietOutput) return;
    const char* prefix = level == LogLevel::Info ? "[info] " : level == LogLevel::Warning ? "[warning] " : "[error] ";
    // A string_view need not end in a zero, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& all = Captures();
    // Captures may end in any order, so this one is removed wherever it stands.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
