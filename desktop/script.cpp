#include "desktop/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

struct Grammar {
    Kind kind;
    int numbers;  // how many numbers follow the word
    const char* shape;
};

const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> words = {
        {"wait", {Kind::Wait, 1, "wait S"}},
        {"tap", {Kind::Tap, 2, "tap X Y"}},
        {"down", {Kind::Down, 2, "down X Y"}},
        {"move", {Kind::Move, 2, "move X Y"}},
        {"up", {Kind::Up, 2, "up X Y"}},
        {"drag", {Kind::Drag, 5, "drag X1 Y1 X2 Y2 S"}},
        {"back", {Kind::Back, 0, "back"}},
        {"background", {Kind::Background, 0, "background"}},
        {"foreground", {Kind::Foreground, 0, "foreground"}},
        {"screenshot", {Kind::Screenshot, -1, "screenshot FILE"}},
    };
    return words;
}

bool toNumber(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

ParsedScript parseScript(std::istream& in) {
    std::vector<ScriptCommand> commands;
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        const auto found = grammar().find(word);
        if (found == grammar().end()) {
            return ScriptError{lineNumber, "unknown command '" + word + "'"};
        }
        const Grammar& g = found->second;
        ScriptCommand command;
        command.kind = g.kind;
        command.line = lineNumber;
        if (g.numbers < 0) {
            // The file name is the rest of the line, so names with spaces work.
            std::string rest;
            std::getline(words, rest);
            command.file = trim(rest);
            if (command.file.empty()) {
                return ScriptError{lineNumber, std::string("expected '") + g.shape + "'"};
            }
            commands.push_back(command);
            continue;
        }
        std::vector<float> numbers;
        std::string token;
        while (words >> token) {
            float value = 0;
            if (!toNumber(token, value)) {
                return ScriptError{lineNumber, "'" + token + "' is not a number in '" + line + "'"};
            }
            numbers.push_back(value);
        }
        if (static_cast<int>(numbers.size()) != g.numbers) {
            return ScriptError{lineNumber,
                               std::string("expected '") + g.shape + "', got '" + line + "'"};
        }
        switch (g.kind) {
            case Kind::Wait:
                command.seconds = numbers[0];
                break;
            case Kind::Drag:
                command.x = numbers[0];
                command.y = numbers[1];
                command.toX = numbers[2];
                command.toY = numbers[3];
                command.seconds = numbers[4];
                break;
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                command.x = numbers[0];
                command.y = numbers[1];
                break;
            default:
                break;
        }
        if ((g.kind == Kind::Wait || g.kind == Kind::Drag) && command.seconds < 0) {
            return ScriptError{lineNumber, "a time cannot be negative in '" + line + "'"};
        }
        commands.push_back(command);
    }
    return commands;
}

std::string describe(const ScriptError& error) {
    return "script line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace desktop
