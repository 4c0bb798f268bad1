#pragma once

#include <fstream>

namespace bench {

// The process's resident memory in kilobytes, from /proc.
inline long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

}  // namespace bench
