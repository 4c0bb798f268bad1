#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "screenkit/screen_factory.h"
#include "toolkit/idle_reminder.h"
#include "toolkit/level_end.h"
#include "toolkit/level_input.h"
#include "toolkit/level_profile.h"
#include "toolkit/story_popup.h"
#include "toolkit/touch_chain.h"

class SettingPanel;
class HintAnimation;
class ParticleSetup;

// The frame every level scene is built on: the layer, its profile (the facts about the level),
// its input, its touch chain, the story popup, the overlays and the level end. A level class
// derives from it, builds itself in its own init() from the frame's steps and adds the
// components it needs as members (DialogueEngine, DragConvention, BackToLevels, IdleRefill,
// Praise); it overrides only the touch hooks of its mini-game.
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
    // The same, with `afterSetUp` run on the new instance once it is set up (a flag the caller
    // hands the scene).
    template <class Level>
    static engine::Scene* createScene(const std::function<void(Level&)>& afterSetUp);

    // What the scene's set-up does besides the level's own building.
    struct SceneSetup {
        // Reported to analytics; none when empty.
        std::string screenName;
        // The promotion calls of set-up: popup off and button hidden, only the popup off, none.
        enum class Promotion { PopupOffAndButtonHidden, PopupOffOnly, None };
        Promotion promotion = Promotion::PopupOffAndButtonHidden;
        // An entry scene writes the profile's number into replace_scene_value.
        bool entryScene = false;
        bool stopEffects = false;
        bool purgeCaches = false;
        std::optional<bool> multiTouch;
    };

    // --- set-up steps ---------------------------------------------------------------------
    // The engine's layer set-up, then the scene set-up; the frame's claimers go into the touch
    // chain. False only when the layer set-up fails.
    bool beginLevel(const LevelProfile& profile, const SceneSetup& setup);
    const LevelProfile& profile() const { return *profile_; }

    enum class Squeeze { Vertical, LongerSide, None };
    // Under the tall-screen flag: topOffset = 130 and the layer scaled by 0.8 about its centre.
    void squeezeForTallScreen(Squeeze squeeze = Squeeze::Vertical);

    HintAnimation* addHintLayer(int z);
    // The settings panel built with (true, true, 1).
    SettingPanel* addSettingPanel(int z = 1000);
    ParticleSetup* addParticleLayer(int z);

    void addKeyboardListener(float delay = 1.0f,
                             LevelInput::KeyStart start = LevelInput::KeyStart::OffThenOn);
    // The one-by-one listener that runs the touch chain; optionally the dispatcher on as well.
    void addTouchListener(bool dispatcherOn = true);
    // Builds and runs the story popup; always the last thing set-up starts.
    void createStory(StoryData data);
    // The reminder of the level's profile, hooked into the touch chain.
    void setUpIdleReminder();

    // --- switches (the names the levels call) -----------------------------------------------
    void EnabledKeyBack() { input.keyBackOn(); }
    void EnableKeyBack() { input.keyBackOn(); }
    void EnableTouch() { input.touchListenerOn(); }
    void Touch_Enable() { input.dispatcherOn(); }
    // Input off with the level's switch, on again after `seconds` (replacing a pending one).
    void switchInputOff(float seconds) { input.offFor(seconds); }
    void switchInputOff(InputSwitch how, float seconds) { input.offFor(how, seconds); }

    // --- level end ------------------------------------------------------------------------
    void startLevelEnd(const LevelEndSequence& end);
    // The two halves, for levels that order them differently.
    void phaseBurst(float delay, int particleZ = 1000);
    // At the profile's z-order, or at `z`.
    void addWellDonePopup();
    void addWellDonePopup(int z);

    // --- frame members --------------------------------------------------------------------
    float topOffset = 0.0f;
    engine::Vec2 touchPoint;
    // The step the level's step engine stands at.
    int ViewStep = 0;
    // Carries the story's first step (and by convention the typewriter and the level end).
    engine::Sprite* background = nullptr;
    SettingPanel* settingPanel = nullptr;
    HintAnimation* hintLayer = nullptr;
    ParticleSetup* particleLayer = nullptr;
    LevelInput input{*this};
    TouchChain touchChain;
    StoryPopup story;
    IdleReminder reminder;

  protected:
    // The level's own tests, the last claimer of the frame's chain; the touch point is stored.
    virtual void levelTouchBegan(engine::Touch* /*touch*/) {}
    virtual void levelTouchMoved(engine::Touch* /*touch*/) {}
    virtual void levelTouchEnded(engine::Touch* /*touch*/) {}

  private:
    void addFrameClaimers();
    void storeTouchPoint(engine::Touch* touch);

    const LevelProfile* profile_ = nullptr;
};

template <class Level>
engine::Scene* LevelView::createScene() {
    return sceneWith<Level>();
}

template <class Level>
engine::Scene* LevelView::createScene(const std::function<void(Level&)>& afterSetUp) {
    engine::Scene* scene = engine::Scene::create();
    if (Level* layer = makeNode<Level>()) {
        afterSetUp(*layer);
        scene->addChild(layer, 0);
    }
    return scene;
}
