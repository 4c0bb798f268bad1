#include "levels/conversation/mobileconversation.h"

#include "levels/conversation/chat_layout.h"
#include "levels/conversation/scripts.h"
#include "shell/globals.h"
#include "toolkit/helpers.h"
#include "toolkit/setting_panel.h"

namespace {
constexpr int LipTrack = 1;
constexpr float GirlLabelShift = 15.0f;
constexpr int ShiftedLabelStep = 9;
constexpr int LastStep = 18;
constexpr float KeyBackDelay = 3.0f;
}  // namespace

bool Mobileconversation::init() {
    LevelView::Options options;
    options.stopEffects = true;
    if (!beginLevel("quillmoor: Mobileconversation", options)) {
        return false;
    }
    replace_scene_value = 2;
    setInputSwitch(InputSwitch::EventDispatcher);
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(chatPreviousButtonPosition());

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "MCO_BG.jpg", window.width / 2.0f, window.height / 2.0f);
    background->setScaleY(0.8f);
    background->setFlippedX(true);
    squeezeForTallScreen(Squeeze::Vertical);
    if (isIphone5) {
        background->setScaleY(1.0f);
    }

    line = createSprite(this, "MCO_line.png", 390.0f, 513.0f, 2);
    line->setScaleY(5.0f);
    line->setScaleX(1.7f);

    chat = skeleton::SkeletonAnimation::createWithJsonFile("chat.json", "chat.atlas", 1.0f);
    chat->setPosition(401.0f, -30.0f - topOffset);
    chat->setAnimation(LipTrack, "Idle", true);
    idleRefill.skeleton = chat;
    idleRefill.gestures = {"Idle"};
    idleRefill.track = LipTrack;
    idleRefill.queue = IdleRefill::Queue::GestureThenIdles;
    idleRefill.when = IdleRefill::When::NothingQueued;
    addChild(chat, 0);
    idleRefill.voicePrefix = "bath View_";
    schedule([this](float) { randoAnimation(); }, "randoAnimation");

    if (isIphone5) {
        line->setPosition(380.0f, 513.0f);
        chat->setPosition(390.0f, -30.0f - topOffset);
    }

    buildDialogue();
    createStory();
    addKeyboardListener(KeyBackDelay, true);
    // The story's close switches the dispatcher on.
    addTouchListener(false);
    return true;
}

void Mobileconversation::buildDialogue() {
    const BubbleLabelStyle style{{195.55f, 85.0f}, {420.0f, 110.0f}, {0, 0, 255}};
    DialogueSetup setup;
    setup.lines = phoneChatLines();
    setup.bubbles = {
        createSpeechBubble(this, "chatting_Popup_girl.png", {385.0f, 823.49f}, 3, style),
        createSpeechBubble(this, "chatting_Popup_boy.png", {385.0f, 823.49f}, 3, style)};
    nextButton = createSprite(this, "Thinking_next.png", 710.0f, 785.57f, 100);
    nextButton->setVisible(false);
    setup.skeletons = {chat, chat};
    setup.lipSync = LipSync::RepeatThenClear;
    setup.lipTrack = LipTrack;
    setup.carrier = background;
    setup.nextButton = nextButton;
    setup.next = nextButtonRuleFor(2);
    engine::Label* girlLabel = setup.bubbles[0].label;
    setup.beforeLine = [this, girlLabel](const DialogueLine& shown) {
        if (shown.step == ShiftedLabelStep) {
            girlLabel->setPositionX(girlLabel->getPositionX() - GirlLabelShift);
        }
        if (shown.step == LastStep) {
            nextButton->setVisible(false);
        }
    };
    // A typed line ends the talk at once, even before its lip-sync time is up.
    setup.onLineTyped = [this] {
        chat->clearTracks();
        chat->addAnimation(LipTrack, "Idle", false, 0);
        chat->addAnimation(LipTrack, "Idle_EB", true, 0);
    };
    setup.end.carrier = background;
    setup.end.atBurst = [this] { hideSpeechBubbles(); };
    setUpDialogue(std::move(setup));
}

void Mobileconversation::createStory() {
    StoryData data = phoneChatStory();
    data.firstStep = [this] {
        ViewStep = 1;
        stepByStep();
    };
    data.skipStops = StoryData::SkipStops::ActionsAndOneShotTimers;
    data.keyBackAfterSkip = KeyBackDelay;
    LevelView::createStory(std::move(data));
}
