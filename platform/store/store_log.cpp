/*
 * Passes each line to the installed sink, or to stderr without one. The mutex is held during the
 * call, so a sink must not log or replace itself.
 */
#include "platform/store/store_log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace store {
namespace {

std::mutex sinkMutex;
LogSink currentSink;

}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex);
    currentSink = std::move(sink);
}

void logLine(const std::string& line) {
    std::lock_guard lock(sinkMutex);
    if (currentSink) {
        currentSink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace store
