#include "test_level.h"

#include "toolkit/helpers.h"

namespace toolkittest {

TestLevelSpec& testLevelSpec() {
    static TestLevelSpec spec;
    return spec;
}

bool TestLevel::init() {
    const TestLevelSpec& spec = testLevelSpec();
    if (!beginLevel("quillmoor : TestLevel")) {
        return false;
    }
    squeezeForTallScreen(spec.squeeze);
    setInputSwitch(spec.inputSwitch);
    addHintLayer(10);
    if (spec.backToLevels.has_value()) {
        addBackToLevelsButton(*spec.backToLevels);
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
    dialogueSetup.lines = spec.lines;
    const BubbleLabelStyle style{{175.0f, 90.0f}, {450.0f, 110.0f}};
    dialogueSetup.bubbles = {
        createSpeechBubble(this, "bubble_girl.png", {385.0f, 820.0f}, 3, style),
        createSpeechBubble(this, "bubble_boy.png", {385.0f, 820.0f}, 3, style)};
    dialogueSetup.skeletons = {chat, chat};
    dialogueSetup.lipSync = spec.lipSync;
    dialogueSetup.carrier = background;
    dialogueSetup.nextButton = createSprite(this, "Thinking_next.png", 705.0f, 315.0f, 100);
    dialogueSetup.nextButton->setVisible(false);
    dialogueSetup.next = spec.next;
    dialogueSetup.stopOnNext = {dialogueSetup.bubbles[0].label, dialogueSetup.bubbles[1].label};
    dialogueSetup.onWaitStepTap = spec.onWaitStepTap;
    dialogueSetup.end.carrier = background;
    dialogueSetup.end.popupZ = spec.popupZ;
    setUpDialogue(std::move(dialogueSetup));

    if (spec.reminder.has_value()) {
        setUpIdleReminder(*spec.reminder);
    }
    addKeyboardListener(1.0f, spec.keyListenerCreateLater);
    addTouchListener(true);
    if (spec.withStory) {
        StoryData storyData = spec.story;
        storyData.firstStep = [this, first = spec.firstStep] {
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
