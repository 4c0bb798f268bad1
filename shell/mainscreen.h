#pragma once

#include "platform/engine/engine.h"
#include "platform/skeleton/skeleton_animation.h"

class MoreAppBTNCommon;

// The title screen: the animated garden with two laughing characters, the title voice and
// music, the two sound switches, the privacy link, the promotion button and the play button.
class Mainscreen : public engine::Layer {
  public:
    static constexpr const char* PrivacyPolicyUrl = "https://quillmoor.example/privacy-policy";

    static engine::Scene* createScene();
    bool init() override;

    engine::Sprite* background = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* title = nullptr;
    skeleton::SkeletonAnimation* girl = nullptr;
    skeleton::SkeletonAnimation* heart = nullptr;
    engine::Sprite* musicSwitch = nullptr;
    engine::Sprite* voiceSwitch = nullptr;
    engine::Label* privacyLabel = nullptr;
    MoreAppBTNCommon* moreApp = nullptr;

  private:
    void buildNodes();
    // The switch's image and the volume it stands for, from its global.
    void applyMusicSwitch();
    void applyVoiceSwitch();
    void addListeners();
    void startTitleWobble();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void tapTitle();
    void tapPlay();
    void leaveForLevelScreen();
    void toggleMusic();
    void toggleVoice();

    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
