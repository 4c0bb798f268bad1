/*
 * Fills in the first "%d" only; a format without one comes back unchanged.
 */
#include "levels/cinema/numbered_name.h"

std::string numberedName(const std::string& format, int number) {
    std::string name = format;
    const std::size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(number));
    return name;
}
