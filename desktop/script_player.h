#pragma once

#include <string>
#include <vector>

#include "desktop/script.h"

namespace desktop {

// One finger of a touch event, at design coordinates.
struct Finger {
    int id = 1;
    float x = 0, y = 0;
};

// Where a script's input goes.
class InputSink {
  public:
    virtual ~InputSink() = default;
    // One touch event: the fingers that went down, moved or lifted together (kind is Down, Move
    // or Up).
    virtual void touches(ScriptCommand::Kind kind, const std::vector<Finger>& fingers) = 0;
    virtual void backKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void screenshot(const std::string& file) = 0;
};

// Plays script commands against game time. advance(now) runs before each frame and performs
// every command that is due: a tap lifts its finger on the next frame, a drag moves once per
// frame over its seconds and lifts at its end point, a wait holds the following commands back.
// Down, move or up lines of the same kind that follow one another for different fingers, with
// no wait between, are one event, as a touch screen reports fingers moving together.
class ScriptPlayer {
  public:
    ScriptPlayer(std::vector<ScriptCommand> commands, InputSink& sink);

    void advance(double now);
    // All commands done and the last wait over.
    bool finished(double now) const;

  private:
    struct Drag {
        bool active = false;
        double start = 0;
        double seconds = 0;
        float fromX = 0, fromY = 0, toX = 0, toY = 0;
    };

    void perform(const ScriptCommand& command, double now);
    // Adds a down, move or up line to the event being gathered.
    void gather(const ScriptCommand& command);
    void sendGathered();
    void touch(ScriptCommand::Kind kind, float x, float y);

    std::vector<ScriptCommand> commands_;
    InputSink& sink_;
    std::size_t next_ = 0;
    double waitUntil_ = 0;
    bool tapPending_ = false;
    float tapX_ = 0, tapY_ = 0;
    Drag drag_;
    ScriptCommand::Kind gatheredKind_ = ScriptCommand::Kind::Down;
    std::vector<Finger> gathered_;
};

}  // namespace desktop
