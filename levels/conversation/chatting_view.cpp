#include "levels/conversation/chatting_view.h"

#include "levels/conversation/chat_layout.h"
#include "levels/conversation/scripts.h"
#include "shell/globals.h"
#include "toolkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr int LipTrack = 1;
}

bool chatting_view::init() {
    LevelView::Options options;
    options.stopEffects = true;
    if (!beginLevel("quillmoor: chatting_view", options)) {
        return false;
    }
    replace_scene_value = 6;
    squeezeBothWaysWhenWide(this);
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(chatPreviousButtonPosition());

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background =
        createSprite(this, "Chatting_view_bg.png", window.width / 2.0f, window.height / 2.0f, 0);
    if (isIphone5) {
        background->setScaleY(1.3f);
    }
    divider = createSprite(this, "MCO_line.png", 390.0f, 513.0f, 1);
    divider->setScaleX(1.7f);
    divider->setScaleY(5.0f);
    if (isIphone5) {
        divider->setPosition(380.0f, 513.0f);
    }

    const engine::Vec2 fit = FitScale();
    phones = skeleton::SkeletonAnimation::createWithJsonFile("chat_chatting.json",
                                                             "chat_chatting.atlas", 1.0f);
    phones->setPosition(390.0f * fit.x, -30.0f * fit.y - topOffset);
    addChild(phones, 0);
    phones->setAnimation(LipTrack, "Idle", true);
    idleRefill.skeleton = phones;
    idleRefill.gestures = {"Idle"};
    idleRefill.track = LipTrack;
    idleRefill.queue = IdleRefill::Queue::GestureThenIdles;
    idleRefill.when = IdleRefill::When::TrackEmpty;
    idleRefill.voicePrefix = "bath View_";
    schedule([this](float) { randoAnimation(); }, "randoAnimation");

    buildDialogue();
    addKeyboardListener(1.0f);
    addTouchListener(true);
    createStory();
    return true;
}

void chatting_view::buildDialogue() {
    const engine::Vec2 fit = FitScale();
    const engine::Color3B blue{0, 0, 255};
    const BubbleLabelStyle girlStyle{
        {45.55f * fit.x + 120.0f, 50.0f * fit.y + 40.0f}, {420.0f, 120.0f}, blue};
    const BubbleLabelStyle boyStyle{
        {45.0f * fit.x + 120.0f, 50.0f * fit.y + 40.0f}, {450.0f, 120.0f}, blue};
    const engine::Vec2 bubbleAt{385.0f * fit.x, 823.49f * fit.y};
    DialogueSetup setup;
    setup.lines = afterMovieLines();
    setup.bubbles = {createSpeechBubble(this, "chatting_Popup_girl.png", bubbleAt, 2, girlStyle),
                     createSpeechBubble(this, "chatting_Popup_boy.png", bubbleAt, 2, boyStyle)};
    nextButton = createSprite(this, "Thinking_next.png", 719.0f, 751.0f, 100);
    nextButton->setVisible(false);
    setup.skeletons = {phones, phones};
    setup.lipSync = LipSync::RepeatThenClear;
    setup.lipTrack = LipTrack;
    setup.carrier = background;
    setup.nextButton = nextButton;
    setup.next = nextButtonRuleFor(6);
    setup.stopOnNext = {setup.bubbles[0].label, setup.bubbles[1].label};
    setup.end.carrier = background;
    setup.end.atBurst = [this] { hideSpeechBubbles(); };
    setUpDialogue(std::move(setup));
}

void chatting_view::createStory() {
    StoryData data = afterMovieStory();
    data.firstStep = [this] {
        ViewStep = 0;
        stepByStep();
    };
    // The frame's skip: the idle refill keeps running through it.
    LevelView::createStory(std::move(data));
}
