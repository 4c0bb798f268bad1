#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/back_to_levels.h"
#include "toolkit/dialogue_engine.h"
#include "toolkit/drag_convention.h"
#include "toolkit/level_view.h"

namespace toolkittest {

class TestLevel;

// What the next TestLevel is built with; tests fill it in before opening the scene.
struct TestLevelOptions {
    StoryData story;
    bool withStory = true;
    std::vector<DialogueLine> lines;
    int firstStep = 1;
    InputSwitch inputSwitch = InputSwitch::TouchListener;
    LipSync lipSync = LipSync::RepeatThenClear;
    std::function<void()> onWaitStepTap;
    LevelInput::KeyStart keyStart = LevelInput::KeyStart::OffThenOn;
    LevelView::Squeeze squeeze = LevelView::Squeeze::Vertical;
    // The level's facts: next button, back-to-levels row, reminder, popup z.
    LevelProfile profile;
    LevelView::SceneSetup setup;
    // Runs last in set-up (a test's own claimers, say).
    std::function<void(TestLevel&)> atEndOfSetUp;
};

TestLevelOptions& testLevelOptions();

// A small conversation-and-drag level on the frame: a background, one two-person skeleton, two
// bubbles, a next button, an item that can be dragged onto a target, the hint layer and the
// settings panel (or the back-to-levels button).
class TestLevel : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<TestLevel>(); }
    bool init() override;

    static constexpr int ItemZ = 5;
    static constexpr int DraggedZ = 50;
    inline static const engine::Vec2 ItemHome{200.0f, 300.0f};
    inline static const engine::Vec2 TargetPoint{600.0f, 300.0f};

    engine::Sprite* item = nullptr;
    engine::Sprite* target = nullptr;
    skeleton::SkeletonAnimation* chat = nullptr;
    int firstStepRuns = 0;
    int placed = 0;
    DialogueEngine dialogue{*this};
    DragConvention drag{*this};
    BackToLevels backToLevels{*this};

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchMoved(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    LevelProfile profile_;
};

}  // namespace toolkittest
