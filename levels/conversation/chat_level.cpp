/*
 * Builds a chat scene from one ChatLevelRow: background, optional divider, skeleton, speech
 * bubbles, next button and story. init sets the order: the frame and the input switch come first,
 * then buildArt, then buildDialogue, which needs the background and skeleton that buildArt made,
 * and after them the listeners and the story. While the scene runs, a scheduled call refills the
 * skeleton's idle gestures, and the story's first step starts the dialogue.
 */
#include "levels/conversation/chat_level.h"

#include "levels/conversation/chat_layout.h"
#include "screenkit/helpers.h"
#include "state/globals.h"
#include "toolkit/setting_panel.h"

bool ChatLevel::init() {
    SceneSetup setup;
    setup.screenName = row_.screenName;
    setup.stopEffects = true;
    // A failed beginLevel ends init before the panel, the art or the listeners are added.
    if (!beginLevel(*row_.profile, setup)) {
        return false;
    }
    replace_scene_value = row_.profile->number;
    input.setSwitch(row_.inputSwitch);
    if (row_.squeezeBothWaysWhenWide) {
        squeezeBothWaysWhenWide(this);
    }
    addSettingPanel(1000);
    settingPanel->previousButton->setPosition(chatPreviousButtonPosition());
    buildArt();
    buildDialogue();
    addKeyboardListener(row_.keyBackDelay, row_.keyStart);
    addTouchListener(row_.dispatcherOnAtSetUp);
    createStory();
    return true;
}

void ChatLevel::buildArt() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 fit = FitScale();
    background = createSprite(this, row_.backgroundImage, window.width / 2.0f, window.height / 2.0f,
                              row_.backgroundZ);
    background->setFlippedX(row_.backgroundFlipped);
    if (row_.backgroundScaleY != 1.0f) {
        background->setScaleY(row_.backgroundScaleY);
    }
    // Rows that squeeze both ways were already squeezed in init, so this branch serves the others.
    if (!row_.squeezeBothWaysWhenWide) {
        squeezeForTallScreen(Squeeze::Vertical);
    }
    if (isIphone5) {
        // setScaleY replaces the value rather than multiplying it, so on a tall screen
        // backgroundScaleY has no effect.
        background->setScaleY(row_.tallScreenBackgroundScaleY);
    }
    if (row_.divider.has_value()) {
        divider = createSprite(this, "MCO_line.png", row_.divider->position, row_.divider->z);
        divider->setScaleY(5.0f);
        divider->setScaleX(1.7f);
        if (isIphone5) {
            divider->setPosition(row_.divider->tallScreenPosition);
        }
    }

    chat = skeleton::SkeletonAnimation::createWithJsonFile(row_.skeletonFile + ".json",
                                                           row_.skeletonFile + ".atlas", 1.0f);
    const float x =
        isIphone5 ? row_.tallScreenSkeletonX.value_or(row_.skeletonAt.x) : row_.skeletonAt.x;
    chat->setPosition(x * fit.x, row_.skeletonAt.y * fit.y - topOffset);
    chat->setAnimation(row_.lipTrack, row_.startAnimation, true);
    addChild(chat, 0);
    idleRefill.skeleton = chat;
    idleRefill.gestures = row_.gestures;
    idleRefill.track = row_.lipTrack;
    idleRefill.queue = row_.refillQueue;
    idleRefill.when = row_.refillWhen;
    idleRefill.voicePrefix = "bath View_";
    // Scheduled without an interval, the call runs each frame; the row's refillWhen is what refill
    // has to go by.
    schedule([this](float) { randoAnimation(); }, "randoAnimation");
}

void ChatLevel::buildDialogue() {
    const engine::Vec2 fit = FitScale();
    const engine::Vec2 bubblesAt{row_.bubblesAt.x * fit.x, row_.bubblesAt.y * fit.y};
    DialogueSetup setup;
    setup.lines = row_.lines;
    // Added after the skeleton, so drawn above it at the same z.
    setup.bubbles = {
        createSpeechBubble(this, "chatting_Popup_girl.png", bubblesAt, row_.bubbleZ,
                           row_.girlLabel),
        createSpeechBubble(this, "chatting_Popup_boy.png", bubblesAt, row_.bubbleZ, row_.boyLabel)};
    nextButton = createSprite(this, "Thinking_next.png", row_.nextButtonAt, 100);
    nextButton->setVisible(false);
    // One skeleton shows both people, so both speakers' entries point to it and share the lip
    // track.
    setup.skeletons = {chat, chat};
    setup.lipSync = LipSync::RepeatThenClear;
    setup.lipTrack = row_.lipTrack;
    setup.carrier = background;
    setup.nextButton = nextButton;
    if (row_.nextStopsLabels) {
        setup.stopOnNext = {setup.bubbles[0].label, setup.bubbles[1].label};
    }
    setup.end.carrier = background;
    setup.end.atBurst = [this] { dialogue.hideSpeechBubbles(); };
    // A derived scene must make its changes here, because the next line moves the setup into the
    // dialogue.
    adjustDialogue(setup);
    dialogue.setUp(std::move(setup));
}

void ChatLevel::createStory() {
    // The story is copied because row_ is const; a firstStep in the row's story is replaced by one
    // that sets ViewStep before stepByStep runs.
    StoryData data = row_.story;
    data.firstStep = [this, first = row_.firstStep] {
        ViewStep = first;
        dialogue.stepByStep();
    };
    LevelView::createStory(std::move(data));
}
