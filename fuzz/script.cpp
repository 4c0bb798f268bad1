// The runner's input scripts: every text reads as commands the runner can play, or names its
// first bad line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "desktop/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const desktop::ParsedScript parsed = desktop::parseScript(in);
    if (const auto* error = std::get_if<desktop::ScriptError>(&parsed)) {
        if (error->line < 1 || desktop::describe(*error).empty()) __builtin_trap();
        return 0;
    }
    // What the player is driven with: finite points, times that are not negative.
    for (const desktop::ScriptCommand& command : std::get<0>(parsed)) {
        if (!std::isfinite(command.x) || !std::isfinite(command.y) || !std::isfinite(command.toX) ||
            !std::isfinite(command.toY) || !(command.seconds >= 0) || command.line < 1) {
            __builtin_trap();
        }
    }
    return 0;
}
