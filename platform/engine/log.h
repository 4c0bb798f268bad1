#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The printf-style debug log. Lines carry no behaviour; they are kept for tests and echoed to
// standard error unless switched off.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The latest lines kept: older ones go, so that memory stays flat however long the game runs.
inline constexpr std::size_t kKeptLogLines = 10000;

// The kept lines, oldest first.
std::vector<std::string> getLogLines();
void clearLog();
void setLogEcho(bool echo);

}  // namespace engine
