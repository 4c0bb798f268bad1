/*
 * Checks input scripts in two stages: text parsed into commands or into an error, and commands
 * played against a clock into a sink. The parser tests look into the variant that parseScript
 * returns. The player tests go through play(), which parses a script, steps a ScriptPlayer through
 * frames of a sixtieth of a second and returns what RecordingSink wrote down. Each recorded event
 * carries its frame number, so the expected lists fix content, order and timing together.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "desktop/script_player.h"

namespace {

using desktop::ScriptCommand;
using desktop::ScriptError;

// The result holds either the commands or a ScriptError. std::get throws on the wrong one, so the
// tests assert which it is before they read it.
desktop::ParsedScript parse(const std::string& text) {
    std::istringstream in(text);
    return desktop::parseScript(in);
}

TEST(Script, ReadsEveryKindOfLineAndSkipsCommentsAndBlanks) {
    const auto parsed = parse(
        "# a comment\n\n  wait 1.5\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\n"
        "drag 1 2 3 4 0.5\nback\nbackground\nforeground\nscreenshot shots/one two.png\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    // Twelve lines of text, less the comment and the blank one.
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_FLOAT_EQ(commands[0].seconds, 1.5f);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_FLOAT_EQ(commands[1].y, 20);
    const ScriptCommand& drag = commands[5];
    EXPECT_EQ(drag.kind, ScriptCommand::Kind::Drag);
    EXPECT_FLOAT_EQ(drag.toX, 3);
    EXPECT_FLOAT_EQ(drag.toY, 4);
    EXPECT_FLOAT_EQ(drag.seconds, 0.5f);
    EXPECT_EQ(commands[9].kind, ScriptCommand::Kind::Screenshot);
    // The file name runs to the end of the line, so a space inside it needs no quotes.
    EXPECT_EQ(commands[9].file, "shots/one two.png");
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", 2},   {"# c\n\nwait\n", 3},  {"tap 1\n", 1},
        {"tap 1 2 3\n", 1},          {"tap one 2\n", 1},    {"wait -1\n", 1},
        {"wait 1\nscreenshot\n", 2}, {"drag 1 2 3 4\n", 1}, {"back now\n", 1},
        {"move 1 nan\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse(c.text);
        // One bad line refuses the whole script, even when the line before it was good.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
        const auto& error = std::get<ScriptError>(parsed);
        EXPECT_EQ(error.line, c.line);
        // Only the beginning of the message is fixed; the wording after the colon is free to
        // change.
        EXPECT_EQ(desktop::describe(error).rfind("script line " + std::to_string(c.line) + ": ", 0),
                  0u);
    }
}

// Writes what reaches it as "kind x,y@frame", one event a line, fingers other than 1 as
// "kind x,y 2:x,y@frame".
class RecordingSink : public desktop::InputSink {
  public:
    // Set by play() before each advance; the sink does not count frames itself.
    int frame = 0;
    std::vector<std::string> events;

    void touches(ScriptCommand::Kind kind, const std::vector<desktop::Finger>& fingers) override {
        std::string line = kind == ScriptCommand::Kind::Down   ? "down"
                           : kind == ScriptCommand::Kind::Move ? "move"
                                                               : "up";
        for (const desktop::Finger& finger : fingers) {
            line += " ";
            if (finger.id != 1) line += std::to_string(finger.id) + ":";
            // The cast drops the fraction: a drag position of 26.67 is written as 26.
            line += std::to_string(static_cast<int>(finger.x)) + "," +
                    std::to_string(static_cast<int>(finger.y));
        }
        events.push_back(line + "@" + std::to_string(frame));
    }
    void backKey() override { events.push_back("back@" + std::to_string(frame)); }
    void background() override { events.push_back("background@" + std::to_string(frame)); }
    void foreground() override { events.push_back("foreground@" + std::to_string(frame)); }
    void screenshot(const std::string& file) override {
        events.push_back("shot " + file + "@" + std::to_string(frame));
    }
};

// What a script delivers, frame by frame at 60 frames a second, and in how many frames.
std::vector<std::string> play(const std::string& script, int* frames = nullptr) {
    RecordingSink sink;
    // Throws on a script that does not parse, so play() is only for valid ones. The sink is
    // declared first and so outlives the player.
    desktop::ScriptPlayer player(std::get<std::vector<ScriptCommand>>(parse(script)), sink);
    const double frameTime = 1.0 / 60.0;
    // finished() is asked before advance() with the same time, so the count is the number of
    // frames advanced. The limit of 30 ends the loop if a player never finishes. Time is
    // multiplied out from the frame number, so rounding errors do not add up.
    for (sink.frame = 0; sink.frame < 30 && !player.finished(sink.frame * frameTime);
         ++sink.frame) {
        player.advance(sink.frame * frameTime);
    }
    if (frames) *frames = sink.frame;
    return sink.events;
}

TEST(ScriptPlayer, WaitsInGameTimeTapsOverOneFrameAndDragsOncePerFrame) {
    int frames = 0;
    // The wait of 0.1 s is six frames, so the finger lands on frame 6 and lifts on 7, where the
    // drag begins. Its 0.05 s are three frames of 40 / 3 = 13.33 each, written as 13, 26 and 40.
    // The commands after it take no time and all fall on frame 10.
    const std::vector<std::string> expected = {
        "down 10,20@6", "up 10,20@7", "down 0,0@7", "move 13,0@8",   "move 26,0@9",
        "move 40,0@10", "up 40,0@10", "back@10",    "background@10", "shot a.png@10",
    };
    EXPECT_EQ(play("wait 0.1\ntap 10 20\ndrag 0 0 40 0 0.05\nback\nwait 0\nbackground\n"
                   "screenshot a.png\nwait 0.05\n",
                   &frames),
              expected);
    EXPECT_EQ(frames, 13);  // the last wait of 0.05 s: three more frames
}

TEST(ScriptPlayer, FingerLinesInARowAreOneEventUntilTheKindOrAFingerRepeatsOrAWaitComes) {
    const std::vector<std::string> expected = {
        "down 10,10 2:50,50@0",  // two fingers land together
        "move 12,10 2:48,50@0",  // and pinch in one event
        "move 14,10@0",          // finger 1 again: a new event
        "move 2:46,50@0",        // a wait, even of nothing, parts events
        "up 2:46,50@1",         "up 14,10@1",
    };
    // A wait of 0.016 s is just short of a frame (0.0167 s), so what follows it arrives on frame
    // 1. The "wait 0" between the two lifts keeps them as separate events within that frame.
    EXPECT_EQ(play("down 10 10\ndown 50 50 2\nmove 12 10 1\nmove 48 50 2\nmove 14 10\nwait 0\n"
                   "move 46 50 2\nwait 0.016\nup 46 50 2\nwait 0\nup 14 10\n"),
              expected);
}

TEST(Script, TouchLinesTakeAnOptionalFingerFromOneToTen) {
    const auto parsed = parse("down 1 2\ndown 3 4 2\nmove 5 6 10\nup 7 8 1\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].finger, 1);
    EXPECT_EQ(commands[1].finger, 2);
    EXPECT_FLOAT_EQ(commands[1].x, 3);
    EXPECT_EQ(commands[2].finger, 10);
    EXPECT_EQ(commands[3].finger, 1);
    // 0 and 11 lie just outside the range; a fraction, a word and a surplus value are refused as
    // well. Tap and drag take no finger, so one more number is an error there.
    for (const char* bad : {"down 1 2 0\n", "down 1 2 11\n", "move 1 2 1.5\n", "up 1 2 two\n",
                            "up 1 2 3 4\n", "tap 1 2 2\n", "drag 1 2 3 4 0.5 2\n"}) {
        SCOPED_TRACE(bad);
        const auto refused = parse(bad);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(refused));
        EXPECT_EQ(std::get<ScriptError>(refused).line, 1);
    }
}

}  // namespace
