#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class LevelView;

// One narration file and the time from its start to the start of the next one; for the last
// file, the time from its start to the popup's close.
struct IntroVocal {
    std::string file;
    float wait = 0.0f;
};

// What a level gives its story popup. Everything but the text, the files and the first step
// has the frame's value by default.
struct StoryData {
    enum class Layout { Standard, Bonfire };
    // What a skip stops on the level's layer besides the narration.
    enum class SkipStops {
        Nothing,
        ActionsAndOneShotTimers,
        ActionsAndTimers,
        ActionsTimersAndUpdate
    };

    std::string text;
    std::vector<IntroVocal> introVocals;
    // Runs firstStepDelay after the close (natural or skip), on the level's background.
    std::function<void()> firstStep;
    float firstStepDelay = 1.0f;

    Layout layout = Layout::Standard;
    // Levels 14 and 15 scale the popup sprite vertically by BtnScaleY.
    bool scaleByBtnScaleY = false;

    SkipStops skipStops = SkipStops::Nothing;
    // Levels 11, 12 and 13 leave the touch listener on through a skip.
    bool skipSwitchesTouchOff = true;
    // From the moment the popup is parked after a skip: input back on, then the keyboard
    // listener (the frame: 1 s, then 1 s after the 1 s first-step delay; none keeps it as set up).
    float touchBackAfterSkip = 1.0f;
    std::optional<float> keyBackAfterSkip = 2.0f;
};

// The framed story page that opens a level: the text, the narration files one after another and
// a skip button. It closes once, after the last file's wait or on skip, and then hands the level
// back its input and its first step. Owned by the level; its sprites are the level's children and
// rest at ParkedPosition once closed.
class StoryPopup {
  public:
    static constexpr const char* PopupImage = "P1_StoryPopup.png";
    static constexpr const char* BackgroundImage = "PopUp_Bg.png";
    static constexpr const char* SkipImage = "Setting_Skip.png";
    static constexpr const char* Font = "Arial Rounded MT Bold";

    // Builds the popup on the level and starts the narration; sets yes_open.
    void open(LevelView* level, StoryData data);
    // The level's touch-began test, run before any other: true when the touch hit the skip
    // button and the popup is now closing.
    bool trySkip(const engine::Vec2& touchPoint);

    bool isOpen() const { return opened_ && !closed_; }

    engine::Sprite* popup = nullptr;
    engine::Sprite* background = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* skipButton = nullptr;

  private:
    void buildSprites();
    void runNarration();
    void closeNaturally();
    void park();
    engine::Sprite* addParker();
    void stopLevelWork();
    void runFirstStep();

    LevelView* level_ = nullptr;
    StoryData data_;
    bool opened_ = false;
    bool closed_ = false;
};
