#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

class LevelInput;

// One narration file and the time from its start to the start of the next one; for the last
// file, the time from its start to the popup's close.
struct IntroVocal {
    std::string file;
    float wait = 0.0f;
};

// What a level gives its story popup. Everything but the text, the files and the first step has
// the frame's value by default.
struct StoryData {
    // Standard: the framed page over its background. Bonfire: the page carries its background,
    // the text sits higher, and both closes fade a dark sheet in and out over 0.5 s; its skip
    // answers while the button is at full opacity, plays the other button sound without a pulse,
    // and shrinks the button away.
    enum class Layout { Standard, Bonfire };
    // What a skip stops on the level's layer besides the narration.
    enum class SkipStops {
        Nothing,
        Actions,
        ActionsAndOneShotTimers,
        ActionsAndTimers,
        ActionsTimersAndUpdate
    };
    enum class Close { Natural, Skip };

    std::string text;
    std::vector<IntroVocal> introVocals;
    // Runs firstStepDelay after the close (natural or skip), on the level's background.
    std::function<void()> firstStep;
    float firstStepDelay = 1.0f;
    // Runs in the step that clears yes_open, on either close: work that must not wait a frame.
    std::function<void(Close)> atClose;

    Layout layout = Layout::Standard;
    float popupScaleY = 1.0f;
    // The skip button, in design units (FitScale applies), and its vertical scale once shown.
    engine::Vec2 skipPosition{384.0f, 236.0f};
    float skipScaleY = 1.0f;
    int labelTag = engine::Node::INVALID_TAG;

    SkipStops skipStops = SkipStops::Nothing;
    // Some levels leave the touch listener on through a skip.
    bool skipSwitchesTouchOff = true;
    // From the moment yes_open clears after a skip: input back on, then the keyboard listener
    // (the frame: 1 s, then 1 s after the 1 s first-step delay; none keeps it as set up).
    float touchBackAfterSkip = 1.0f;
    std::optional<float> keyBackAfterSkip = 2.0f;
    // yes_open stays set this long after the popup is parked, and the close waits with it.
    float openHeldAfterClose = 0.0f;
};

// The framed story page that opens a level: the text, the narration files one after another and
// a skip button. It closes once, after the last file's wait or on skip, and then hands the level
// back its input and its first step. Owned by the level; its sprites are the level's children and
// rest at ParkedPosition (the bonfire's: hidden) once closed.
class StoryPopup {
  public:
    static constexpr const char* PopupImage = "P1_StoryPopup.png";
    static constexpr const char* BackgroundImage = "PopUp_Bg.png";
    static constexpr const char* SkipImage = "Setting_Skip.png";
    static constexpr const char* Font = "Arial Rounded MT Bold";

    // Builds the popup on `layer` and starts the narration; sets yes_open. The first step runs
    // on `firstStepCarrier` (the level's background, or the layer).
    void open(engine::Node* layer, LevelInput& input, engine::Node* firstStepCarrier,
              StoryData data);
    // The level's first touch test: true when the touch hit the skip button and the popup is now
    // closing.
    bool trySkip(const engine::Vec2& touchPoint);

    bool isOpen() const { return opened_ && !closed_; }

    engine::Sprite* popup = nullptr;
    engine::Sprite* background = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* skipButton = nullptr;

  private:
    bool bonfire() const { return data_.layout == StoryData::Layout::Bonfire; }
    void buildSprites();
    void runNarration();
    void closeNaturally();
    bool skipAnswers(const engine::Vec2& touchPoint) const;
    void skip();
    void park();
    engine::Sprite* addCloseCarrier();
    engine::FiniteTimeAction* resumeSteps(StoryData::Close close);
    void resume(StoryData::Close close);
    void stopLevelWork();
    void runFirstStep();

    engine::Node* layer_ = nullptr;
    LevelInput* input_ = nullptr;
    engine::Node* firstStepCarrier_ = nullptr;
    StoryData data_;
    bool opened_ = false;
    bool closed_ = false;
};
