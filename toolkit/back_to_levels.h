#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

class LevelView;

// How a gift level's back-to-levels button acts (part of the level's profile); these levels carry
// it instead of a working settings panel.
struct BackToLevelsButton {
    enum class Height { TopOffset, ThreeI5Width };
    enum class Pulse { ScaleInOutOnce, UpTo1_1, Tap, DownTo0_9 };
    enum class InputOff { TouchListener, TouchListenerFiveSeconds, EventDispatcher, None };
    enum class BeforeLeaving { Nothing, StopAllEffects, DispatcherOn, ReadyAndPauseChildren };

    // y is window height - 60 plus topOffset or 3 x I5_Width.
    Height height = Height::TopOffset;
    int z = 100;
    bool stopEffectsFirst = false;
    // The tap sets MarkedOpacity, so the button acts once.
    bool actsOnce = false;
    std::string tapSound;
    Pulse pulse = Pulse::Tap;
    InputOff inputOff = InputOff::EventDispatcher;
    // Time from the tap to the full-screen ad and the fade to the level screen.
    float pause = 0.5f;
    BeforeLeaving beforeLeaving = BeforeLeaving::Nothing;
};

inline constexpr const char* BackToLevelsImage = "Setting_Level.png";
inline constexpr float LevelScreenFadeSeconds = 0.1f;

// The button on a level: built from the level's profile, tested in the level's touch chain.
class BackToLevels {
  public:
    explicit BackToLevels(LevelView& level) : level_(level) {}

    // Adds the sprite and the button's claimer (before the next button's place).
    void setUp();
    // While this answers true the tap is ignored (the bouquet, while a sub-view is open).
    void setBlocked(std::function<bool()> blocked) { blocked_ = std::move(blocked); }

    engine::Sprite* button = nullptr;

  private:
    bool tryTap();
    void leaveForLevelScreen();

    LevelView& level_;
    std::function<bool()> blocked_;
};
