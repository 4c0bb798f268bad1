#pragma once

#include <istream>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// One line of an input script. Points are design coordinates (origin bottom-left), times are
// seconds of game time.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Background, Foreground, Screenshot };

    Kind kind = Kind::Wait;
    float x = 0, y = 0;
    float toX = 0, toY = 0;
    float seconds = 0;
    std::string file;
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The whole script, or the first bad line.
using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript parseScript(std::istream& in);
std::string describe(const ScriptError& error);

}  // namespace desktop
