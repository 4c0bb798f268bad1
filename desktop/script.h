#pragma once

#include <istream>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// One line of an input script. Points are design coordinates (768 x 1024, origin bottom-left),
// times are seconds of game time.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Background, Foreground, Screenshot };

    // Fingers a down, move or up line may name; taps and drags are finger 1.
    static constexpr int kMaxFinger = 10;

    Kind kind = Kind::Wait;
    int finger = 1;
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
