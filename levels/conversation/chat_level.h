#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/dialogue_engine.h"
#include "toolkit/idle_refill.h"
#include "toolkit/level_view.h"

// What tells one chat scene from another: the phone chat and the two face-to-face talks are
// one scene shape (a background, one two-person skeleton, two bubbles, a next button and the
// dialogue) built from one of these rows.
struct ChatLevelRow {
    const LevelProfile* profile = nullptr;
    std::string screenName;
    InputSwitch inputSwitch = InputSwitch::TouchListener;
    // The phone chat squeezes vertically; the talks also horizontally on a wide window.
    bool squeezeBothWaysWhenWide = true;

    std::string backgroundImage;
    int backgroundZ = 0;
    bool backgroundFlipped = false;
    float backgroundScaleY = 1.0f;
    float tallScreenBackgroundScaleY = 1.3f;

    // The line between the two phones, where there is one.
    struct Divider {
        int z = 0;
        engine::Vec2 position;
        engine::Vec2 tallScreenPosition;
    };
    std::optional<Divider> divider;

    std::string skeletonFile;  // "<name>.json" with "<name>.atlas"
    // The skeleton stands at (x, y - topOffset).
    engine::Vec2 skeletonAt;
    std::optional<float> tallScreenSkeletonX;
    int lipTrack = 1;
    std::string startAnimation = "Idle";
    std::vector<std::string> gestures;
    IdleRefill::Queue refillQueue = IdleRefill::Queue::GestureThenIdles;
    IdleRefill::When refillWhen = IdleRefill::When::TrackEmpty;

    BubbleLabelStyle girlLabel;
    BubbleLabelStyle boyLabel;
    engine::Vec2 bubblesAt;
    int bubbleZ = 0;
    engine::Vec2 nextButtonAt;
    // A next tap stops the labels' typing too.
    bool nextStopsLabels = true;
    std::vector<DialogueLine> lines;

    StoryData story;
    int firstStep = 1;
    float keyBackDelay = 1.0f;
    LevelInput::KeyStart keyStart = LevelInput::KeyStart::OffThenOn;
    // Most scenes switch the dispatcher on at set-up; the phone chat leaves it to the story.
    bool dispatcherOnAtSetUp = true;
};

// A chat scene: the frame with a dialogue and an idle refill, built from its row. The named
// scene classes derive from it and add what only they do.
class ChatLevel : public LevelView {
  public:
    bool init() override;

    void createStory();
    void randoAnimation() { idleRefill.refill(); }

    skeleton::SkeletonAnimation* chat = nullptr;
    engine::Sprite* divider = nullptr;
    engine::Sprite* nextButton = nullptr;
    IdleRefill idleRefill;
    DialogueEngine dialogue{*this};

  protected:
    explicit ChatLevel(const ChatLevelRow& row) : row_(row) {}
    // The scene's own touches to the dialogue before it is set up.
    virtual void adjustDialogue(DialogueSetup& /*setup*/) {}

  private:
    void buildArt();
    void buildDialogue();

    const ChatLevelRow& row_;
};
