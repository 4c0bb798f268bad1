#pragma once

#include <functional>
#include <string>

namespace store {

// Where the store reports trouble (a damaged file moved aside, a failed flush). The store sits
// below the engine, so it cannot use the engine's log; the engine or a test may route it.
using LogSink = std::function<void(const std::string& line)>;

// An empty sink restores the default, which writes to stderr.
void setLogSink(LogSink sink);
void logLine(const std::string& line);

}  // namespace store
