#include "levels/conversation/outside_theater_talk.h"

#include "levels/conversation/chat_layout.h"
#include "levels/conversation/scripts.h"
#include "shell/globals.h"
#include "toolkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr int LipTrack = 0;
}

bool OutsideTheaterTalk::init() {
    LevelView::Options options;
    options.stopEffects = true;
    if (!beginLevel("quillmoor : OutsideTheaterTalk", options)) {
        return false;
    }
    replace_scene_value = 5;
    squeezeBothWaysWhenWide(this);
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(chatPreviousButtonPosition());

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "Outside_theater_talk_bg.png", window.width / 2.0f,
                              window.height / 2.0f, 0);
    if (isIphone5) {
        background->setScaleY(1.3f);
    }

    const engine::Vec2 fit = FitScale();
    couple = skeleton::SkeletonAnimation::createWithJsonFile("6_Outside theater Talk.json",
                                                             "6_Outside theater Talk.atlas", 1.0f);
    couple->setPosition(390.0f * fit.x, -30.0f * fit.y - topOffset);
    addChild(couple, 0);
    couple->setAnimation(LipTrack, "Idle_EB", true);
    idleRefill.skeleton = couple;
    idleRefill.gestures = {"Idle_EB"};
    idleRefill.track = LipTrack;
    idleRefill.queue = IdleRefill::Queue::IdleThenLoopingIdleEB;
    idleRefill.when = IdleRefill::When::TrackEmpty;
    idleRefill.voicePrefix = "bath View_";
    schedule([this](float) { randoAnimation(); }, "randoAnimation");

    buildDialogue();
    createStory();
    addKeyboardListener(1.0f);
    addTouchListener(true);
    return true;
}

void OutsideTheaterTalk::buildDialogue() {
    const engine::Vec2 fit = FitScale();
    const engine::Size labelBox{480.0f, 120.0f};
    const engine::Color3B red{255, 0, 0};
    const BubbleLabelStyle girlStyle{
        {45.55f * fit.x + 135.0f, 50.0f * fit.y + 40.0f}, labelBox, red};
    const BubbleLabelStyle boyStyle{{45.0f * fit.x + 135.0f, 50.0f * fit.y + 40.0f}, labelBox, red};
    const engine::Vec2 bubbleAt{385.0f * fit.x, 823.49f * fit.y};
    DialogueSetup setup;
    setup.lines = outsideTheaterLines();
    // Added after the skeleton at the same z, so drawn above it.
    setup.bubbles = {createSpeechBubble(this, "chatting_Popup_girl.png", bubbleAt, 0, girlStyle),
                     createSpeechBubble(this, "chatting_Popup_boy.png", bubbleAt, 0, boyStyle)};
    nextButton = createSprite(this, "Thinking_next.png", 719.0f, 751.0f, 100);
    nextButton->setVisible(false);
    setup.skeletons = {couple, couple};
    setup.lipSync = LipSync::RepeatThenClear;
    setup.lipTrack = LipTrack;
    setup.carrier = background;
    setup.nextButton = nextButton;
    setup.next = nextButtonRuleFor(5);
    setup.stopOnNext = {setup.bubbles[0].label, setup.bubbles[1].label};
    // A skip cancels the per-frame refill, so each line's end refills once itself.
    setup.afterLipClear = [this] { randoAnimation(); };
    setup.end.carrier = background;
    setup.end.atBurst = [this] { hideSpeechBubbles(); };
    setUpDialogue(std::move(setup));
}

void OutsideTheaterTalk::createStory() {
    StoryData data = outsideTheaterStory();
    data.firstStep = [this] {
        ViewStep = 1;
        stepByStep();
    };
    data.skipStops = StoryData::SkipStops::ActionsTimersAndUpdate;
    LevelView::createStory(std::move(data));
}
