#include "desktop/script_player.h"

#include <utility>

namespace desktop {

namespace {

// Game time is a sum of frame intervals; a wait of whole frames must not slip by one.
constexpr double kTimeSlack = 1e-6;

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, InputSink& sink)
    : commands_(std::move(commands)), sink_(sink) {}

bool ScriptPlayer::finished(double now) const {
    return next_ >= commands_.size() && !tapPending_ && !drag_.active &&
           now + kTimeSlack >= waitUntil_;
}

void ScriptPlayer::advance(double now) {
    if (tapPending_) {
        tapPending_ = false;
        sink_.touchUp(tapX_, tapY_);
    }
    if (drag_.active) {
        const double progress = drag_.seconds > 0 ? (now - drag_.start) / drag_.seconds : 1.0;
        if (progress + kTimeSlack < 1.0) {
            const auto t = static_cast<float>(progress);
            sink_.touchMove(drag_.fromX + (drag_.toX - drag_.fromX) * t,
                            drag_.fromY + (drag_.toY - drag_.fromY) * t);
            return;
        }
        drag_.active = false;
        sink_.touchMove(drag_.toX, drag_.toY);
        sink_.touchUp(drag_.toX, drag_.toY);
    }
    while (next_ < commands_.size() && now + kTimeSlack >= waitUntil_ && !tapPending_ &&
           !drag_.active) {
        perform(commands_[next_++], now);
    }
}

void ScriptPlayer::perform(const ScriptCommand& command, double now) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait:
            waitUntil_ = now + command.seconds;
            break;
        case Kind::Tap:
            sink_.touchDown(command.x, command.y);
            tapPending_ = true;
            tapX_ = command.x;
            tapY_ = command.y;
            break;
        case Kind::Down:
            sink_.touchDown(command.x, command.y);
            break;
        case Kind::Move:
            sink_.touchMove(command.x, command.y);
            break;
        case Kind::Up:
            sink_.touchUp(command.x, command.y);
            break;
        case Kind::Drag:
            sink_.touchDown(command.x, command.y);
            drag_ =
                Drag{true, now, command.seconds, command.x, command.y, command.toX, command.toY};
            break;
        case Kind::Back:
            sink_.backKey();
            break;
        case Kind::Background:
            sink_.background();
            break;
        case Kind::Foreground:
            sink_.foreground();
            break;
        case Kind::Screenshot:
            sink_.screenshot(command.file);
            break;
    }
}

}  // namespace desktop
