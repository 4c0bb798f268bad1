#pragma once

#include <string>
#include <vector>

namespace engine {

// The printf-style debug log. Lines carry no behaviour; they are kept for tests and echoed to
// standard error unless switched off.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::vector<std::string> getLogLines();
void clearLog();
void setLogEcho(bool echo);

}  // namespace engine
