#include "test_level.h"

#include "toolkit/helpers.h"

namespace toolkittest {

TestLevelOptions& testLevelOptions() {
    static TestLevelOptions options;
    return options;
}

bool TestLevel::init() {
    const TestLevelOptions& options = testLevelOptions();
    if (!beginLevel("quillmoor : TestLevel")) {
        return false;
    }
    squeezeForTallScreen(options.squeeze);
    setInputSwitch(options.inputSwitch);
    addHintLayer(10);
    if (options.backToLevels.has_value()) {
        addBackToLevelsButton(*options.backToLevels);
    } else {
        addSettingPanel(1000);
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    background = createSprite(this, "test_bg.png", window.width / 2.0f, window.height / 2.0f);
    chat = skeleton::SkeletonAnimation::createWithJsonFile("chat.json", "chat.atlas", 1.0f);
    chat->setPosition(390.0f, 100.0f);
    addChild(chat, 0);

    item = createSprite(this, "item.png", ItemHome, ItemZ);
    target = createSprite(this, "target.png", TargetPoint, 1);

    DialogueSetup dialogueSetup;
    dialogueSetup.lines = options.lines;
    const BubbleLabelStyle style{{175.0f, 90.0f}, {450.0f, 110.0f}};
    dialogueSetup.bubbles = {
        createSpeechBubble(this, "bubble_girl.png", {385.0f, 820.0f}, 3, style),
        createSpeechBubble(this, "bubble_boy.png", {385.0f, 820.0f}, 3, style)};
    dialogueSetup.skeletons = {chat, chat};
    dialogueSetup.lipSync = options.lipSync;
    dialogueSetup.carrier = background;
    dialogueSetup.nextButton = createSprite(this, "Thinking_next.png", 705.0f, 315.0f, 100);
    dialogueSetup.nextButton->setVisible(false);
    dialogueSetup.next = options.next;
    dialogueSetup.stopOnNext = {dialogueSetup.bubbles[0].label, dialogueSetup.bubbles[1].label};
    dialogueSetup.onWaitStepTap = options.onWaitStepTap;
    dialogueSetup.end.carrier = background;
    dialogueSetup.end.popupZ = options.popupZ;
    setUpDialogue(std::move(dialogueSetup));

    if (options.reminder.has_value()) {
        setUpIdleReminder(*options.reminder);
    }
    addKeyboardListener(1.0f, options.keyListenerCreateLater);
    addTouchListener(true);
    if (options.withStory) {
        StoryData storyData = options.story;
        storyData.firstStep = [this, first = options.firstStep] {
            ++firstStepRuns;
            ViewStep = first;
            stepByStep();
        };
        createStory(std::move(storyData));
    }
    return true;
}

void TestLevel::levelTouchBegan(engine::Touch* /*touch*/) {
    if (item->getBoundingBox().containsPoint(touchPoint)) {
        beginDrag(item, DraggedZ);
    }
}

void TestLevel::levelTouchMoved(engine::Touch* /*touch*/) {
    dragToTouchPoint();
}

void TestLevel::levelTouchEnded(engine::Touch* /*touch*/) {
    if (draggedItem() == nullptr) {
        endDrag();
        return;
    }
    if (item->getBoundingBox().intersectsRect(target->getBoundingBox())) {
        item->setPosition(TargetPoint);
        item->setOpacity(MarkedOpacity);
        ++placed;
    } else {
        returnDraggedItem(0.2f);
    }
    endDrag();
}

}  // namespace toolkittest
