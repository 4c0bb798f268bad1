/*
 * Reads an input script line by line into a list of commands, or into the first error with its
 * line number. Each line's first word is looked up in a table that says how many numbers follow
 * and whether a finger may come after them. The checks run from the line's shape to its single
 * values, so the message names the broadest thing wrong. Nothing is played here; the commands only
 * record what was written.
 */
#include "desktop/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// One row of the command table. A negative count of numbers means that the rest of the line is a
// file name.
struct Grammar {
    Kind kind;
    int numbers;  // how many numbers follow the word
    bool finger;  // and then, optionally, a finger
    const char* shape;
};

// Built on the first call and kept for the whole run, so the reference parseScript holds into it
// stays valid.
const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> words = {
        {"wait", {Kind::Wait, 1, false, "wait S"}},
        {"tap", {Kind::Tap, 2, false, "tap X Y"}},
        {"down", {Kind::Down, 2, true, "down X Y [FINGER]"}},
        {"move", {Kind::Move, 2, true, "move X Y [FINGER]"}},
        {"up", {Kind::Up, 2, true, "up X Y [FINGER]"}},
        {"drag", {Kind::Drag, 5, false, "drag X1 Y1 X2 Y2 S"}},
        {"back", {Kind::Back, 0, false, "back"}},
        {"background", {Kind::Background, 0, false, "background"}},
        {"foreground", {Kind::Foreground, 0, false, "foreground"}},
        {"screenshot", {Kind::Screenshot, -1, false, "screenshot FILE"}},
    };
    return words;
}

bool toNumber(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

bool toFinger(const std::string& text, int& finger) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, finger);
    return ec == std::errc() && ptr == end && finger >= 1 && finger <= ScriptCommand::kMaxFinger;
}

// The carriage return is in the set so that lines ending in CR LF read like the others; getline
// takes off only the LF.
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
        // Counted before blank lines and comments are skipped, so that an error gives the line's
        // true place in the script.
        ++lineNumber;
        const std::string line = trim(raw);
        // A # opens a comment only at the start of a line: "tap 5 5 # hit" has four tokens after
        // the word and is refused.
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
        std::vector<std::string> tokens;
        for (std::string token; words >> token;) tokens.push_back(token);
        const auto count = static_cast<int>(tokens.size());
        // A finger line may have one token more than its numbers: "down 10 20" and "down 10 20 3"
        // both pass, "tap 10 20 3" does not.
        if (count != g.numbers && !(g.finger && count == g.numbers + 1)) {
            return ScriptError{lineNumber,
                               std::string("expected '") + g.shape + "', got '" + line + "'"};
        }
        // Past the check above, a surplus token can only be the finger. Without one,
        // command.finger keeps its default of 1.
        if (count > g.numbers && !toFinger(tokens.back(), command.finger)) {
            return ScriptError{lineNumber, "a finger is a whole number from 1 to " +
                                               std::to_string(ScriptCommand::kMaxFinger) +
                                               ", not '" + tokens.back() + "', in '" + line + "'"};
        }
        std::vector<float> numbers;
        for (int i = 0; i < g.numbers; ++i) {
            const std::string& token = tokens[static_cast<std::size_t>(i)];
            float value = 0;
            if (!toNumber(token, value)) {
                return ScriptError{lineNumber, "'" + token + "' is not a number in '" + line + "'"};
            }
            numbers.push_back(value);
        }
        // The indexes rely on the table: numbers holds exactly g.numbers values, five for a drag,
        // two for a touch and one for a wait.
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
        // Zero is allowed: such a wait is over at once, and such a drag ends on the next frame.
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
