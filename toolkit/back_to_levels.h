#pragma once

#include <functional>
#include <string>

// The back-to-levels button that levels 7, 8, 11, 12 and 13 carry instead of a working
// settings panel; one row per level. A level takes its row from backToLevelsFor and hands it to
// LevelView::addBackToLevelsButton.
struct BackToLevelsButton {
    enum class Height { TopOffset, ThreeI5Width };
    enum class Pulse { ScaleInOutOnce, UpTo1_1, Tap, DownTo0_9 };
    enum class InputOff { TouchListener, TouchListenerFiveSeconds, EventDispatcher, None };
    enum class BeforeLeaving { Nothing, StopAllEffects, DispatcherOn, ReadyAndPauseChildren };

    int level = 0;
    // y is window height - 60 plus topOffset or 3 x I5_Width.
    Height height = Height::TopOffset;
    int z = 100;
    bool stopEffectsFirst = false;
    // Level 13: the tap sets MarkedOpacity, so the button acts once.
    bool actsOnce = false;
    std::string tapSound;
    Pulse pulse = Pulse::Tap;
    InputOff inputOff = InputOff::EventDispatcher;
    // Time from the tap to the full-screen ad and the fade to the level screen.
    float pause = 0.5f;
    BeforeLeaving beforeLeaving = BeforeLeaving::Nothing;
    // Level 7: true while a sub-view is open, and the tap is ignored.
    std::function<bool()> blocked;
};

// The row of level 7, 8, 11, 12 or 13; any other level gets a row with level 0.
BackToLevelsButton backToLevelsFor(int level);

inline constexpr const char* BackToLevelsImage = "Setting_Level.png";
inline constexpr float LevelScreenFadeSeconds = 0.1f;
