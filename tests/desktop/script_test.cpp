#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/script.h"
#include "desktop/script_player.h"

namespace {

using desktop::ScriptCommand;
using desktop::ScriptError;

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
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
        const auto& error = std::get<ScriptError>(parsed);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(desktop::describe(error).rfind("script line " + std::to_string(c.line) + ": ", 0),
                  0u);
    }
}

// Writes what reaches it as "kind x,y@frame".
class RecordingSink : public desktop::InputSink {
  public:
    int frame = 0;
    std::vector<std::string> events;

    void touchDown(float x, float y) override { note("down", x, y); }
    void touchMove(float x, float y) override { note("move", x, y); }
    void touchUp(float x, float y) override { note("up", x, y); }
    void backKey() override { events.push_back("back@" + std::to_string(frame)); }
    void background() override { events.push_back("background@" + std::to_string(frame)); }
    void foreground() override { events.push_back("foreground@" + std::to_string(frame)); }
    void screenshot(const std::string& file) override {
        events.push_back("shot " + file + "@" + std::to_string(frame));
    }

  private:
    void note(const char* kind, float x, float y) {
        events.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)) + "@" + std::to_string(frame));
    }
};

TEST(ScriptPlayer, WaitsInGameTimeTapsOverOneFrameAndDragsOncePerFrame) {
    const auto parsed = parse(
        "wait 0.1\ntap 10 20\ndrag 0 0 40 0 0.05\nback\nwait 0\nbackground\nscreenshot a.png\n"
        "wait 0.05\n");
    RecordingSink sink;
    desktop::ScriptPlayer player(std::get<std::vector<ScriptCommand>>(parsed), sink);
    const double frameTime = 1.0 / 60.0;
    for (sink.frame = 0; sink.frame < 30 && !player.finished(sink.frame * frameTime);
         ++sink.frame) {
        player.advance(sink.frame * frameTime);
    }
    const std::vector<std::string> expected = {
        "down 10,20@6", "up 10,20@7", "down 0,0@7", "move 13,0@8",   "move 26,0@9",
        "move 40,0@10", "up 40,0@10", "back@10",    "background@10", "shot a.png@10",
    };
    EXPECT_EQ(sink.events, expected);
    EXPECT_EQ(sink.frame, 13);  // the last wait of 0.05 s: three more frames
}

}  // namespace
