#pragma once

#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "shell/screen_factory.h"
#include "toolkit/back_to_levels.h"
#include "toolkit/dialogue.h"
#include "toolkit/idle_reminder.h"
#include "toolkit/input_switch.h"
#include "toolkit/level_end.h"
#include "toolkit/story_popup.h"

class SettingPanel;
class HintAnimation;
class ParticleSetup;

// The frame every level scene is built on. A level class derives from it, builds itself in its
// own init() from the frame's steps (beginLevel, squeezeForTallScreen, the overlays, its art,
// addKeyboardListener, addTouchListener, createStory) and fills in the frame's data (story,
// dialogue, level end, back-to-levels row); it overrides only the touch hooks of its mini-game.
//
//   class Bffpartynight : public LevelView {
//   public:
//       static engine::Scene* createScene() { return LevelView::createScene<Bffpartynight>(); }
//       bool init() override;
//   };
class LevelView : public engine::Layer {
  public:
    // A new scene holding one new set-up instance of Level at z 0; on a failed set-up the
    // instance is destroyed and the scene comes back empty.
    template <class Level>
    static engine::Scene* createScene();
    ~LevelView() override;

    // --- set-up steps ---------------------------------------------------------------------
    struct Options {
        bool stopEffects = false;
        bool purgeCaches = false;
        std::optional<bool> multiTouch;
    };
    // The engine's layer set-up, the screen name (none when empty), the promotion popup off and
    // the promotion button hidden, then the options. False only when the layer set-up fails.
    bool beginLevel(const std::string& screenName, const Options& options);
    bool beginLevel(const std::string& screenName) { return beginLevel(screenName, Options{}); }

    enum class Squeeze { Vertical, LongerSide, None };
    // Under the tall-screen flag: topOffset = 130 and the layer scaled by 0.8 about its centre.
    void squeezeForTallScreen(Squeeze squeeze = Squeeze::Vertical);

    HintAnimation* addHintLayer(int z);
    // The settings panel built with (true, true, 1).
    SettingPanel* addSettingPanel(int z = 1000);
    ParticleSetup* addParticleLayer(int z);

    // Created, registered with scene-graph priority and switched off; EnabledKeyBack follows
    // after `delay`. With createLater the listener is only created by EnabledKeyBack.
    void addKeyboardListener(float delay = 1.0f, bool createLater = false);
    // The one-by-one listener bound to the touch hooks; optionally the dispatcher on as well.
    void addTouchListener(bool dispatcherOn = true);
    // Which switch this level's handlers and its story close use.
    void setInputSwitch(InputSwitch inputSwitch) { inputSwitch_ = inputSwitch; }
    InputSwitch inputSwitch() const { return inputSwitch_; }

    // Builds and runs the story popup; always the last thing set-up starts.
    void createStory(StoryData data);
    void setUpDialogue(DialogueSetup setup);
    void addBackToLevelsButton(BackToLevelsButton row);
    // Levels 11, 12 and 13: the reminder is re-armed on touch end (or move) and stopped on
    // touch begin; the level arms it once after its story closes.
    void setUpIdleReminder(IdleReminder::ArmOn armOn);

    // --- switches -------------------------------------------------------------------------
    void EnabledKeyBack();
    void EnableKeyBack() { EnabledKeyBack(); }
    void EnableTouch();
    void Touch_Enable();
    // Switches input off with the level's switch and schedules it on again after `seconds`
    // (any pending switch-on is replaced).
    void switchInputOff(float seconds);
    void switchInputOff(InputSwitch how, float seconds);

    // --- dialogue -------------------------------------------------------------------------
    void stepByStep();
    void createString(const std::string& text, int bubble);
    void LipsingAnimation(skeleton::SkeletonAnimation* skeleton, const std::string& name,
                          float seconds);
    // Every speaker's bubble goes: on a tap at WaitStep, and before the burst of levels 2, 5, 6.
    void hideSpeechBubbles();

    // --- drag convention ------------------------------------------------------------------
    // Makes `item` the dragged item when it is at ReadyOpacity; remembers its home and z and
    // raises it to raisedZ when given.
    bool beginDrag(engine::Node* item, std::optional<int> raisedZ = std::nullopt);
    // Moves the dragged item to the touch point and hides the settings panel.
    void dragToTouchPoint();
    // A miss: the item moves home in `seconds` (ease-back-in when asked) and gets z back on
    // arrival (its z before the drag when none is given).
    void returnDraggedItem(float seconds, bool easeBackIn = false,
                           std::optional<int> z = std::nullopt);
    // Touch end: the settings panel shows again and nothing is dragged any more.
    void endDrag();
    // The dragged item is held while dragged; one removed from the scene meanwhile is dropped.
    engine::Node* draggedItem() const;
    const engine::Vec2& dragHome() const { return dragHome_; }

    // --- level end ------------------------------------------------------------------------
    void startLevelEnd(const LevelEndSequence& end);
    // The two halves, for levels that order them differently.
    void phaseBurst(float delay, int particleZ = 1000);
    void addWellDonePopup(int z);

    // --- frame members --------------------------------------------------------------------
    float topOffset = 0.0f;
    engine::Vec2 touchPoint;
    // Carries the story's first step (and by convention the typewriter and the level end).
    engine::Sprite* background = nullptr;
    SettingPanel* settingPanel = nullptr;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    engine::Sprite* backToLevelsButton = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    StoryPopup story;
    IdleReminder reminder;

    int ViewStep = 0;
    int characterCount = 0;
    DialogueSetup dialogue;

  protected:
    // The level's own tests, after the frame's: touchPoint is stored, the story skip, the
    // yes_open test, the back-to-levels button and the next button have been handled.
    virtual void levelTouchBegan(engine::Touch* /*touch*/) {}
    virtual void levelTouchMoved(engine::Touch* /*touch*/) {}
    virtual void levelTouchEnded(engine::Touch* /*touch*/) {}

  private:
    bool handleTouchBegan(engine::Touch* touch, engine::Event* event);
    void handleTouchMoved(engine::Touch* touch, engine::Event* event);
    void handleTouchEnded(engine::Touch* touch, engine::Event* event);
    void storeTouchPoint(engine::Touch* touch);
    void createKeyboardListener();
    bool tryNextTap();
    void nextTapAtWaitStep();
    void stopDialogueActions();
    void lineTyped();
    void lipSync(const DialogueLine& line);
    bool tryBackToLevels();
    void leaveForLevelScreen();
    void setDragged(engine::Node* item);

    InputSwitch inputSwitch_ = InputSwitch::TouchListener;
    bool keyListenerCreateLater_ = false;
    std::optional<BackToLevelsButton> backToLevels_;
    std::optional<IdleReminder::ArmOn> reminderArmOn_;
    engine::Node* dragged_ = nullptr;
    engine::Vec2 dragHome_;
    int dragHomeZ_ = 0;
};

template <class Level>
engine::Scene* LevelView::createScene() {
    return sceneWith<Level>();
}
