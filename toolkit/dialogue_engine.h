#pragma once

#include <string>

#include "toolkit/dialogue.h"

class LevelView;

// The typed and spoken dialogue of a level: the lines selected by the level's ViewStep, the
// typewriter, the lip-sync and the next button. A level that talks holds one and sets it up
// with its lines; the next button then takes its place in the level's touch chain.
class DialogueEngine : public DialogueSetup {
  public:
    explicit DialogueEngine(LevelView& level) : level_(level) {}

    void setUp(DialogueSetup setup);

    void stepByStep();
    void createString(const std::string& text, int bubble);
    void LipsingAnimation(skeleton::SkeletonAnimation* skeleton, const std::string& name,
                          float seconds);
    // Every speaker's bubble goes: on a tap at WaitStep, and before the burst of the chats.
    void hideSpeechBubbles();

    int characterCount = 0;

  private:
    engine::Node* typewriterCarrier() const;
    bool tryNextTap();
    void nextTapAtWaitStep();
    void stopDialogueActions();
    void lineTyped();
    void syncLips(const DialogueLine& line);

    LevelView& level_;
};
