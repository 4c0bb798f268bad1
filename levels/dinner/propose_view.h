#pragma once

#include "platform/skeleton/skeleton_animation.h"
#include "toolkit/level_view.h"
#include "toolkit/thought_bubble.h"

// Level 10, second scene: the proposal, watched until one tap lets the girl accept; the next
// arrow fades to the kiss.
class ProposeView : public LevelView {
  public:
    static engine::Scene* createScene() { return LevelView::createScene<ProposeView>(); }
    bool init() override;

    void Start_Vocal();
    void Step_3();
    void Step_4();
    void Step_5();
    void Step_6();

    // The accepting tap is awaited at 1 and has come at 5.
    int tapState = 0;
    unsigned int voiceId = 0;
    skeleton::SkeletonAnimation* skeleton = nullptr;
    engine::Sprite* nextArrow = nullptr;
    ThoughtBubble girlThought;

  protected:
    void levelTouchBegan(engine::Touch* touch) override;
    void levelTouchEnded(engine::Touch* touch) override;

  private:
    void speak(const std::string& file);
    void thought(int entry, std::function<void()> onDone);
    void leaveForTheKiss();
};
