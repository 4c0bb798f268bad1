#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

// What a claimer makes of one phase of a touch.
enum class TouchAnswer {
    Pass,     // the next claimer tests the touch
    Stop,     // the chain ends here; a beginning touch is claimed
    Decline,  // the chain ends here; a beginning touch is not claimed, so no moves or end follow
};

// One test of a level's touch handlers. A phase it has no handler for passes.
struct TouchClaimer {
    using Handler = std::function<TouchAnswer(engine::Touch*)>;
    std::string name;
    Handler began;
    Handler moved;
    // Also hears a cancelled touch: the app sent to the background mid-drag ends it like a lift.
    Handler ended;
};

// The names of the frame's own claimers, in the frame's order.
namespace touch_claimers {
inline constexpr const char* StorySkip = "story skip";
inline constexpr const char* StoryOpen = "story open";
inline constexpr const char* Reminder = "idle reminder";
inline constexpr const char* BackToLevels = "back to levels";
inline constexpr const char* NextButton = "next button";
inline constexpr const char* Level = "level";
}  // namespace touch_claimers

// The ordered tests a level runs on every touch. The frame fills in its claimers; a level may
// insert its own before or after any of them, move them or take them out. A beginning touch that
// every claimer passes is claimed: the level's listener claims every touch unless one declines.
class TouchChain {
  public:
    void add(TouchClaimer claimer);
    void insertBefore(const std::string& name, TouchClaimer claimer);
    void insertAfter(const std::string& name, TouchClaimer claimer);
    // Moves the claimer `name` right before `other` (or to the end).
    void moveBefore(const std::string& name, const std::string& other);
    void moveToEnd(const std::string& name);
    void remove(const std::string& name);
    bool has(const std::string& name) const;
    std::vector<std::string> order() const;

    // Runs the chain; began answers whether the touch is claimed.
    bool began(engine::Touch* touch);
    void moved(engine::Touch* touch);
    void ended(engine::Touch* touch);

  private:
    using Phase = TouchClaimer::Handler TouchClaimer::*;
    TouchAnswer run(Phase phase, engine::Touch* touch);
    std::vector<TouchClaimer>::iterator find(const std::string& name);
    // An unknown name is a mistake in the level's set-up: said in the log, and the claimer goes
    // to the end rather than nowhere.
    std::vector<TouchClaimer>::iterator placeOrEnd(const std::string& name, const char* what);

    std::vector<TouchClaimer> claimers_;
};
