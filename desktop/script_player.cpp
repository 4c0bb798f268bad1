/*
 * Feeds parsed commands to an input sink as game time passes. Each advance first finishes what an
 * earlier frame began, a tap to lift or a drag to move on, and then takes commands until one of
 * them makes the rest wait. Finger lines are collected on the way and sent as one event when the
 * run of them is broken or the frame's commands end.
 */
#include "desktop/script_player.h"

#include <algorithm>
#include <utility>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// Game time is a sum of frame intervals; a wait of whole frames must not slip by one.
constexpr double kTimeSlack = 1e-6;

bool isFingerLine(Kind kind) {
    return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, InputSink& sink)
    : commands_(std::move(commands)), sink_(sink) {}

// An empty queue is not enough: a last tap still has to lift, a last drag has to arrive and a last
// wait has to pass.
bool ScriptPlayer::finished(double now) const {
    return next_ >= commands_.size() && !tapPending_ && !drag_.active &&
           now + kTimeSlack >= waitUntil_;
}

void ScriptPlayer::touch(Kind kind, float x, float y) {
    sink_.touches(kind, {Finger{1, x, y}});
}

void ScriptPlayer::advance(double now) {
    if (tapPending_) {
        tapPending_ = false;
        touch(Kind::Up, tapX_, tapY_);
    }
    if (drag_.active) {
        // A drag from x 100 to x 300 over 2 seconds, begun at 5, has progress 0.25 at 5.5 and
        // moves to x 150. A drag of no length counts as complete, which also avoids dividing by
        // zero.
        const double progress = drag_.seconds > 0 ? (now - drag_.start) / drag_.seconds : 1.0;
        if (progress + kTimeSlack < 1.0) {
            const auto t = static_cast<float>(progress);
            touch(Kind::Move, drag_.fromX + (drag_.toX - drag_.fromX) * t,
                  drag_.fromY + (drag_.toY - drag_.fromY) * t);
            return;
        }
        drag_.active = false;
        touch(Kind::Move, drag_.toX, drag_.toY);
        touch(Kind::Up, drag_.toX, drag_.toY);
    }
    // A tap, a drag or a wait performed in the loop makes this condition false, so later commands
    // stay queued for a later frame.
    while (next_ < commands_.size() && now + kTimeSlack >= waitUntil_ && !tapPending_ &&
           !drag_.active) {
        const ScriptCommand& command = commands_[next_++];
        if (isFingerLine(command.kind)) {
            gather(command);
        } else {
            // Fingers gathered so far go out first, to keep the script's order.
            sendGathered();
            perform(command, now);
        }
    }
    // Nothing gathered is carried over into the next frame.
    sendGathered();
}

void ScriptPlayer::gather(const ScriptCommand& command) {
    const bool sameFinger = std::any_of(gathered_.begin(), gathered_.end(),
                                        [&](const Finger& f) { return f.id == command.finger; });
    // "down" for fingers 1 and 2 makes one event; a second "down" for finger 1, or a "move", sends
    // the first event and starts another.
    if (command.kind != gatheredKind_ || sameFinger) sendGathered();
    gatheredKind_ = command.kind;
    gathered_.push_back(Finger{command.finger, command.x, command.y});
}

void ScriptPlayer::sendGathered() {
    if (gathered_.empty()) return;
    sink_.touches(gatheredKind_, gathered_);
    gathered_.clear();
}

void ScriptPlayer::perform(const ScriptCommand& command, double now) {
    switch (command.kind) {
        case Kind::Wait:
            waitUntil_ = now + command.seconds;
            break;
        case Kind::Tap:
            touch(Kind::Down, command.x, command.y);
            tapPending_ = true;
            tapX_ = command.x;
            tapY_ = command.y;
            break;
        case Kind::Drag:
            touch(Kind::Down, command.x, command.y);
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
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            break;
    }
}

}  // namespace desktop
