#pragma once

#include <string>
#include <vector>

#include "desktop/script.h"

namespace desktop {

// Where a script's input goes. Points are design coordinates.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void touchDown(float x, float y) = 0;
    virtual void touchMove(float x, float y) = 0;
    virtual void touchUp(float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void screenshot(const std::string& file) = 0;
};

// Plays script commands against game time. advance(now) runs before each frame and performs
// every command that is due: a tap lifts its finger on the next frame, a drag moves once per
// frame over its seconds and lifts at its end point, a wait holds the following commands back.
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

    std::vector<ScriptCommand> commands_;
    InputSink& sink_;
    std::size_t next_ = 0;
    double waitUntil_ = 0;
    bool tapPending_ = false;
    float tapX_ = 0, tapY_ = 0;
    Drag drag_;
};

}  // namespace desktop
